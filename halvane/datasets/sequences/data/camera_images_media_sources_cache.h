#pragma once

#include "kestrum_common/lidar/lidar_data.h"
#include "kestrum_common/playback/sequenced_data_media_source.h"
#include "kestrum_common/segmentation/texture_pool.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kestrum::common {
class LidarSequence;
class PlaybackController;
struct LidarFrame;
} // namespace kestrum::common

namespace halvane::sequences {

// The links of one camera image of one frame.
struct CameraImageLinks
{
    QString url;
    std::optional<QString> gpuUrl;

    bool operator==(const CameraImageLinks &) const = default;
};

// A pooled texture and the key it is held under.
using CameraImageTexture =
    std::pair<kestrum::common::TextureKey, std::shared_ptr<kestrum::common::PooledTexture>>;
using CameraImagesMediaSource =
    kestrum::common::SequencedDataMediaSource<CameraImageLinks, CameraImageTexture>;

// What a camera's media source is made from: a name and the links of every frame.
struct ImagesSequenceSourceInfo
{
    QString name;
    QStringList imageUrls;
    std::optional<QStringList> gpuImageUrls;
};

// A media source that loads each frame's image through the texture pool and gives it back
// when the frame leaves the window. With loadAllFrames the window holds every frame.
[[nodiscard]] std::unique_ptr<CameraImagesMediaSource>
createCameraImagesMediaSource(const ImagesSequenceSourceInfo &info,
                              kestrum::common::TexturePool &pool, bool loadAllFrames);

// One media source per camera of a sequence, registered with the page's playback controller,
// whose items are the camera's image links by frame position (the no-data image until a frame
// has arrived). Copies made by withRefreshedIdentity share the sources; dispose once.
class CameraImagesSequenceMediaSourcesCache final
{
public:
    using Sources = std::vector<
        std::pair<kestrum::common::CameraSensorId, std::shared_ptr<CameraImagesMediaSource>>>;

    // Sources are registered once the current frame has been drawn (through the context's
    // event loop).
    [[nodiscard]] static std::shared_ptr<CameraImagesSequenceMediaSourcesCache>
    fromLidarSequence(QObject *context, const kestrum::common::LidarSequence &sequence,
                      kestrum::common::PlaybackController &controller,
                      kestrum::common::TexturePool &pool, bool loadAllFrames,
                      qint64 totalFrameCount);
    [[nodiscard]] static std::shared_ptr<CameraImagesSequenceMediaSourcesCache>
    forSingleFrame(QObject *context, const kestrum::common::LidarFrame &frame,
                   kestrum::common::PlaybackController &controller,
                   kestrum::common::TexturePool &pool);

    // Brings the sources up to a sequence that gained frames; true when sources were added.
    bool updateFrameUrls(const kestrum::common::LidarSequence &sequence, QObject *context,
                         bool loadAllFrames);
    // The same sources under a new object.
    [[nodiscard]] std::shared_ptr<CameraImagesSequenceMediaSourcesCache>
    withRefreshedIdentity() const;
    // Unregisters every source and releases its buffer.
    void dispose();

    [[nodiscard]] const Sources &sources() const { return m_shared->sources; }
    [[nodiscard]] qint64 totalFrameCount() const { return m_totalFrameCount; }
    [[nodiscard]] qint64 loadedFrameCount() const { return m_loadedFrameCount; }

private:
    struct Shared
    {
        Sources sources;
        kestrum::common::PlaybackController *controller = nullptr;
        kestrum::common::TexturePool *pool = nullptr;
        bool disposed = false;
    };

    CameraImagesSequenceMediaSourcesCache(std::shared_ptr<Shared> shared, qint64 total,
                                          qint64 loaded);
    [[nodiscard]] std::shared_ptr<CameraImagesMediaSource> *
    findSource(const kestrum::common::CameraSensorId &camera);
    void registerLater(QObject *context,
                       std::vector<std::weak_ptr<CameraImagesMediaSource>> sources) const;

    std::shared_ptr<Shared> m_shared;
    qint64 m_totalFrameCount = 0;
    qint64 m_loadedFrameCount = 0;
};

} // namespace halvane::sequences
