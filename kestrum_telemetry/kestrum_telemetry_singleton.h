#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class CrashReporter;
struct CrashEvent;
struct CrashException;
}

namespace kestrum::telemetry {

// Keeps the app's crash-reporting client: starts it once and sets the reported user.
// One per process, reached through instance(); the helpers of kestrum_telemetry_logger.h
// report through it once init() has completed.
class KestrumTelemetry final
{
public:
    static KestrumTelemetry &instance();

    // Starts crash reporting with the app's options, then calls appRunner. Throws
    // std::logic_error("KestrumTelemetry was inited already") on a second call, and whatever
    // the client's start throws (inited then stays false).
    void init(const std::function<void()> &appRunner, const QString &environment,
              const QStringList &ignorePatterns, const QString &dsn);

    [[nodiscard]] bool inited() const { return m_inited; }

    // Sets the reported user when both values are given, clears it otherwise.
    void setUser(const std::optional<QString> &id, const std::optional<QString> &username);

    // The running client, or nullptr before init.
    [[nodiscard]] platform::CrashReporter *reporter() const { return m_reporter.get(); }

    // Drops the client and forgets init (tests only).
    void resetForTesting();

private:
    KestrumTelemetry();
    ~KestrumTelemetry();

    std::unique_ptr<platform::CrashReporter> m_reporter;
    bool m_inited = false;
};

// True when the exception's value text matches one of the patterns (case-sensitive,
// anywhere in the text); an exception without a value text is never ignored.
[[nodiscard]] bool shouldIgnoreException(const platform::CrashException &exception,
                                         const QStringList &ignorePatterns);

// The filter run on every event before sending: removes ignored exceptions and drops an
// event whose exceptions were all ignored. Events without exceptions pass unchanged.
[[nodiscard]] std::optional<platform::CrashEvent> filterEvent(platform::CrashEvent event,
                                                              const QStringList &ignorePatterns);

} // namespace kestrum::telemetry
