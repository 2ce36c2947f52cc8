#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

class QNetworkReply;

namespace kestrum::core {
class Clock;
class ClockTimer;
} // namespace kestrum::core

namespace kestrum::common {

// How long a download may receive nothing before it is ended.
inline constexpr std::chrono::milliseconds kDownloadStallTimeout{30'000};

// Ends a download whose server stops sending: every byte that arrives (and every header)
// restarts the wait, and when the wait runs out the reply is aborted and marked as stalled.
// The guard is a child of the reply and ends with it.
class DownloadStallGuard final : public QObject
{
    Q_OBJECT

public:
    static void attach(QNetworkReply &reply, core::Clock &clock,
                       std::chrono::milliseconds timeout = kDownloadStallTimeout);

    // Whether the guard of this reply ended it.
    [[nodiscard]] static bool hasStalled(const QNetworkReply &reply);
    // The text for a failed reply: the stall when the guard ended it, else the reply's error.
    [[nodiscard]] static QString failureText(const QNetworkReply &reply);

    ~DownloadStallGuard() override;

private:
    DownloadStallGuard(QNetworkReply &reply, core::Clock &clock, std::chrono::milliseconds timeout);
    void restart();
    void onStall();

    QNetworkReply &m_reply;
    std::unique_ptr<core::ClockTimer> m_timer;
    std::chrono::milliseconds m_timeout;
};

} // namespace kestrum::common
