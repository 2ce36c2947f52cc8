#include "halvane/app/app_startup.h"

#include "platform/console/console_print.h"

#include <QUrl>

#include <exception>

namespace halvane {

namespace {

QString describe(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// The stack is not available for a caught C++ exception; the line keeps its place.
const QString kNoStackTrace = QStringLiteral("(not available)");

template <typename Step> void guarded(const Step &step, const QString &prefix, bool withTrace)
{
    if (!step)
        return;
    try {
        step();
    } catch (...) {
        platform::debugPrint(prefix + describe(std::current_exception()));
        if (withTrace)
            platform::debugPrint(QStringLiteral("Stack trace: ") + kNoStackTrace);
    }
}

} // namespace

QString crashReportingDsn(kestrum::core::Environment environment, const QString &deploymentDsn)
{
    using kestrum::core::Environment;
    return environment == Environment::production || environment == Environment::development
               ? deploymentDsn
               : QString();
}

void runStartupSequence(const StartupSteps &steps, kestrum::core::Environment environment,
                        const QString &deploymentDsn,
                        const std::function<void(bool withCrashReporting)> &runApp)
{
    guarded(steps.initAnalytics, QStringLiteral("Firebase initialization ERROR: "), true);
    guarded(steps.initAnimations, QStringLiteral("RiveNative initialization ERROR: "), false);
    bool started = false;
    const auto run = [&](bool withCrashReporting) {
        started = true;
        runApp(withCrashReporting);
    };
    try {
        guarded(steps.initCurrencies, QStringLiteral("Currencies initialization ERROR: "), false);
        const QString dsn = crashReportingDsn(environment, deploymentDsn);
        const QString name = kestrum::core::environmentName(environment);
        const QStringList ignorePatterns{QStringLiteral("^A RenderFlex overflowed by")};
        if (!steps.startCrashReporting) {
            run(false);
            return;
        }
        steps.startCrashReporting([&run] { run(true); }, name, ignorePatterns, dsn);
    } catch (...) {
        platform::debugPrint(QStringLiteral("Initialization ERROR: ") +
                             describe(std::current_exception()));
        platform::debugPrint(QStringLiteral("Stack trace: ") + kNoStackTrace);
        if (started)
            return; // the app itself failed; running it again would not help
        platform::debugPrint(QStringLiteral("Falling back to basic app initialization..."));
        runApp(false);
    }
}

std::optional<QString> firstRouteFromArguments(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (!argument.startsWith(QLatin1Char('/')) || argument.startsWith(QStringLiteral("//")))
            continue;
        const QUrl address(argument, QUrl::StrictMode);
        if (address.isValid() && address.isRelative() && address.host().isEmpty())
            return argument;
    }
    return std::nullopt;
}

} // namespace halvane
