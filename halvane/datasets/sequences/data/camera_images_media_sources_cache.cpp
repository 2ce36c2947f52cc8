#include "halvane/datasets/sequences/data/camera_images_media_sources_cache.h"

#include "halvane/datasets/sequences/utils/sequence_camera_images.h"

#include "kestrum_common/lidar/lidar_sequence.h"
#include "kestrum_common/playback/playback_controller.h"

#include <QCoroFuture>
#include <QPointer>
#include <QTimer>

namespace halvane::sequences {

namespace {

// A camera's links with every frame on the no-data image.
ImagesSequenceSourceInfo placeholderSourceInfo(const QString &name, qint64 frameCount, bool gpu)
{
    ImagesSequenceSourceInfo info;
    info.name = name;
    for (qint64 i = 0; i < frameCount; ++i)
        info.imageUrls.append(noDataPlaceholderImageUrl());
    if (gpu)
        info.gpuImageUrls = info.imageUrls;
    return info;
}

QString mediaSourceName(const kestrum::common::CameraSensorId &camera, qint64 totalFrameCount)
{
    return kestrum::common::toString(camera) + QStringLiteral(". Frames: ") +
           QString::number(totalFrameCount);
}

} // namespace

std::unique_ptr<CameraImagesMediaSource>
createCameraImagesMediaSource(const ImagesSequenceSourceInfo &info,
                              kestrum::common::TexturePool &pool, bool loadAllFrames)
{
    QList<CameraImageLinks> items;
    for (qsizetype i = 0; i < info.imageUrls.size(); ++i) {
        CameraImageLinks links{info.imageUrls[i], std::nullopt};
        if (info.gpuImageUrls && i < info.gpuImageUrls->size())
            links.gpuUrl = (*info.gpuImageUrls)[i];
        items.append(std::move(links));
    }
    kestrum::common::TexturePool *texturePool = &pool;
    auto source = std::make_unique<CameraImagesMediaSource>(
        std::move(items),
        [texturePool](CameraImageTexture texture) { texturePool->release(texture.first); },
        [texturePool](const CameraImageLinks &links) -> QCoro::Task<CameraImageTexture> {
            const kestrum::common::TextureKey key{links.url, links.gpuUrl.value_or(QString())};
            std::shared_ptr<kestrum::common::PooledTexture> texture =
                co_await texturePool->retain(key);
            co_return CameraImageTexture{key, std::move(texture)};
        });
    source->setObjectName(info.name);
    if (loadAllFrames)
        source->setBufferSize(source->frameCount());
    return source;
}

CameraImagesSequenceMediaSourcesCache::CameraImagesSequenceMediaSourcesCache(
    std::shared_ptr<Shared> shared, qint64 total, qint64 loaded)
    : m_shared(std::move(shared)), m_totalFrameCount(total), m_loadedFrameCount(loaded)
{}

std::shared_ptr<CameraImagesSequenceMediaSourcesCache>
CameraImagesSequenceMediaSourcesCache::fromLidarSequence(
    QObject *context, const kestrum::common::LidarSequence &sequence,
    kestrum::common::PlaybackController &controller, kestrum::common::TexturePool &pool,
    bool loadAllFrames, qint64 totalFrameCount)
{
    auto shared = std::make_shared<Shared>();
    shared->controller = &controller;
    shared->pool = &pool;
    if (totalFrameCount <= 0)
        return std::shared_ptr<CameraImagesSequenceMediaSourcesCache>(
            new CameraImagesSequenceMediaSourcesCache(shared, 0, 0));

    std::vector<std::pair<kestrum::common::CameraSensorId, ImagesSequenceSourceInfo>> infos;
    const auto &frames = sequence.frames();
    for (std::size_t i = 0; i < frames.size() && static_cast<qint64>(i) < totalFrameCount; ++i) {
        for (const auto &image : frames[i].data.cameraImages) {
            auto found = std::find_if(infos.begin(), infos.end(), [&image](const auto &entry) {
                return entry.first == image.sensorId;
            });
            if (found == infos.end()) {
                infos.emplace_back(
                    image.sensorId,
                    placeholderSourceInfo(mediaSourceName(image.sensorId, totalFrameCount),
                                          totalFrameCount, image.gpuImageUrl.has_value()));
                found = std::prev(infos.end());
            }
            auto &info = found->second;
            const auto position = static_cast<qsizetype>(i);
            info.imageUrls[position] = image.imageUrl;
            if (image.gpuImageUrl) {
                // A camera whose first image had no GPU link gets the list on first need.
                if (!info.gpuImageUrls)
                    info.gpuImageUrls = placeholderSourceInfo({}, totalFrameCount, false).imageUrls;
                (*info.gpuImageUrls)[position] = *image.gpuImageUrl;
            }
        }
    }
    std::vector<std::weak_ptr<CameraImagesMediaSource>> added;
    for (const auto &[camera, info] : infos) {
        std::shared_ptr<CameraImagesMediaSource> source =
            createCameraImagesMediaSource(info, pool, loadAllFrames);
        added.push_back(source);
        shared->sources.emplace_back(camera, std::move(source));
    }
    std::shared_ptr<CameraImagesSequenceMediaSourcesCache> cache(
        new CameraImagesSequenceMediaSourcesCache(shared, totalFrameCount,
                                                  static_cast<qint64>(frames.size())));
    cache->registerLater(context, std::move(added));
    return cache;
}

std::shared_ptr<CameraImagesSequenceMediaSourcesCache>
CameraImagesSequenceMediaSourcesCache::forSingleFrame(
    QObject *context, const kestrum::common::LidarFrame &frame,
    kestrum::common::PlaybackController &controller, kestrum::common::TexturePool &pool)
{
    auto shared = std::make_shared<Shared>();
    shared->controller = &controller;
    shared->pool = &pool;
    std::vector<std::weak_ptr<CameraImagesMediaSource>> added;
    for (const auto &image : frame.data.cameraImages) {
        ImagesSequenceSourceInfo info;
        info.name = kestrum::common::toString(image.sensorId) + QStringLiteral(". Frame: (") +
                    QString::number(frame.index) + QStringLiteral(") ") + frame.frameKey.key;
        info.imageUrls = {image.imageUrl};
        if (image.gpuImageUrl)
            info.gpuImageUrls = QStringList{*image.gpuImageUrl};
        std::shared_ptr<CameraImagesMediaSource> source =
            createCameraImagesMediaSource(info, pool, false);
        added.push_back(source);
        shared->sources.emplace_back(image.sensorId, std::move(source));
    }
    std::shared_ptr<CameraImagesSequenceMediaSourcesCache> cache(
        new CameraImagesSequenceMediaSourcesCache(shared, 1, 1));
    cache->registerLater(context, std::move(added));
    return cache;
}

std::shared_ptr<CameraImagesMediaSource> *
CameraImagesSequenceMediaSourcesCache::findSource(const kestrum::common::CameraSensorId &camera)
{
    for (auto &[id, source] : m_shared->sources) {
        if (id == camera)
            return &source;
    }
    return nullptr;
}

bool CameraImagesSequenceMediaSourcesCache::updateFrameUrls(
    const kestrum::common::LidarSequence &sequence, QObject *context, bool loadAllFrames)
{
    const auto &frames = sequence.frames();
    if (static_cast<qint64>(frames.size()) == m_loadedFrameCount || m_shared->disposed)
        return false;
    std::vector<std::weak_ptr<CameraImagesMediaSource>> added;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (const auto &image : frames[i].data.cameraImages) {
            std::shared_ptr<CameraImagesMediaSource> *source = findSource(image.sensorId);
            if (source == nullptr) {
                std::shared_ptr<CameraImagesMediaSource> made = createCameraImagesMediaSource(
                    placeholderSourceInfo(mediaSourceName(image.sensorId, m_totalFrameCount),
                                          m_totalFrameCount, image.gpuImageUrl.has_value()),
                    *m_shared->pool, loadAllFrames);
                added.push_back(made);
                m_shared->sources.emplace_back(image.sensorId, std::move(made));
                source = &m_shared->sources.back().second;
            }
            const auto position = static_cast<qint64>(i);
            const CameraImageLinks links{image.imageUrl, image.gpuImageUrl};
            if (position < (*source)->items().size() && (*source)->items()[position] != links)
                (*source)->replaceItem(position, links);
        }
    }
    m_loadedFrameCount = static_cast<qint64>(frames.size());
    if (added.empty())
        return false;
    registerLater(context, std::move(added));
    return true;
}

