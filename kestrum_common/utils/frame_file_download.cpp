#include "kestrum_common/utils/frame_file_download.h"

#include "kestrum_common/utils/download_stall_guard.h"
#include "kestrum_common/utils/future_completer.h"
#include "kestrum_common/utils/http_client.h"
#include "kestrum_common/utils/safe_closing_http_client.h"
#include "kestrum_common/utils/sequence_file_cache.h"
#include "kestrum_binary/kestrum_binary_error.h"
#include "kestrum_binary/kestrum_binary_stream_decoder.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QCoroFuture>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent>

#include <zlib.h>

#include <optional>

namespace kestrum::common {

using binary::KestrumBinary;
using binary::KestrumBinaryError;
using binary::KestrumBinaryHttpError;

namespace {

constexpr qint64 kReadAheadBytes = 256 * 1024;
// A gzip-encoded body is collected whole before it is inflated; beyond this it is refused.
constexpr qint64 kMaxCompressedBodyBytes = qint64(1) << 30;
constexpr std::size_t kInflateChunkBytes = 256 * 1024;

// A gzip-encoded body inflated into a container on a worker thread.
struct InflatedFrameFile
{
    std::optional<binary::KestrumBinaryStreamDecoder> decoder;
    std::exception_ptr error;
    // The inflated body, kept only for the byte cache.
    std::optional<QByteArray> body;
    bool finished = false;
};

bool frameFileIsGzipEncoded(const QNetworkReply &reply)
{
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    return encoding == "gzip" || encoding == "x-gzip";
}

// Inflates the body into the decoder, stopping once the decoder has failed or holds more
// than its array can take (the rest would be dropped anyway).
std::shared_ptr<InflatedFrameFile> inflateFrameFile(const QByteArray &compressed,
                                                    binary::KestrumBinaryExtension kind,
                                                    binary::KestrumBinaryType type,
                                                    const QString &fileName, bool keepBody)
{
    auto result = std::make_shared<InflatedFrameFile>();
    result->decoder.emplace(kind, type, fileName);
    if (keepBody)
        result->body.emplace();
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        throw binary::KestrumBinaryError(QStringLiteral("Cannot inflate \"%1\"").arg(fileName));
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::vector<char> chunk(kInflateChunkBytes);
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            inflateEnd(&stream);
            throw binary::KestrumBinaryError(
                QStringLiteral("The compressed body of \"%1\" is damaged").arg(fileName));
        }
        const auto produced = static_cast<qint64>(chunk.size() - stream.avail_out);
        if (result->body) {
            result->body->append(chunk.data(), produced);
            if (result->body->size() > kMaxCacheableBytes)
                result->body.reset();
        }
        if (!result->decoder->feed(chunk.data(), produced))
            break;
        const auto &array = result->decoder->array();
        if (array && result->decoder->payloadBytesReceived() > array->byteLength())
            break;
    }
    inflateEnd(&stream);
    if (!result->decoder->hasFailed())
        result->finished = result->decoder->finish();
    return result;
}

// One GET whose body is decoded into a container while it arrives. Deletes itself once
// the reply has finished.
class FrameFileDownload final : public QObject
{
public:
    FrameFileDownload(QUrl address, FrameFileDownloadOptions options,
                      binary::KestrumBinaryExtension kind,
                      std::shared_ptr<SafeClosingHttpClient> client,
                      FrameFileHeadersCallback callback)
        : m_address(std::move(address)), m_options(std::move(options)), m_client(std::move(client)),
          m_callback(std::move(callback)), m_kind(kind),
          m_decoder(kind, m_options.type, binary::fileNameOfUri(m_address))
    {}

    ~FrameFileDownload() override
    {
        if (m_reply)
            m_reply->deleteLater();
    }

    void send()
    {
        QNetworkRequest request(m_address);
        // Asking for gzip ourselves keeps the network layer from inflating bodies on the UI
        // thread; a gzip-encoded body is inflated and decoded on a worker instead.
        request.setRawHeader("Accept-Encoding", "gzip");
        if (!m_options.cache) {
            request.setRawHeader("Cache-Control", "no-cache, no-store, must-revalidate");
            request.setRawHeader("Pragma", "no-cache");
            request.setRawHeader("Expires", "0");
        }
        try {
            m_reply = m_client->get(request);
        } catch (...) {
            answer(nullptr, std::current_exception());
            deleteLater();
            return;
        }
        // Bounds what the client reads ahead of the decoder, so a body is held about once:
        // in its array.
        m_reply->setReadBufferSize(kReadAheadBytes);
        connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] { onMetaData(); });
        connect(m_reply, &QNetworkReply::readyRead, this, [this] { onReadyRead(); });
        connect(m_reply, &QNetworkReply::finished, this, [this] { onFinished(); });
    }

    void useByteCache() { m_cacheBuffer.emplace(); }

