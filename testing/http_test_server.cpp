#include "testing/http_test_server.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <deque>

namespace testing_support {

QByteArray HttpRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool HttpRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

HttpResponse HttpResponse::json(int status, const QByteArray &body)
{
    return text(status, body, "application/json");
}

HttpResponse HttpResponse::text(int status, const QByteArray &body, const QByteArray &contentType)
{
    HttpResponse response;
    response.status = status;
    response.body = body;
    response.headers.append({"Content-Type", contentType});
    return response;
}

HttpResponse &HttpResponse::withHeader(const QByteArray &name, const QByteArray &value)
{
    headers.append({name, value});
    return *this;
}

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Serves one connection: parses requests one at a time and writes each answer.
class Connection : public QObject
{
public:
    Connection(QTcpSocket *socket, HttpTestServer::Private *server);

private:
    void onReadyRead();
    bool tryParse();
    void respond(HttpRequest request);
    void writeParts(QList<QByteArray> parts, int delayMs, bool closeAfter, bool dropAtEnd,
                    bool holdAtEnd);
    void finishResponse(bool closeAfter);

    QTcpSocket *m_socket;
    HttpTestServer::Private *m_server;
    QByteArray m_buffer;
    bool m_busy = false;
};

} // namespace

struct HttpTestServer::Private
{
    mutable QMutex mutex;
    QList<HttpRequest> requests;
    std::deque<HttpResponse> queue;
    QList<std::tuple<QByteArray, QByteArray, HttpResponse>> routes;
    Handler handler;
    int connections = 0;

    QThread thread;
    QTcpServer *server = nullptr; // lives on `thread`
    quint16 port = 0;
    bool tls = false;

    HttpResponse answer(const HttpRequest &request)
    {
        QMutexLocker lock(&mutex);
        requests.append(request);
        if (!queue.empty()) {
            HttpResponse response = queue.front();
            queue.pop_front();
            return response;
        }
        for (const auto &[method, path, response] : routes) {
            if (method == request.method && path == request.path)
                return response;
        }
        if (handler) {
            Handler copy = handler;
            lock.unlock();
            return copy(request);
        }
        return HttpResponse::text(404, "not found");
    }
};

namespace {

struct TestCertificate
{
    QSslCertificate certificate;
    QSslKey key;
};

QByteArray bioText(BIO *bio)
{
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, static_cast<qsizetype>(size));
}

void addExtension(X509 *certificate, int nid, const char *value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// A self-signed certificate for 127.0.0.1, made once per test process.
TestCertificate makeTestCertificate()
{
    EVP_PKEY *key = EVP_EC_gen("P-256");
    X509 *certificate = X509_new();
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate),
                     static_cast<long>(QDateTime::currentSecsSinceEpoch() & 0x7fffffff));
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 7 * 24 * 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME *name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    addExtension(certificate, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(certificate, NID_subject_alt_name, "IP:127.0.0.1");
    X509_sign(certificate, key, EVP_sha256());

    BIO *certificateBio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(certificateBio, certificate);
    BIO *keyBio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(keyBio, key, nullptr, nullptr, 0, nullptr, nullptr);
    TestCertificate made{QSslCertificate(bioText(certificateBio), QSsl::Pem),
                         QSslKey(bioText(keyBio), QSsl::Ec, QSsl::Pem)};
    BIO_free(certificateBio);
    BIO_free(keyBio);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return made;
}

const TestCertificate &testCertificate()
{
    static const TestCertificate certificate = makeTestCertificate();
    return certificate;
}

// Accepts connections as TLS sockets; the handshake runs while the connection is served.
class TlsTcpServer : public QTcpServer
{
public:
    explicit TlsTcpServer(QSslConfiguration configuration)
        : m_configuration(std::move(configuration))
    {}

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setSslConfiguration(m_configuration);
        socket->startServerEncryption();
        addPendingConnection(socket);
    }

private:
    QSslConfiguration m_configuration;
};

} // namespace

