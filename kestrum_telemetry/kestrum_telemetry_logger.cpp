#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include "kestrum_telemetry/kestrum_telemetry_singleton.h"
#include "platform/console/console_print.h"
#include "platform/crash_reporter/crash_reporter.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <typeinfo>

namespace kestrum::telemetry {
namespace {

QString demangle(const char *name)
{
    int status = 0;
    char *readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    QString result = QString::fromUtf8(status == 0 && readable ? readable : name);
    std::free(readable);
    return result;
}

struct ErrorDescription
{
    QString type;
    QString text;
};

ErrorDescription describe(const std::exception &error)
{
    return {demangle(typeid(error).name()), QString::fromUtf8(error.what())};
}

ErrorDescription describe(const std::exception_ptr &error)
{
    if (!error)
        return {QStringLiteral("null"), QStringLiteral("null")};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &exception) {
        return describe(exception);
    } catch (const QString &text) {
        return {QStringLiteral("QString"), text};
    } catch (...) {
        return {QStringLiteral("unknown"), QStringLiteral("Unknown error")};
    }
}

void print(const ErrorDescription &error, const std::optional<QString> &stackTrace)
{
    try {
        platform::debugPrint(error.text);
        platform::debugPrint(stackTrace ? *stackTrace : currentStackTrace());
    } catch (...) {
    }
}

std::optional<QString> capture(const ErrorDescription &error, const std::optional<QString> &stackTrace)
{
    try {
        auto &telemetry = KestrumTelemetry::instance();
        if (!telemetry.inited() || !telemetry.reporter())
            return std::nullopt;
        return telemetry.reporter()->captureException(
            platform::CrashException{error.type, error.text, stackTrace.value_or(QString())});
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

QString currentStackTrace()
{
    void *frames[64];
    const int count = backtrace(frames, 64);
    char **symbols = backtrace_symbols(frames, count);
    QString result;
    for (int i = 1; i < count; ++i) {
        if (!result.isEmpty())
            result += QLatin1Char('\n');
        result += QStringLiteral("#%1 %2").arg(i - 1).arg(symbols ? QString::fromUtf8(symbols[i]) : QString());
    }
    std::free(symbols);
    return result;
}

QString describeError(const std::exception_ptr &error)
{
    return describe(error).text;
}

QString errorTypeName(const std::exception_ptr &error)
{
    return describe(error).type;
}

void debugPrintException(const std::exception &error, const std::optional<QString> &stackTrace)
{
    print(describe(error), stackTrace);
}

void debugPrintException(const std::exception_ptr &error, const std::optional<QString> &stackTrace)
{
    print(describe(error), stackTrace);
}

void debugPrintException(const QString &error, const std::optional<QString> &stackTrace)
{
    print({QStringLiteral("String"), error}, stackTrace);
}

std::optional<QString> debugPrintAndCaptureException(const std::exception &error,
                                                     const std::optional<QString> &stackTrace)
{
    const auto description = describe(error);
    print(description, stackTrace);
    return capture(description, stackTrace);
}

std::optional<QString> debugPrintAndCaptureException(const std::exception_ptr &error,
                                                     const std::optional<QString> &stackTrace)
{
    const auto description = describe(error);
    print(description, stackTrace);
    return capture(description, stackTrace);
}

std::optional<QString> debugPrintAndCaptureException(const QString &error, const std::optional<QString> &stackTrace)
{
    const ErrorDescription description{QStringLiteral("String"), error};
    print(description, stackTrace);
    return capture(description, stackTrace);
}

std::optional<QString> debugThrowOrCaptureMessage(const QString &message)
{
    try {
        auto &telemetry = KestrumTelemetry::instance();
        if (!telemetry.inited() || !telemetry.reporter())
            return std::nullopt;
        return telemetry.reporter()->captureMessage(message);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<QString> debugPrintAndCaptureMessage(const QString &message)
{
    try {
        platform::debugPrint(message);
    } catch (...) {
    }
    return debugThrowOrCaptureMessage(message);
}

} // namespace kestrum::telemetry
