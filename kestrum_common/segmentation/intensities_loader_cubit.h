#pragma once

#include "kestrum_common/segmentation/frame_address_map.h"
#include "kestrum_common/segmentation/intensity_metadata.h"
#include "kestrum_binary/typed_array.h"
#include "kestrum_core/async/async_resource.h"
#include "kestrum_core/state/cubit.h"

#include <QHash>
#include <QPointer>

#include <map>
#include <memory>
#include <optional>

namespace kestrum::common {

class FrameBatchFetch;
class HttpClient;
class Http2SupportProbe;
class SequenceFileCache;

using IntensitiesByFrameKey = std::map<LidarFrameKey, std::shared_ptr<binary::TypedArray>>;

struct IntensitiesLoaderState
{
    core::AsyncResource<IntensitiesByFrameKey> intensities;
    // The statistics of the first intensity file that arrived (compared by identity).
    std::shared_ptr<const IntensityMetadata> intensityMetadata;

    bool operator==(const IntensitiesLoaderState &) const = default;
};

// Loads the per-point intensity files of a sequence's frames, and the intensity statistics
// of the first that arrives, once, from its constructor.
class IntensitiesLoaderCubit final : public core::Cubit<IntensitiesLoaderState>
{
    Q_OBJECT

public:
    struct Options
    {
        SequenceFileCache *byteCache = nullptr;
        QString cacheScope;
        std::shared_ptr<HttpClient> client;
        Http2SupportProbe *probe = nullptr;
    };

    // cacheKeysByPath: the path of a file address -> its byte-cache key.
    IntensitiesLoaderCubit(Options options, const FrameAddressMap &frameUris,
                           QHash<QString, QString> cacheKeysByPath, QObject *parent = nullptr);

private:
    void load(const FrameAddressMap &frameUris, QHash<QString, QString> cacheKeysByPath);

    Options m_options;
    IntensitiesByFrameKey m_collected;
    std::shared_ptr<const IntensityMetadata> m_metadata;
    bool m_metadataRequested = false;
    QPointer<FrameBatchFetch> m_fetch;
};

} // namespace kestrum::common
