#include "kestrum_common/utils/http_client.h"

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
    return m_network->get(request);
}

void HttpClient::close()
{
    if (!m_network)
        return;
    delete m_network;
    m_network = nullptr;
}

} // namespace kestrum::common
