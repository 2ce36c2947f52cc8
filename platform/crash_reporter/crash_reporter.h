#pragma once

#include "platform/crash_reporter/crash_event.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace platform {

struct CrashReporterOptions
{
    QString dsn;
    QString environment;
    bool debug = false;
    double sampleRate = 1.0;
    double tracesSampleRate = 0.0;
    double profilesSampleRate = 0.0;
    double replaySessionSampleRate = 0.0;
    double replayOnErrorSampleRate = 0.0;
    bool enableLogs = false;
    // Runs for every event before it is sent; returning nothing drops the event.
    std::function<std::optional<CrashEvent>(CrashEvent)> beforeSend;
};

// Where a DSN says events go: "<scheme>://<public key>@<host>[:port]/[path/]<project id>".
struct CrashDsn
{
    QString publicKey;
    QUrl storeUrl;

    // Throws std::invalid_argument for a DSN that is not of that form.
    static CrashDsn parse(const QString &dsn);
};

// Our crash-reporting client. It keeps the reported user and the breadcrumbs, applies
// sampling and the before-send filter, and posts each event as one JSON document to the
// DSN's store endpoint. Sending is fire-and-forget: a failed send is only signalled.
class CrashReporter final : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxBreadcrumbs = 100;

    explicit CrashReporter(QObject *parent = nullptr);
    ~CrashReporter() override;

    // Configures the client, takes over the debug-print facility and then calls appRunner.
    // Throws std::invalid_argument for a malformed, non-empty DSN.
    void start(CrashReporterOptions options, const std::function<void()> &appRunner);
    [[nodiscard]] bool isStarted() const { return m_started; }
    [[nodiscard]] bool isEnabled() const { return m_dsn.has_value(); }
    [[nodiscard]] const CrashReporterOptions &options() const { return m_options; }

    // Both return the event's identifier when the event was handed to the transport.
    std::optional<QString> captureException(const CrashException &exception);
    std::optional<QString> captureMessage(const QString &message, const QString &level = QStringLiteral("info"));

    void setUser(std::optional<CrashUser> user);
    [[nodiscard]] const std::optional<CrashUser> &user() const { return m_user; }

    void addBreadcrumb(const QString &message, const QString &category = QStringLiteral("console"),
                       const QString &level = QStringLiteral("debug"));
    [[nodiscard]] const QList<CrashBreadcrumb> &breadcrumbs() const { return m_breadcrumbs; }

    // Replaces the source of random numbers in [0, 1) used for sampling.
    void setRandomSource(std::function<double()> random);

    // Gives back the debug-print facility; the destructor does it too.
    void stop();

Q_SIGNALS:
    // Emitted when a send has finished, whatever its outcome.
    void eventSent(const QString &eventId, bool delivered);

private:
    std::optional<QString> send(CrashEvent event);

    CrashReporterOptions m_options;
    std::optional<CrashDsn> m_dsn;
    std::optional<CrashUser> m_user;
    QList<CrashBreadcrumb> m_breadcrumbs;
    std::function<double()> m_random;
    QNetworkAccessManager *m_network = nullptr;
    bool m_started = false;
    bool m_ownsDebugPrint = false;
};

} // namespace platform
