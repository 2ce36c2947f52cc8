#pragma once

#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>

#include <memory>
#include <stdexcept>

class QNetworkAccessManager;
class QNetworkReply;

namespace kestrum::common {

// A network failure (no answer, broken connection, TLS failure) reported by the HTTP client.
class HttpClientError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The HTTP client that downloads of storage files go through: one connection manager, its
// TLS configuration and whether requests may use HTTP/2.
class HttpClient final : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        bool allowHttp2 = true;
    };

    explicit HttpClient(QObject *parent = nullptr);
    explicit HttpClient(Options options, QObject *parent = nullptr);
    ~HttpClient() override;

    // Sends a GET; the reply belongs to the caller. Throws HttpClientError once closed.
    [[nodiscard]] QNetworkReply *get(QNetworkRequest request);
    [[nodiscard]] const QSslConfiguration &tlsConfiguration() const { return m_options.tls; }

    // Aborts what is still running and frees the connections. Idempotent.
    void close();
    [[nodiscard]] bool isClosed() const { return m_network == nullptr; }

private:
    Options m_options;
    QNetworkAccessManager *m_network;
};

} // namespace kestrum::common
