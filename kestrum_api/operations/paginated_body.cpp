#include "kestrum_api/operations/paginated_body.h"

#include "kestrum_api/extensions/api_client_error_codes.h"
#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/operations/paginated_stream_exception.h"

#include <nlohmann/json.hpp>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <stdexcept>

namespace kestrum::api {

namespace {

// Bytes taken from the connection per read; the connection holds at most this much more.
constexpr qint64 kChunkBytes = 256 * 1024;

} // namespace

PaginatedBody::PaginatedBody(const ApiRequest &request, ApiClientOptions options)
    : m_url(request.finalUrl()), m_method(request.method), m_requestHeaders(request.headers),
      m_options(options), m_splitter([this](std::string_view text) {
          if (m_closed)
              return;
          Json item = Json::parse(text.begin(), text.end(), nullptr, false);
          if (item.is_discarded() || !item.is_object()) {
              m_errors(
                  std::make_exception_ptr(std::runtime_error("A list item is not a JSON object")));
              return;
          }
          m_objects(item);
      }),
      m_chunk(static_cast<std::size_t>(kChunkBytes))
{
    if (request.body && std::holds_alternative<QByteArray>(*request.body))
        m_requestBody = std::get<QByteArray>(*request.body);
    else if (request.body)
        m_requestBody = QByteArray();
    m_idle.setSingleShot(true);
    m_idle.setInterval(m_options.timeout);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        if (m_reply)
            m_reply->abort();
    });
}

PaginatedBody::~PaginatedBody()
{
    m_closed = true;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void PaginatedBody::send()
{
    m_network = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(m_url);
    for (const auto &header : m_requestHeaders)
        request.setRawHeader(header.first, header.second);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    m_reply = m_requestBody ? m_network->sendCustomRequest(request, m_method, *m_requestBody)
                            : m_network->sendCustomRequest(request, m_method);
    m_reply->setReadBufferSize(kChunkBytes);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &PaginatedBody::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        m_idle.start();
        if (m_reading)
            consume();
    });
    connect(m_reply, &QNetworkReply::finished, this, &PaginatedBody::onFinished);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        // An error answer is read whole before the call fails; keep it bounded.
        if (!m_headAnnounced && received > m_options.maxResponseBytes && m_reply)
            m_reply->abort();
        m_idle.start();
    });
    m_idle.start();
}

void PaginatedBody::onMetaData()
{
    if (m_headAnnounced || !m_reply)
        return;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() >= 200 && status.toInt() <= 299)
        announceHead();
}

void PaginatedBody::announceHead()
{
    m_headAnnounced = true;
    for (const auto &header : m_reply->rawHeaderPairs())
        m_headers.append(header);
    if (!m_reading)
        m_idle.stop(); // nobody reads yet: the pause is ours, not the server's
    Q_EMIT headArrived();
}

void PaginatedBody::onFinished()
{
    m_finished = true;
    m_idle.stop();
    if (!m_headAnnounced) {
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const auto error = m_reply->error();
        if (m_timedOut) {
            m_failure = std::make_exception_ptr(ApiHttpException(
                std::nullopt,
                QStringLiteral("No answer within %1 ms").arg(m_options.timeout.count()),
                std::nullopt, QString::fromLatin1(kRequestTimeoutErrorCode)));
        } else if (!status.isValid() ||
                   (error != QNetworkReply::NoError && !isStatusError(error))) {
            m_failure = std::make_exception_ptr(
                ApiHttpException(std::nullopt, m_reply->errorString(), std::nullopt,
                                 QString::fromLatin1(kNetworkErrorCode)));
        } else if (status.toInt() < 200 || status.toInt() > 299) {
            m_failure = std::make_exception_ptr(
                ApiHttpException(status.toInt(), QString::fromUtf8(m_reply->readAll())));
        }
        m_closed = m_failure != nullptr;
        announceHead();
        if (m_closed)
            close();
        return;
    }
    if (m_reading)
        endBody();
}

void PaginatedBody::startReading(ObjectSink objects, ErrorSink errors, DoneSink done)
{
    if (m_reading || m_closed)
        return;
    m_objects = std::move(objects);
    m_errors = std::move(errors);
    m_done = std::move(done);
    m_reading = true;
    // Later, so that the listener that starts the reading is fully set up first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_closed)
                return;
            if (m_finished) {
                endBody();
            } else {
                m_idle.start();
                consume();
            }
        },
        Qt::QueuedConnection);
}

void PaginatedBody::consume()
{
    while (!m_closed && m_reply && m_reply->bytesAvailable() > 0) {
        const qint64 got = m_reply->read(m_chunk.data(), kChunkBytes);
        if (got <= 0)
            break;
        if (!m_splitter.feed(m_chunk.data(), static_cast<std::size_t>(got))) {
            fail(std::make_exception_ptr(
                PaginatedStreamException(QStringLiteral("The answer is not valid UTF-8."), m_url)));
            return;
        }
        if (static_cast<qint64>(m_splitter.pendingBytes()) > m_options.maxResponseBytes) {
            fail(std::make_exception_ptr(
                PaginatedStreamException(QStringLiteral("A list item is larger than %1 bytes.")
                                             .arg(m_options.maxResponseBytes),
                                         m_url)));
            return;
        }
    }
}

void PaginatedBody::endBody()
{
    consume();
    if (m_closed)
        return;
    const auto error = m_reply->error();
    if (m_timedOut) {
        fail(std::make_exception_ptr(ApiHttpException(
            std::nullopt, QStringLiteral("No data within %1 ms").arg(m_options.timeout.count()),
            std::nullopt, QString::fromLatin1(kRequestTimeoutErrorCode))));
        return;
    }
    if (error != QNetworkReply::NoError) {
        fail(std::make_exception_ptr(ApiHttpException(std::nullopt, m_reply->errorString(),
                                                      std::nullopt,
                                                      QString::fromLatin1(kNetworkErrorCode))));
        return;
    }
    if (m_splitter.truncated()) {
        fail(std::make_exception_ptr(
            PaginatedStreamException(QStringLiteral("Truncated JSON stream."), m_url)));
        return;
    }
    close();
}

void PaginatedBody::fail(std::exception_ptr error)
{
    if (m_closed)
        return;
    if (m_errors)
        m_errors(std::move(error));
    close();
}

void PaginatedBody::close()
{
    const bool wasReading = m_reading && !m_closed;
    m_closed = true;
    m_idle.stop();
    if (m_reply) {
        m_reply->disconnect(this);
        if (!m_reply->isFinished())
            m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    if (m_network)
        m_network.release()->deleteLater();
    if (wasReading && m_done) {
        DoneSink done = std::move(m_done);
        done();
    }
}

void PaginatedBody::cancel()
{
    m_done = nullptr;
    m_errors = nullptr;
    m_objects = nullptr;
    close();
}

} // namespace kestrum::api
