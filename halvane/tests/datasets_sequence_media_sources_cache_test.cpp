#include "halvane/datasets/sequences/data/camera_images_media_sources_cache.h"
#include "halvane/datasets/sequences/utils/sequence_camera_images.h"

#include "kestrum_common/lidar/lidar_sequence.h"
#include "kestrum_common/playback/playback_controller.h"
#include "kestrum_core/time/clock.h"
#include "testing/test_helpers.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using halvane::sequences::CameraImageLinks;
using halvane::sequences::CameraImagesSequenceMediaSourcesCache;
using halvane::sequences::noDataPlaceholderImageUrl;
using kestrum::common::IndexCameraSensorId;
using kestrum::common::LidarCameraImage;
using kestrum::common::LidarFrame;
using kestrum::common::LidarSequence;
using kestrum::common::TextureKey;
using namespace std::chrono_literals;

namespace {

// A texture pool that answers at once and remembers what was taken and given back.
class MediaSourcesRecordingTexturePool final : public kestrum::common::TexturePool
{
public:
    QFuture<std::shared_ptr<kestrum::common::PooledTexture>> retain(const TextureKey &key) override
    {
        retained.push_back(key.url);
        return QtFuture::makeReadyFuture(std::make_shared<kestrum::common::PooledTexture>());
    }
    void release(const TextureKey &key) override { released.push_back(key.url); }

    std::vector<QString> retained;
    std::vector<QString> released;
};

struct MediaSourcesPlaybackFixture
{
    kestrum::core::ManualClock time;
    kestrum::common::PlaybackController controller{time, false, 10ms};
    MediaSourcesRecordingTexturePool pool;
    QObject context;
};

LidarCameraImage mediaSourcesCameraImage(int camera, const QString &url)
{
    LidarCameraImage image;
    image.sensorId = IndexCameraSensorId{camera};
    image.imageUrl = url;
    return image;
}

// Frames 0..count-1, each showing the cameras the callback gives it.
LidarSequence
mediaSourcesSequenceOfImages(int count,
                             const std::function<std::vector<LidarCameraImage>(int)> &images)
{
    std::vector<LidarFrame> frames;
    for (int i = 0; i < count; ++i) {
        LidarFrame frame;
        frame.index = i;
        frame.frameKey = {QStringLiteral("f%1").arg(i), i};
        frame.data.timestamp = QDateTime::fromMSecsSinceEpoch(1000 + i);
        frame.data.cameraImages = images(i);
        frames.push_back(std::move(frame));
    }
    return LidarSequence(std::move(frames));
}

QString mediaSourcesImageAt(int camera, int frame)
{
    return QStringLiteral("https://img/cam%1/%2.jpg").arg(camera).arg(frame);
}

void mediaSourcesSettle()
{
    testing_support::waitUntil([] { return false; }, 30);
}

} // namespace

TEST(CameraImagesMediaSourcesCache, LateCameraStartsOnPlaceholdersAndRegistersAfterTheFrame)
{
    MediaSourcesPlaybackFixture fixture;
    const auto sequence = mediaSourcesSequenceOfImages(10, [](int i) {
        std::vector<LidarCameraImage> images{mediaSourcesCameraImage(0, mediaSourcesImageAt(0, i))};
        if (i == 9)
            images.push_back(mediaSourcesCameraImage(1, mediaSourcesImageAt(1, i)));
        return images;
    });
    const auto cache = CameraImagesSequenceMediaSourcesCache::fromLidarSequence(
        &fixture.context, sequence, fixture.controller, fixture.pool, false, 10);
    ASSERT_EQ(cache->sources().size(), 2u);
    EXPECT_EQ(cache->totalFrameCount(), 10);
    EXPECT_EQ(cache->loadedFrameCount(), 10);
    const auto &late = *cache->sources()[1].second;
    EXPECT_EQ(late.objectName(), QStringLiteral("Camera 1. Frames: 10"));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(late.items()[i].url, noDataPlaceholderImageUrl()) << i;
    EXPECT_EQ(late.items()[9].url, mediaSourcesImageAt(1, 9));

    // Registration waits for the event loop.
    EXPECT_FALSE(fixture.controller.hasMediaSource(late));
    mediaSourcesSettle();
    EXPECT_TRUE(fixture.controller.hasMediaSource(late));
    EXPECT_TRUE(fixture.controller.hasMediaSource(*cache->sources()[0].second));

    cache->dispose();
    EXPECT_FALSE(fixture.controller.hasMediaSource(late));
}

