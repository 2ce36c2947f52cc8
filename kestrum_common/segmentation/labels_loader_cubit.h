#pragma once

#include "kestrum_common/segmentation/frame_address_map.h"
#include "kestrum_common/segmentation/labels_loader_state.h"
#include "kestrum_core/state/cubit.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

namespace kestrum::common {

class FrameBatchFetch;
class HttpClient;
class Http2SupportProbe;
class SequenceFileCache;

// Loads the per-point label files of a sequence's frames and publishes one segmentation
// record per frame with its instance map, the frames whose file failed and the frames
// being retried. A newer load supersedes every earlier load and retry.
class LabelsLoaderCubit final : public core::Cubit<LabelsLoaderState>
{
    Q_OBJECT

public:
    struct Options
    {
        SequenceFileCache *byteCache = nullptr;
        // false sends the no-cache request headers.
        bool cache = true;
        QString cacheScope;
        // The request context's client and HTTP/2 probe, when installed.
        std::shared_ptr<HttpClient> client;
        Http2SupportProbe *probe = nullptr;
    };

    explicit LabelsLoaderCubit(Options options, QObject *parent = nullptr);
    ~LabelsLoaderCubit() override;

    // Path of a file address -> cache key (the label file's version), read when a load starts.
    QHash<QString, QString> cacheKeysByPath;

    // The first call loads and remembers the result as the initial labels; later calls do nothing.
    void init(FrameAddressMap frameUris);
    // Completes once this load has been published (or superseded).
    QCoro::Task<void> loadLabels(FrameAddressMap frameUris);
    // Completes once the retry has been published or dropped.
    QCoro::Task<void> retry(std::vector<LidarFrameKey> frameKeys);
    void restoreInitialLabels();

    // Makes the held labels of the frame equal to what was saved: the categories, and the
    // instance ids when given. An existing frame is overwritten in place (the arrays are
    // shared, nothing is published); a frame without labels gets new arrays in a published
    // state. Arrays of another length replace the frame's arrays.
    void storeSavedLabels(const LidarFrameKey &frameKey,
                          const ListBasedSegmentationData::LabelArray &categories,
                          const ListBasedSegmentationData::InstanceIdArray *instanceIds);

    [[nodiscard]] const std::optional<LabelsByFrameKey> &initialLabels() const
    {
        return m_initialLabels;
    }

protected:
    void onClose() override;

private:
    struct FetchResult
    {
        LabelsByFrameKey labels;
        InstanceMapsByFrameKey instanceMaps;
    };
    struct Fetch;

    [[nodiscard]] QCoro::Task<std::optional<FetchResult>> fetch(FrameAddressMap frames,
                                                                bool fullLoad);
    void cancelRetries();

    Options m_options;
    bool m_initStarted = false;
    std::optional<LabelsByFrameKey> m_initialLabels;
    std::optional<InstanceMapsByFrameKey> m_initialInstanceMaps;
    FrameAddressMap m_frameUris;
    QHash<QString, QString> m_loadCacheKeys;
    std::shared_ptr<Fetch> m_fullLoad;
    std::vector<std::shared_ptr<Fetch>> m_retries;
    int m_generation = 0;
    bool m_fullLoadInProgress = false;
};

} // namespace kestrum::common
