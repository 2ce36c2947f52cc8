#pragma once

#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>

#include <chrono>
#include <memory>
#include <stdexcept>

class QNetworkAccessManager;
class QIODevice;
class QNetworkReply;

namespace kestrum::core {
class Clock;
} // namespace kestrum::core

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
        // The clock of the stall time-out; the system clock when none is given.
        core::Clock *clock = nullptr;
        // A download that receives nothing for this long is aborted (see DownloadStallGuard).
        std::chrono::milliseconds stallTimeout{30'000};
    };

    explicit HttpClient(QObject *parent = nullptr);
    explicit HttpClient(Options options, QObject *parent = nullptr);
    ~HttpClient() override;

    // Sends a GET; the reply belongs to the caller and is aborted when it stalls. Throws
    // HttpClientError once closed.
    [[nodiscard]] QNetworkReply *get(QNetworkRequest request);
    // Sends a POST of the device's bytes (read as the request goes out; the device must
    // outlive the reply); the reply belongs to the caller and is aborted when it stalls.
    // Throws HttpClientError once closed.
    [[nodiscard]] QNetworkReply *post(QNetworkRequest request, QIODevice *body);
    [[nodiscard]] const QSslConfiguration &tlsConfiguration() const { return m_options.tls; }

    // Aborts what is still running and frees the connections. Idempotent.
    void close();
    [[nodiscard]] bool isClosed() const { return m_network == nullptr; }

private:
    Options m_options;
    QNetworkAccessManager *m_network;
};

} // namespace kestrum::common
