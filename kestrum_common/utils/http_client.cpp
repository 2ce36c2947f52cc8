#include "kestrum_common/utils/http_client.h"

#include "kestrum_common/utils/download_stall_guard.h"
#include "kestrum_core/time/clock.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace kestrum::common {

HttpClient::HttpClient(QObject *parent) : HttpClient(Options(), parent) {}

HttpClient::HttpClient(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_network(new QNetworkAccessManager(this))
{}

HttpClient::~HttpClient() = default;

QNetworkReply *HttpClient::get(QNetworkRequest request)
{
    if (!m_network)
        throw HttpClientError("The HTTP client is closed");
    request.setSslConfiguration(m_options.tls);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, m_options.allowHttp2);
    QNetworkReply *reply = m_network->get(request);
    DownloadStallGuard::attach(*reply, m_options.clock ? *m_options.clock : core::Clock::system(),
                               m_options.stallTimeout);
    return reply;
}

QNetworkReply *HttpClient::post(QNetworkRequest request, QIODevice *body)
{
    if (!m_network)
        throw HttpClientError("The HTTP client is closed");
    request.setSslConfiguration(m_options.tls);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, m_options.allowHttp2);
    QNetworkReply *reply = m_network->post(request, body);
    DownloadStallGuard::attach(*reply, m_options.clock ? *m_options.clock : core::Clock::system(),
                               m_options.stallTimeout);
    return reply;
}

void HttpClient::close()
{
    if (!m_network)
        return;
    delete m_network;
    m_network = nullptr;
}

} // namespace kestrum::common