std::shared_ptr<CameraImagesSequenceMediaSourcesCache>
CameraImagesSequenceMediaSourcesCache::withRefreshedIdentity() const
{
    return std::shared_ptr<CameraImagesSequenceMediaSourcesCache>(
        new CameraImagesSequenceMediaSourcesCache(m_shared, m_totalFrameCount, m_loadedFrameCount));
}

void CameraImagesSequenceMediaSourcesCache::registerLater(
    QObject *context, std::vector<std::weak_ptr<CameraImagesMediaSource>> sources) const
{
    if (sources.empty())
        return;
    std::weak_ptr<Shared> weakShared = m_shared;
    QPointer<kestrum::common::PlaybackController> controller(m_shared->controller);
    QTimer::singleShot(0, context, [weakShared, controller, sources = std::move(sources)] {
        const auto shared = weakShared.lock();
        if (!shared || shared->disposed || !controller)
            return;
        for (const auto &weak : sources) {
            if (const auto source = weak.lock())
                controller->addMediaSource(*source);
        }
    });
}

void CameraImagesSequenceMediaSourcesCache::dispose()
{
    if (m_shared->disposed)
        return;
    m_shared->disposed = true;
    for (auto &[camera, source] : m_shared->sources) {
        if (m_shared->controller)
            m_shared->controller->removeMediaSource(*source);
        source->dispose();
    }
}

} // namespace halvane::sequences
