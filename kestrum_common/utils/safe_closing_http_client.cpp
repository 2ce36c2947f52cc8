#include "kestrum_common/utils/safe_closing_http_client.h"

#include <QNetworkReply>

namespace kestrum::common {

namespace {

constexpr int kCloseDelayMs = 20;

} // namespace

SafeClosingHttpClient::SafeClosingHttpClient(std::shared_ptr<HttpClient> inner, bool ownsInner,
                                             QObject *parent)
    : QObject(parent), m_inner(std::move(inner)), m_ownsInner(ownsInner)
{
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setInterval(kCloseDelayMs);
    connect(&m_closeTimer, &QTimer::timeout, this, [this] { onCloseTimer(); });
}

std::shared_ptr<SafeClosingHttpClient>
SafeClosingHttpClient::create(std::shared_ptr<HttpClient> inner, bool ownsInner)
{
    return std::shared_ptr<SafeClosingHttpClient>(
        new SafeClosingHttpClient(std::move(inner), ownsInner),
        [](SafeClosingHttpClient *client) { client->deleteLater(); });
}

QNetworkReply *SafeClosingHttpClient::get(const QNetworkRequest &request)
{
    m_closeTimer.stop();
    m_closeRequested = false;
    QNetworkReply *reply = m_inner->get(request);
    ++m_inFlight;
    connect(reply, &QNetworkReply::finished, this, [this] {
        --m_inFlight;
        if (m_closeRequested && m_inFlight == 0)
            m_closeTimer.start();
    });
    return reply;
}

void SafeClosingHttpClient::close()
{
    m_closeRequested = true;
    m_closeTimer.start();
}

void SafeClosingHttpClient::onCloseTimer()
{
    if (m_inFlight != 0 || !m_closeRequested)
        return;
    m_closeRequested = false;
    if (m_ownsInner)
        m_inner->close();
}

} // namespace kestrum::common