private:
    [[nodiscard]] int status() const
    {
        return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }

    void onMetaData()
    {
        if (m_answered || !m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            return;
        const int code = status();
        // A redirect the client follows is not the answer.
        if (code >= 300 && code < 400 && m_reply->hasRawHeader("Location"))
            return;
        onHeaders();
    }

    void onHeaders()
    {
        const int code = status();
        if (code > 399) {
            answer(nullptr, std::make_exception_ptr(KestrumBinaryHttpError(
                                QStringLiteral("HTTP error %1").arg(code), code)));
            return;
        }
        m_container = std::make_shared<KestrumBinary>(m_array.future(), m_metadata.future(), 0);
        if (frameFileIsGzipEncoded(*m_reply)) {
            m_compressedBody.emplace();
            const qint64 length =
                m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
            if (length > 0 && length <= kMaxCompressedBodyBytes)
                m_compressedBody->reserve(length);
        }
        answer(m_container, nullptr);
        if (code < 200 || code > 299) {
            const QString reason =
                m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            failBody(std::make_exception_ptr(KestrumBinaryHttpError(
                reason.isEmpty() ? QStringLiteral("HTTP error %1").arg(code) : reason, code)));
        }
    }

    void onReadyRead()
    {
        if (!m_answered)
            onHeaders();
        if (m_bodyFailed || !m_container) {
            m_reply->skip(m_reply->bytesAvailable());
            return;
        }
        if (m_compressedBody) {
            m_compressedBody->append(m_reply->readAll());
            if (m_compressedBody->size() > kMaxCompressedBodyBytes)
                failBody(std::make_exception_ptr(
                    KestrumBinaryError(QStringLiteral("The compressed body of \"%1\" is too large")
                                           .arg(binary::fileNameOfUri(m_address)))));
            return;
        }
        if (m_cacheBuffer) {
            const QByteArray chunk = m_reply->readAll();
            m_cacheBuffer->append(chunk);
            if (m_cacheBuffer->size() > kMaxCacheableBytes)
                m_cacheBuffer.reset();
            m_decoder.feed(chunk.constData(), chunk.size());
        } else {
            m_decoder.readFrom(*m_reply);
        }
        afterDecoding();
    }

    void afterDecoding()
    {
        if (m_decoder.metadataLength() > 0 || m_decoder.metadata())
            m_container->setMetadataSize(m_decoder.metadataLength());
        if (m_decoder.metadata() && !m_metadata.isCompleted())
            m_metadata.complete(m_decoder.metadata());
        if (m_decoder.hasFailed())
            failBody(m_decoder.error());
    }

    void onFinished()
    {
        if (!m_answered) {
            if (!m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
                answer(nullptr, std::make_exception_ptr(HttpClientError(
                                    DownloadStallGuard::failureText(*m_reply).toStdString())));
                deleteLater();
                return;
            }
            onHeaders();
        }
        if (m_container && !m_bodyFailed && m_reply->bytesAvailable() > 0)
            onReadyRead();
        if (m_container && !m_bodyFailed) {
            if (m_reply->error() != QNetworkReply::NoError) {
                failBody(std::make_exception_ptr(
                    HttpClientError(DownloadStallGuard::failureText(*m_reply).toStdString())));
            } else if (m_compressedBody) {
                inflateAndDecode();
                return;
            } else if (m_decoder.finish()) {
                afterDecoding();
                m_array.complete(m_decoder.array());
                storeInCache();
            } else {
                failBody(m_decoder.error());
            }
        }
        deleteLater();
    }

    // The reply is done with; this object lives on until the worker's result is delivered.
    void inflateAndDecode()
    {
        QFuture<std::shared_ptr<InflatedFrameFile>> inflating =
            QtConcurrent::run([compressed = std::exchange(*m_compressedBody, {}), kind = m_kind,
                               type = m_options.type, fileName = binary::fileNameOfUri(m_address),
                               keepBody = m_cacheBuffer.has_value()] {
                try {
                    return inflateFrameFile(compressed, kind, type, fileName, keepBody);
                } catch (...) {
                    auto failed = std::make_shared<InflatedFrameFile>();
                    failed->error = std::current_exception();
                    return failed;
                }
            });
        m_compressedBody.reset();
        inflating.then(this, [this](const std::shared_ptr<InflatedFrameFile> &inflated) {
            if (inflated->error) {
                failBody(inflated->error);
                deleteLater();
                return;
            }
            // Metadata read before a failure still completes, as when the body streams.
            m_decoder = std::move(*inflated->decoder);
            afterDecoding();
            if (inflated->finished) {
                m_array.complete(m_decoder.array());
                m_cacheBuffer = std::move(inflated->body);
                storeInCache();
            } else {
                failBody(m_decoder.error());
            }
            deleteLater();
        });
    }

    void storeInCache()
    {
        if (!m_cacheBuffer)
            return;
        try {
            m_options.byteCache->write(m_options.cacheScope, m_options.cacheKey, *m_cacheBuffer);
        } catch (...) {
            // A body that cannot be stored is simply downloaded again next time.
        }
        m_cacheBuffer.reset();
    }

    void failBody(const std::exception_ptr &error)
    {
        if (m_bodyFailed)
            return;
        m_bodyFailed = true;
        m_cacheBuffer.reset();
        telemetry::debugPrintException(error);
        m_metadata.fail(error);
        m_array.fail(error);
        // Nobody reads the rest of a body that has failed.
        if (m_reply && !m_reply->isFinished())
            QTimer::singleShot(0, m_reply, [reply = QPointer<QNetworkReply>(m_reply)] {
                if (reply)
                    reply->abort();
            });
    }

    void answer(std::shared_ptr<KestrumBinary> bin, std::exception_ptr error)
    {
        if (m_answered)
            return;
        m_answered = true;
        if (error)
            m_bodyFailed = true;
        FrameFileHeadersCallback callback = std::move(m_callback);
        if (callback)
            callback(std::move(bin), std::move(error));
    }

    QUrl m_address;
    FrameFileDownloadOptions m_options;
    std::shared_ptr<SafeClosingHttpClient> m_client;
    FrameFileHeadersCallback m_callback;
    binary::KestrumBinaryExtension m_kind;
    binary::KestrumBinaryStreamDecoder m_decoder;
    // The client may delete a finished reply before a worker has inflated its body.
    QPointer<QNetworkReply> m_reply;
    std::shared_ptr<KestrumBinary> m_container;
    FutureCompleter<KestrumBinary::Array> m_array;
    FutureCompleter<KestrumBinary::Metadata> m_metadata;
    std::optional<QByteArray> m_cacheBuffer;
    // Present while a gzip-encoded body arrives.
    std::optional<QByteArray> m_compressedBody;
    bool m_answered = false;
    bool m_bodyFailed = false;
};