TEST(CameraImagesMediaSourcesCache, UpdatesGrowingSequencesAndReloadsChangedLinks)
{
    MediaSourcesPlaybackFixture fixture;
    const auto three = mediaSourcesSequenceOfImages(3, [](int i) {
        return std::vector<LidarCameraImage>{mediaSourcesCameraImage(0, mediaSourcesImageAt(0, i))};
    });
    auto cache = CameraImagesSequenceMediaSourcesCache::fromLidarSequence(
        &fixture.context, three, fixture.controller, fixture.pool, true, 5);
    mediaSourcesSettle();
    auto &source = *cache->sources()[0].second;
    EXPECT_EQ(source.items()[4].url, noDataPlaceholderImageUrl());

    // The clock shows frame 0: its image is taken from the pool.
    fixture.controller.setFrame(0);
    mediaSourcesSettle();
    ASSERT_EQ(source.getDataAtFrame(0).loadStatus, kestrum::common::CacheEntryLoadStatus::success);

    // The same sequence again changes nothing.
    EXPECT_FALSE(cache->updateFrameUrls(three, &fixture.context, true));

    // Two more frames, a new camera from frame 4, and frame 0's link changed.
    const auto five = mediaSourcesSequenceOfImages(5, [](int i) {
        std::vector<LidarCameraImage> images{mediaSourcesCameraImage(
            0, i == 0 ? QStringLiteral("https://img/cam0/0-v2.jpg") : mediaSourcesImageAt(0, i))};
        if (i == 4)
            images.push_back(mediaSourcesCameraImage(2, mediaSourcesImageAt(2, i)));
        return images;
    });
    fixture.pool.released.clear();
    fixture.pool.retained.clear();
    EXPECT_TRUE(cache->updateFrameUrls(five, &fixture.context, true));
    EXPECT_EQ(cache->loadedFrameCount(), 5);
    ASSERT_EQ(cache->sources().size(), 2u);
    EXPECT_EQ(source.items()[4].url, mediaSourcesImageAt(0, 4));
    EXPECT_EQ(source.items()[0].url, QStringLiteral("https://img/cam0/0-v2.jpg"));
    // The old image of the buffered frame was given back, and the next buffering takes the new.
    EXPECT_NE(std::find(fixture.pool.released.begin(), fixture.pool.released.end(),
                        mediaSourcesImageAt(0, 0)),
              fixture.pool.released.end());
    fixture.controller.setFrame(1);
    fixture.controller.setFrame(0);
    mediaSourcesSettle();
    EXPECT_NE(std::find(fixture.pool.retained.begin(), fixture.pool.retained.end(),
                        QStringLiteral("https://img/cam0/0-v2.jpg")),
              fixture.pool.retained.end());

    const auto &newCamera = *cache->sources()[1].second;
    EXPECT_EQ(newCamera.items()[3].url, noDataPlaceholderImageUrl());
    EXPECT_EQ(newCamera.items()[4].url, mediaSourcesImageAt(2, 4));
    EXPECT_TRUE(fixture.controller.hasMediaSource(newCamera));

    // A refreshed identity shares the sources: disposing it releases them once.
    const auto refreshed = cache->withRefreshedIdentity();
    EXPECT_NE(refreshed.get(), cache.get());
    EXPECT_EQ(refreshed->sources()[0].second, cache->sources()[0].second);
    refreshed->dispose();
    cache->dispose();
    EXPECT_FALSE(fixture.controller.hasMediaSource(source));
}

TEST(CameraImagesMediaSourcesCache, EmptySequenceAndSingleFrame)
{
    MediaSourcesPlaybackFixture fixture;
    const auto empty = CameraImagesSequenceMediaSourcesCache::fromLidarSequence(
        &fixture.context, LidarSequence(), fixture.controller, fixture.pool, false, 0);
    EXPECT_TRUE(empty->sources().empty());
    EXPECT_EQ(empty->totalFrameCount(), 0);
    EXPECT_EQ(empty->loadedFrameCount(), 0);
    empty->dispose();

    const auto sequence = mediaSourcesSequenceOfImages(1, [](int) {
        auto gpu = mediaSourcesCameraImage(3, mediaSourcesImageAt(3, 0));
        gpu.gpuImageUrl = QStringLiteral("https://img/cam3/0.ktx2");
        return std::vector<LidarCameraImage>{gpu};
    });
    const auto single = CameraImagesSequenceMediaSourcesCache::forSingleFrame(
        &fixture.context, sequence.frames()[0], fixture.controller, fixture.pool);
    ASSERT_EQ(single->sources().size(), 1u);
    const auto &source = *single->sources()[0].second;
    EXPECT_EQ(source.objectName(), QStringLiteral("Camera 3. Frame: (0) f0"));
    EXPECT_EQ(source.items(),
              (QList<CameraImageLinks>{
                  {mediaSourcesImageAt(3, 0), QStringLiteral("https://img/cam3/0.ktx2")}}));
    EXPECT_EQ(single->totalFrameCount(), 1);
    // Disposed before the event loop ran: it is never registered.
    single->dispose();
    mediaSourcesSettle();
    EXPECT_FALSE(fixture.controller.hasMediaSource(source));
}
