#pragma once

#include "kestrum_binary/kestrum_binary.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include <deque>
#include <exception>
#include <functional>
#include <memory>

namespace kestrum::common {

class HttpClient;
class Http2SupportProbe;
class SafeClosingHttpClient;
class SequenceFileCache;

struct FrameFileRecord
{
    std::shared_ptr<binary::KestrumBinary> bin;
    QUrl uri;
};

struct FrameFileBatchError
{
    std::exception_ptr error;
    QString stackTrace;
    QUrl uri;
};

struct FrameFileBatchOptions
{
    binary::KestrumBinaryType type = binary::KestrumBinaryType::uint8Array;
    bool cache = true;
    SequenceFileCache *byteCache = nullptr;
    QString cacheScope;
    // The byte-cache key of an address, or nothing.
    std::function<QString(const QUrl &)> cacheKey;
    int poolSizeForHttp1 = 100;
    int poolSizeForHttp2 = 1000;
    // The client of the current request context; a client of the batch's own otherwise
    // (closed when the batch and its bodies are done).
    std::shared_ptr<HttpClient> client;
    // Where the HTTP/2 answer comes from; the app's shared probe otherwise.
    Http2SupportProbe *probe = nullptr;
};

struct FrameFileBatchListener
{
    std::function<void(const FrameFileRecord &record)> onData;
    std::function<void(const FrameFileBatchError &error)> onError;
    std::function<void()> onDone;
};

// Downloads many frame files with a bounded number of requests waiting for their response
// headers (the HTTP/2 pool when the first address's host speaks HTTP/2). A request leaves
// the pool once its container is delivered; its body streams on outside the pool, so
// results arrive in response order. Each distinct address is requested once and yields one
// result; an address given twice yields one result too. One failed address never stops the
// batch.
class FrameFileBatch final : public QObject
{
    Q_OBJECT

public:
    // Starts at once; listener calls come from the event loop, onDone last. The batch lives
    // under the context and stops (without more calls) when the context dies or on cancel().
    static QPointer<FrameFileBatch> start(const QList<QUrl> &addresses,
                                          FrameFileBatchOptions options,
                                          FrameFileBatchListener listener, QObject *context);

    void cancel();

    [[nodiscard]] int pendingCount() const { return static_cast<int>(m_pending.size()); }
    [[nodiscard]] int maxPendingCount() const { return m_maxPending; }
    // 0 until the HTTP/2 answer is known.
    [[nodiscard]] int poolSize() const { return m_poolSize; }

    ~FrameFileBatch() override;

private:
    FrameFileBatch(const QList<QUrl> &addresses, FrameFileBatchOptions options,
                   FrameFileBatchListener listener, QObject *context);

    void begin();
    void pump();
    void onAnswered(const QUrl &address, std::shared_ptr<binary::KestrumBinary> bin,
                    std::exception_ptr error);
    void end();

    FrameFileBatchOptions m_options;
    FrameFileBatchListener m_listener;
    std::deque<QUrl> m_queue;
    QSet<QUrl> m_pending;
    std::shared_ptr<SafeClosingHttpClient> m_client;
    int m_poolSize = 0;
    int m_maxPending = 0;
    bool m_ended = false;
};

} // namespace kestrum::common
