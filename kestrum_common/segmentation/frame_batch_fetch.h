#pragma once

#include "kestrum_common/segmentation/frame_address_map.h"
#include "kestrum_common/utils/frame_file_batch.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <vector>

namespace kestrum::common {

// Runs one frame-file batch for a set of frames and tells when every distinct address has
// been handled. Each delivered file goes to the handler with every frame that shares its
// address; the handler calls `finished` once it is done with it (also when decoding
// failed), so a fetch always ends. Cancelling (or deleting) the fetch stops all calls.
class FrameBatchFetch final : public QObject
{
    Q_OBJECT

public:
    using RecordHandler =
        std::function<void(const FrameFileRecord &record, const std::vector<LidarFrameKey> &frames,
                           std::function<void()> finished)>;
    using ErrorHandler = std::function<void(const FrameFileBatchError &error,
                                            const std::vector<LidarFrameKey> &frames)>;

    FrameBatchFetch(const FrameAddressMap &frames, FrameFileBatchOptions options,
                    RecordHandler onRecord, ErrorHandler onError, std::function<void()> onFinished,
                    QObject *parent);

    void cancel();

private:
    void finishOne();

    RecordHandler m_onRecord;
    ErrorHandler m_onError;
    std::function<void()> m_onFinished;
    QHash<QUrl, std::vector<LidarFrameKey>> m_framesByAddress;
    QPointer<FrameFileBatch> m_batch;
    int m_remaining = 0;
    bool m_cancelled = false;
};

} // namespace kestrum::common
