#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace testing_support {

// One request as it arrived at the test server.
struct HttpRequest
{
    QByteArray method;
    QByteArray target; // path and query, as sent
    QByteArray path;
    QByteArray query;                             // without the "?"
    QList<QPair<QByteArray, QByteArray>> headers; // in arrival order, names as sent
    QByteArray body;

    // The first header of that name, compared without regard to case; empty when absent.
    [[nodiscard]] QByteArray header(const QByteArray &name) const;
    [[nodiscard]] bool hasHeader(const QByteArray &name) const;
};

// What the server answers, and how.
struct HttpResponse
{
    enum class Drop {
        None,
        BeforeResponse, // close the connection without answering
        AfterHeaders,   // send the status line and headers, then close
        MidBody,        // send the headers and half of the body, then close
        HoldMidBody,    // send the headers and half of the body, then keep the connection
                        // open and write nothing more (a stalled server)
    };

    int status = 200;
    QByteArray reason;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int delayMs = 0;      // wait before writing anything
    bool chunked = false; // Transfer-Encoding: chunked
    int chunkSize = 0; // bytes per write (0: the whole body at once); applies without chunked too
    int chunkDelayMs = 0; // pause between writes
    Drop drop = Drop::None;

    static HttpResponse json(int status, const QByteArray &body);
    static HttpResponse text(int status, const QByteArray &body,
                             const QByteArray &contentType = "text/plain; charset=utf-8");
    HttpResponse &withHeader(const QByteArray &name, const QByteArray &value);
};

// A real HTTP/1.1 server on 127.0.0.1 (a free port) that tests script. It runs on its own
// thread, so it answers even while the test thread blocks. Answers come, in this order of
// precedence, from the queue of enqueued responses, from routes, from the handler, else 404.
class HttpTestServer
{
public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;

    // Serving over TLS with a certificate for 127.0.0.1 made when the process first asks for
    // one. alpnProtocols is the list of application protocols the server accepts (for
    // example {"h2", "http/1.1"}); the server picks the first of the client's offers that
    // is in it. The server always speaks HTTP/1.1 itself.
    struct TlsOptions
    {
        QList<QByteArray> alpnProtocols{"http/1.1"};
    };

    HttpTestServer();
    explicit HttpTestServer(TlsOptions tls);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer &) = delete;
    HttpTestServer &operator=(const HttpTestServer &) = delete;

    [[nodiscard]] quint16 port() const;
    // "http://127.0.0.1:<port>" (or "https://" when serving TLS) followed by pathAndQuery.
    [[nodiscard]] QUrl url(const QString &pathAndQuery = QStringLiteral("/")) const;
    [[nodiscard]] QString baseUrl() const;

    void setHandler(Handler handler);
    // Answers every request whose method and path (without query) match.
    void route(const QByteArray &method, const QByteArray &path, HttpResponse response);
    // Answers the next request, whatever it is.
    void enqueue(HttpResponse response);

    [[nodiscard]] QList<HttpRequest> requests() const;
    [[nodiscard]] int requestCount() const;
    void clearRequests();
    // Spins the calling thread's event loop until that many requests arrived.
    bool waitForRequests(int count, int timeoutMs = 5000) const;
    // Connections accepted so far.
    [[nodiscard]] int connectionCount() const;

    // A client configuration that trusts the test certificate of TLS servers.
    [[nodiscard]] static QSslConfiguration clientTlsConfiguration();

    struct Private;

private:
    explicit HttpTestServer(std::optional<TlsOptions> tls);

    std::unique_ptr<Private> d;
};

} // namespace testing_support