void deliverLater(QObject *context, FrameFileHeadersCallback callback,
                  std::shared_ptr<KestrumBinary> bin, std::exception_ptr error)
{
    QTimer::singleShot(0, context, [callback = std::move(callback), bin = std::move(bin), error] {
        callback(bin, error);
    });
}

} // namespace

void startFrameFileDownload(const QUrl &address, const FrameFileDownloadOptions &options,
                            std::shared_ptr<SafeClosingHttpClient> client,
                            FrameFileHeadersCallback callback)
{
    binary::KestrumBinaryExtension kind;
    try {
        kind = binary::extensionFromUri(address);
    } catch (...) {
        deliverLater(client.get(), std::move(callback), nullptr, std::current_exception());
        return;
    }
    const bool useByteCache = options.cache && options.byteCache && !options.cacheScope.isEmpty() &&
                              !options.cacheKey.isEmpty();
    auto *download = new FrameFileDownload(address, options, kind, client, callback);
    if (!useByteCache) {
        download->send();
        return;
    }
    download->useByteCache();
    QFuture<std::optional<QByteArray>> cached;
    try {
        cached = options.byteCache->read(options.cacheScope, options.cacheKey);
    } catch (...) {
        download->send();
        return;
    }
    cached.then(download, [download, kind, options,
                           callback](QFuture<std::optional<QByteArray>> done) mutable {
        std::optional<QByteArray> bytes;
        try {
            bytes = done.result();
        } catch (...) {
        }
        if (!bytes || bytes->isEmpty()) {
            download->send();
            return;
        }
        // Parsed on a worker like a fresh body; the result is dropped if the download object
        // is gone by then.
        QFuture<std::shared_ptr<KestrumBinary>> parsing =
            QtConcurrent::run([bytes = std::move(*bytes), kind, type = options.type] {
                try {
                    return KestrumBinary::fromBytes(bytes, kind, type);
                } catch (...) {
                    // A cached body that no longer parses is fetched again.
                    return std::shared_ptr<KestrumBinary>();
                }
            });
        parsing.then(download, [download, callback = std::move(callback)](
                                   const std::shared_ptr<KestrumBinary> &bin) {
            if (!bin) {
                download->send();
                return;
            }
            // The download object answers nobody now.
            download->deleteLater();
            callback(bin, nullptr);
        });
    });
}

QCoro::Task<std::shared_ptr<KestrumBinary>> fromUri(QUrl address, FrameFileDownloadOptions options,
                                                    std::shared_ptr<SafeClosingHttpClient> client)
{
    auto completer = std::make_shared<FutureCompleter<std::shared_ptr<KestrumBinary>>>();
    QFuture<std::shared_ptr<KestrumBinary>> headers = completer->future();
    startFrameFileDownload(
        address, options, std::move(client),
        [completer](std::shared_ptr<KestrumBinary> bin, std::exception_ptr error) {
            if (error)
                completer->fail(error);
            else
                completer->complete(std::move(bin));
        });
    co_return co_await headers;
}

} // namespace kestrum::common