namespace {

Connection::Connection(QTcpSocket *socket, HttpTestServer::Private *server)
    : QObject(socket), m_socket(socket), m_server(server)
{
    connect(socket, &QTcpSocket::readyRead, this, [this] { onReadyRead(); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

void Connection::onReadyRead()
{
    m_buffer += m_socket->readAll();
    if (!m_busy)
        tryParse();
}

bool Connection::tryParse()
{
    const int headerEnd = m_buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;
    const QList<QByteArray> lines = m_buffer.left(headerEnd).split('\n');
    HttpRequest request;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    const int question = request.target.indexOf('?');
    request.path = question >= 0 ? request.target.left(question) : request.target;
    request.query = question >= 0 ? request.target.mid(question + 1) : QByteArray();
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        if (colon > 0)
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    qsizetype consumed = headerEnd + 4;
    if (request.header("Transfer-Encoding").toLower() == "chunked") {
        QByteArray body;
        qsizetype position = consumed;
        for (;;) {
            const qsizetype lineEnd = m_buffer.indexOf("\r\n", position);
            if (lineEnd < 0)
                return false;
            bool ok = false;
            const qsizetype size =
                m_buffer.mid(position, lineEnd - position).trimmed().toLongLong(&ok, 16);
            if (!ok)
                return false;
            if (m_buffer.size() < lineEnd + 2 + size + 2)
                return false;
            body += m_buffer.mid(lineEnd + 2, size);
            position = lineEnd + 2 + size + 2;
            if (size == 0)
                break;
        }
        request.body = body;
        consumed = position;
    } else {
        const qsizetype length = request.header("Content-Length").toLongLong();
        if (m_buffer.size() < consumed + length)
            return false;
        request.body = m_buffer.mid(consumed, length);
        consumed += length;
    }
    m_buffer.remove(0, consumed);
    respond(std::move(request));
    return true;
}

void Connection::respond(HttpRequest request)
{
    m_busy = true;
    const bool closeAfter = request.header("Connection").toLower() == "close";
    const HttpResponse response = m_server->answer(request);

    if (response.drop == HttpResponse::Drop::BeforeResponse) {
        QTimer::singleShot(response.delayMs, m_socket, [socket = m_socket] { socket->abort(); });
        return;
    }

    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
        (response.reason.isEmpty() ? reasonPhrase(response.status) : response.reason) + "\r\n";
    for (const auto &[name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    if (response.chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    if (closeAfter)
        head += "Connection: close\r\n";
    head += "\r\n";

    QList<QByteArray> parts{head};
    QByteArray body = response.body;
    bool dropAtEnd = false;
    if (response.drop == HttpResponse::Drop::AfterHeaders) {
        body.clear();
        dropAtEnd = true;
    } else if (response.drop == HttpResponse::Drop::MidBody ||
               response.drop == HttpResponse::Drop::HoldMidBody) {
        body = body.left(body.size() / 2);
        dropAtEnd = true;
    }
    const bool holdAtEnd = response.drop == HttpResponse::Drop::HoldMidBody;
    const qsizetype step =
        response.chunkSize > 0 ? response.chunkSize : qMax<qsizetype>(1, body.size());
    for (qsizetype offset = 0; offset < body.size(); offset += step) {
        const QByteArray piece = body.mid(offset, step);
        parts.append(response.chunked
                         ? QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n"
                         : piece);
    }
    if (response.chunked && !dropAtEnd)
        parts.append("0\r\n\r\n");

    QTimer::singleShot(response.delayMs, m_socket,
                       [this, parts, delay = response.chunkDelayMs, closeAfter, dropAtEnd,
                        holdAtEnd] { writeParts(parts, delay, closeAfter, dropAtEnd, holdAtEnd); });
}

void Connection::writeParts(QList<QByteArray> parts, int delayMs, bool closeAfter, bool dropAtEnd,
                            bool holdAtEnd)
{
    if (parts.isEmpty()) {
        if (holdAtEnd) {
            // Stays busy: the connection neither answers nor closes until the server ends.
            m_socket->flush();
            return;
        }
        if (dropAtEnd) {
            m_socket->flush();
            m_socket->abort();
            return;
        }
        finishResponse(closeAfter);
        return;
    }
    m_socket->write(parts.takeFirst());
    m_socket->flush();
    if (parts.isEmpty() || delayMs <= 0) {
        if (delayMs <= 0) {
            for (const auto &part : parts)
                m_socket->write(part);
            m_socket->flush();
            parts.clear();
        }
        writeParts(parts, delayMs, closeAfter, dropAtEnd, holdAtEnd);
        return;
    }
    QTimer::singleShot(delayMs, m_socket, [this, parts, delayMs, closeAfter, dropAtEnd, holdAtEnd] {
        writeParts(parts, delayMs, closeAfter, dropAtEnd, holdAtEnd);
    });
}

void Connection::finishResponse(bool closeAfter)
{
    m_busy = false;
    if (closeAfter) {
        m_socket->disconnectFromHost();
        return;
    }
    if (!m_buffer.isEmpty())
        tryParse();
}

} // namespace

HttpTestServer::HttpTestServer() : HttpTestServer(std::optional<TlsOptions>()) {}

HttpTestServer::HttpTestServer(TlsOptions tls)
    : HttpTestServer(std::optional<TlsOptions>(std::move(tls)))
{}

HttpTestServer::HttpTestServer(std::optional<TlsOptions> tls) : d(std::make_unique<Private>())
{
    d->thread.setObjectName(QStringLiteral("HttpTestServer"));
    d->thread.start();
    QTcpServer *server = nullptr;
    if (tls) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(testCertificate().certificate);
        configuration.setPrivateKey(testCertificate().key);
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        configuration.setAllowedNextProtocols(tls->alpnProtocols);
        server = new TlsTcpServer(configuration);
        d->tls = true;
    } else {
        server = new QTcpServer;
    }
    server->moveToThread(&d->thread);
    d->server = server;
    Private *priv = d.get();
    QMetaObject::invokeMethod(
        server,
        [server, priv] {
            QObject::connect(server, &QTcpServer::newConnection, server, [server, priv] {
                while (QTcpSocket *socket = server->nextPendingConnection()) {
                    {
                        QMutexLocker lock(&priv->mutex);
                        ++priv->connections;
                    }
                    new Connection(socket, priv);
                }
            });
            server->listen(QHostAddress::LocalHost, 0);
            priv->port = server->serverPort();
        },
        Qt::BlockingQueuedConnection);
}

HttpTestServer::~HttpTestServer()
{
    QMetaObject::invokeMethod(
        d->server, [server = d->server] { delete server; }, Qt::BlockingQueuedConnection);
    d->thread.quit();
    d->thread.wait();
}

quint16 HttpTestServer::port() const
{
    return d->port;
}

QUrl HttpTestServer::url(const QString &pathAndQuery) const
{
    return QUrl(baseUrl() + pathAndQuery);
}

QString HttpTestServer::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(d->tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(d->port);
}

void HttpTestServer::setHandler(Handler handler)
{
    QMutexLocker lock(&d->mutex);
    d->handler = std::move(handler);
}

void HttpTestServer::route(const QByteArray &method, const QByteArray &path, HttpResponse response)
{
    QMutexLocker lock(&d->mutex);
    d->routes.append({method, path, std::move(response)});
}

void HttpTestServer::enqueue(HttpResponse response)
{
    QMutexLocker lock(&d->mutex);
    d->queue.push_back(std::move(response));
}

QList<HttpRequest> HttpTestServer::requests() const
{
    QMutexLocker lock(&d->mutex);
    return d->requests;
}

int HttpTestServer::requestCount() const
{
    QMutexLocker lock(&d->mutex);
    return static_cast<int>(d->requests.size());
}

void HttpTestServer::clearRequests()
{
    QMutexLocker lock(&d->mutex);
    d->requests.clear();
}

int HttpTestServer::connectionCount() const
{
    QMutexLocker lock(&d->mutex);
    return d->connections;
}

QSslConfiguration HttpTestServer::clientTlsConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(testCertificate().certificate);
    return configuration;
}

bool HttpTestServer::waitForRequests(int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    while (requestCount() < count) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

} // namespace testing_support
