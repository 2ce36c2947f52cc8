#include "kestrum_common/utils/frame_file_batch.h"

#include "kestrum_common/utils/frame_file_download.h"
#include "kestrum_common/utils/http2_support_probe.h"
#include "kestrum_common/utils/http_client.h"
#include "kestrum_common/utils/safe_closing_http_client.h"

#include <QTimer>

namespace kestrum::common {

QPointer<FrameFileBatch> FrameFileBatch::start(const QList<QUrl> &addresses,
                                               FrameFileBatchOptions options,
                                               FrameFileBatchListener listener, QObject *context)
{
    auto *batch = new FrameFileBatch(addresses, std::move(options), std::move(listener), context);
    QPointer<FrameFileBatch> guard(batch);
    QTimer::singleShot(0, batch, [batch] { batch->begin(); });
    return guard;
}

FrameFileBatch::FrameFileBatch(const QList<QUrl> &addresses, FrameFileBatchOptions options,
                               FrameFileBatchListener listener, QObject *context)
    : QObject(context), m_options(std::move(options)), m_listener(std::move(listener))
{
    QSet<QUrl> seen;
    for (const QUrl &address : addresses) {
        if (!seen.contains(address)) {
            seen.insert(address);
            m_queue.push_back(address);
        }
    }
}

FrameFileBatch::~FrameFileBatch()
{
    if (m_client)
        m_client->close();
}

void FrameFileBatch::begin()
{
    if (m_queue.empty()) {
        end();
        return;
    }
    const bool ownsClient = !m_options.client;
    std::shared_ptr<HttpClient> inner =
        m_options.client ? m_options.client : std::make_shared<HttpClient>();
    m_client = SafeClosingHttpClient::create(inner, ownsClient);
    Http2SupportProbe *probe = m_options.probe;
    if (!probe)
        probe = &Http2SupportProbe::shared();
    probe->supportsHttp2(m_queue.front()).then(this, [this](bool http2) {
        m_poolSize = std::max(1, http2 ? m_options.poolSizeForHttp2 : m_options.poolSizeForHttp1);
        pump();
    });
}

void FrameFileBatch::pump()
{
    while (!m_ended && !m_queue.empty() && static_cast<int>(m_pending.size()) < m_poolSize) {
        const QUrl address = m_queue.front();
        m_queue.pop_front();
        m_pending.insert(address);
        m_maxPending = std::max(m_maxPending, static_cast<int>(m_pending.size()));
        FrameFileDownloadOptions options;
        options.type = m_options.type;
        options.cache = m_options.cache;
        options.byteCache = m_options.byteCache;
        options.cacheScope = m_options.cacheScope;
        if (m_options.cacheKey)
            options.cacheKey = m_options.cacheKey(address);
        QPointer<FrameFileBatch> self(this);
        startFrameFileDownload(
            address, options, m_client,
            [self, address](std::shared_ptr<binary::KestrumBinary> bin, std::exception_ptr error) {
                if (self)
                    self->onAnswered(address, std::move(bin), std::move(error));
            });
    }
    if (!m_ended && m_queue.empty() && m_pending.isEmpty())
        end();
}

void FrameFileBatch::onAnswered(const QUrl &address, std::shared_ptr<binary::KestrumBinary> bin,
                                std::exception_ptr error)
{
    if (m_ended || !m_pending.remove(address))
        return;
    QPointer<FrameFileBatch> self(this);
    if (error) {
        if (m_listener.onError)
            m_listener.onError(FrameFileBatchError{error, QString(), address});
    } else if (m_listener.onData) {
        m_listener.onData(FrameFileRecord{std::move(bin), address});
    }
    // The listener may have cancelled the batch or destroyed its context.
    if (self && !m_ended)
        pump();
}

void FrameFileBatch::cancel()
{
    if (m_ended)
        return;
    m_ended = true;
    m_queue.clear();
    m_pending.clear();
    if (m_client)
        m_client->close();
    deleteLater();
}

void FrameFileBatch::end()
{
    m_ended = true;
    if (m_client)
        m_client->close();
    QPointer<FrameFileBatch> self(this);
    if (m_listener.onDone)
        m_listener.onDone();
    if (self)
        deleteLater();
}

} // namespace kestrum::common
