#include "kestrum_common/segmentation/frame_batch_fetch.h"

#include <QTimer>

namespace kestrum::common {

FrameBatchFetch::FrameBatchFetch(const FrameAddressMap &frames, FrameFileBatchOptions options,
                                 RecordHandler onRecord, ErrorHandler onError,
                                 std::function<void()> onFinished, QObject *parent)
    : QObject(parent), m_onRecord(std::move(onRecord)), m_onError(std::move(onError)),
      m_onFinished(std::move(onFinished))
{
    QList<QUrl> addresses;
    for (const auto &[key, address] : frames) {
        auto &shared = m_framesByAddress[address];
        if (shared.empty())
            addresses.append(address);
        shared.push_back(key);
    }
    m_remaining = static_cast<int>(addresses.size());
    if (m_remaining == 0) {
        QTimer::singleShot(0, this, [this] {
            if (!m_cancelled && m_onFinished)
                m_onFinished();
        });
        return;
    }
    QPointer<FrameBatchFetch> self(this);
    m_batch = FrameFileBatch::start(
        addresses, std::move(options),
        {[self](const FrameFileRecord &record) {
             if (!self || self->m_cancelled)
                 return;
             auto done = std::make_shared<bool>(false);
             self->m_onRecord(record, self->m_framesByAddress.value(record.uri), [self, done] {
                 if (*done || !self || self->m_cancelled)
                     return;
                 *done = true;
                 self->finishOne();
             });
         },
         [self](const FrameFileBatchError &error) {
             if (!self || self->m_cancelled)
                 return;
             self->m_onError(error, self->m_framesByAddress.value(error.uri));
             if (self && !self->m_cancelled)
                 self->finishOne();
         },
         {}},
        this);
}

void FrameBatchFetch::finishOne()
{
    if (--m_remaining == 0 && m_onFinished)
        m_onFinished();
}

void FrameBatchFetch::cancel()
{
    m_cancelled = true;
    if (m_batch)
        m_batch->cancel();
}

} // namespace kestrum::common
