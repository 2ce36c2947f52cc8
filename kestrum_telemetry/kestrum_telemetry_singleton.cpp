#include "kestrum_telemetry/kestrum_telemetry_singleton.h"

#include "platform/crash_reporter/crash_reporter.h"

#include <QRegularExpression>

#include <stdexcept>

namespace kestrum::telemetry {

KestrumTelemetry::KestrumTelemetry() = default;
KestrumTelemetry::~KestrumTelemetry() = default;

KestrumTelemetry &KestrumTelemetry::instance()
{
    static KestrumTelemetry telemetry;
    return telemetry;
}

void KestrumTelemetry::init(const std::function<void()> &appRunner, const QString &environment,
                            const QStringList &ignorePatterns, const QString &dsn)
{
    if (m_inited)
        throw std::logic_error("KestrumTelemetry was inited already");

    platform::CrashReporterOptions options;
    options.debug = false;
    options.dsn = dsn;
    options.environment = environment;
    options.sampleRate = 0.5;
    options.tracesSampleRate = 0.1;
    options.profilesSampleRate = 0.1;
    options.replaySessionSampleRate = 0.1;
    options.replayOnErrorSampleRate = 0.5;
    options.enableLogs = true;
    options.beforeSend = [ignorePatterns](platform::CrashEvent event) {
        return filterEvent(std::move(event), ignorePatterns);
    };

    auto reporter = std::make_unique<platform::CrashReporter>();
    // The client runs the app itself once configured; inited becomes true only afterwards.
    reporter->start(std::move(options), {});
    m_reporter = std::move(reporter);
    if (appRunner)
        appRunner();
    m_inited = true;
}

void KestrumTelemetry::setUser(const std::optional<QString> &id, const std::optional<QString> &username)
{
    if (!m_reporter)
        return;
    if (id && username)
        m_reporter->setUser(platform::CrashUser{*id, *username});
    else
        m_reporter->setUser(std::nullopt);
}

void KestrumTelemetry::resetForTesting()
{
    m_reporter.reset();
    m_inited = false;
}

bool shouldIgnoreException(const platform::CrashException &exception, const QStringList &ignorePatterns)
{
    if (!exception.value)
        return false;
    for (const QString &pattern : ignorePatterns) {
        const QRegularExpression expression(pattern);
        if (expression.isValid() && expression.match(*exception.value).hasMatch())
            return true;
    }
    return false;
}

std::optional<platform::CrashEvent> filterEvent(platform::CrashEvent event, const QStringList &ignorePatterns)
{
    if (!event.exceptions || event.exceptions->isEmpty())
        return event;
    event.exceptions->removeIf([&](const platform::CrashException &exception) {
        return shouldIgnoreException(exception, ignorePatterns);
    });
    if (event.exceptions->isEmpty())
        return std::nullopt;
    return event;
}

} // namespace kestrum::telemetry
