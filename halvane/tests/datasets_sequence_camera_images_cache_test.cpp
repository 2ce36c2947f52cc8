#include "halvane/datasets/sequences/data/camera_images_cache.h"

#include "kestrum_common/utils/debug_cubit.h"
#include "testing/test_helpers.h"

#include <QCoreApplication>
#include <QPromise>
#include <QStringList>

#include <gtest/gtest.h>

using halvane::sequences::CameraImageCacheEntryKey;
using halvane::sequences::CameraImagesCache;
using halvane::sequences::DecodedCameraImage;

namespace {

QFuture<DecodedCameraImage> cacheTestReadyImage(int width, int height)
{
    return QtFuture::makeReadyFuture(
        DecodedCameraImage{QImage(width, height, QImage::Format_RGBA8888), 1.0});
}

// Turns the cache's log switch on for one test.
struct CameraCacheLogsOn
{
    CameraCacheLogsOn() { kestrum::common::debug_switches::setCameraImagesCacheLogs(true); }
    ~CameraCacheLogsOn() { kestrum::common::debug_switches::setCameraImagesCacheLogs(false); }
};

void cacheTestSettle()
{
    testing_support::waitUntil([] { return false; }, 50);
}

} // namespace

TEST(CameraImagesCache, OrdersByFrameThenLinkAndDisposesTheHighestFirst)
{
    CameraCacheLogsOn logs;
    QStringList printed;
    CameraImagesCache cache([&printed](const QString &line) { printed.append(line); });
    cache.insert({QStringLiteral("b.jpg"), 2}, cacheTestReadyImage(10, 10));
    cache.insert({QStringLiteral("z.jpg"), 1}, cacheTestReadyImage(20, 10));
    cache.insert({QStringLiteral("a.jpg"), 2}, cacheTestReadyImage(10, 5));
    cacheTestSettle();
    EXPECT_EQ(cache.keys(), (std::vector<CameraImageCacheEntryKey>{{QStringLiteral("z.jpg"), 1},
                                                                   {QStringLiteral("a.jpg"), 2},
                                                                   {QStringLiteral("b.jpg"), 2}}));
    EXPECT_EQ(cache.currentSizeBytes(), (200 + 100 + 50) * 4);

    cache.dispose();
    cacheTestSettle();
    EXPECT_EQ(cache.entryCount(), 0u);
    EXPECT_EQ(cache.currentSizeBytes(), 0);
    EXPECT_EQ(printed, (QStringList{
                           "[CameraImagesCache] Creating new CameraImagesCache",
                           "[CameraImagesCache] Image was removed from cache. New cache size: "
                           "1000. Frame index: 2. Url: b.jpg",
                           "[CameraImagesCache] Image was removed from cache. New cache size: "
                           "800. Frame index: 2. Url: a.jpg",
                           "[CameraImagesCache] Image was removed from cache. New cache size: 0. "
                           "Frame index: 1. Url: z.jpg",
                       }));
}

TEST(CameraImagesCache, RemovingAMissingKeyLogsAndChangesNothing)
{
    CameraCacheLogsOn logs;
    QStringList printed;
    CameraImagesCache cache([&printed](const QString &line) { printed.append(line); });
    cache.insert({QStringLiteral("a.jpg"), 0}, cacheTestReadyImage(4, 4));
    cacheTestSettle();
    const auto removal = cache.remove({QStringLiteral("a.jpg"), 3});
    EXPECT_TRUE(removal.isFinished());
    EXPECT_EQ(cache.entryCount(), 1u);
    EXPECT_EQ(cache.currentSizeBytes(), 64);
    EXPECT_EQ(printed.last(),
              QStringLiteral("[CameraImagesCache] Error removing image from cache. "
                             "Image is not in the cache. Frame index: 3. Url: a.jpg"));
}

TEST(CameraImagesCache, ReleasesAPendingImageWhenItArrives)
{
    QStringList printed;
    QPromise<DecodedCameraImage> promise;
    promise.start();
    {
        CameraImagesCache cache([&printed](const QString &line) { printed.append(line); });
        cache.insert({QStringLiteral("late.jpg"), 0}, promise.future());
        cache.dispose(); // does not wait
        EXPECT_EQ(cache.entryCount(), 0u);
    }
    promise.addResult(DecodedCameraImage{QImage(8, 8, QImage::Format_RGBA8888), 1.0});
    promise.finish();
    cacheTestSettle();
    // The logs switch was off: nothing printed, not even the creation line.
    EXPECT_TRUE(printed.isEmpty());

    // With logs on, a cache disposed empty logs only its creation.
    CameraCacheLogsOn logs;
    {
        CameraImagesCache cache([&printed](const QString &line) { printed.append(line); });
    }
    cacheTestSettle();
    EXPECT_EQ(printed, (QStringList{"[CameraImagesCache] Creating new CameraImagesCache"}));
}
