#include "kestrum_common/utils/download_stall_guard.h"

#include "kestrum_core/time/clock.h"

#include <QNetworkReply>
#include <QVariant>

namespace kestrum::common {

namespace {

// Set on a reply the guard ended: the time-out in milliseconds.
constexpr const char *kStallTimeoutProperty = "kestrumStallTimeoutMs";

} // namespace

DownloadStallGuard::DownloadStallGuard(QNetworkReply &reply, core::Clock &clock,
                                       std::chrono::milliseconds timeout)
    : QObject(&reply), m_reply(reply), m_timer(clock.createTimer(this)), m_timeout(timeout)
{
    connect(m_timer.get(), &core::ClockTimer::timeout, this, &DownloadStallGuard::onStall);
    connect(&reply, &QNetworkReply::metaDataChanged, this, &DownloadStallGuard::restart);
    connect(&reply, &QNetworkReply::downloadProgress, this, &DownloadStallGuard::restart);
    connect(&reply, &QNetworkReply::uploadProgress, this, &DownloadStallGuard::restart);
    connect(&reply, &QNetworkReply::finished, m_timer.get(), &core::ClockTimer::stop);
    restart();
}

DownloadStallGuard::~DownloadStallGuard() = default;

void DownloadStallGuard::attach(QNetworkReply &reply, core::Clock &clock,
                                std::chrono::milliseconds timeout)
{
    if (reply.isFinished())
        return;
    new DownloadStallGuard(reply, clock, timeout);
}

bool DownloadStallGuard::hasStalled(const QNetworkReply &reply)
{
    return reply.property(kStallTimeoutProperty).isValid();
}

QString DownloadStallGuard::failureText(const QNetworkReply &reply)
{
    const QVariant timeout = reply.property(kStallTimeoutProperty);
    if (!timeout.isValid())
        return reply.errorString();
    return QStringLiteral("The download stalled: no data for %1 ms").arg(timeout.toLongLong());
}

void DownloadStallGuard::restart()
{
    if (!m_reply.isFinished())
        m_timer->start(m_timeout, /*singleShot=*/true);
}

void DownloadStallGuard::onStall()
{
    if (m_reply.isFinished())
        return;
    m_reply.setProperty(kStallTimeoutProperty, QVariant::fromValue<qint64>(m_timeout.count()));
    m_reply.abort();
}

} // namespace kestrum::common
