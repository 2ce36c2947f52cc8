#include "kestrum_video_player/native_video_player_controller.h"
#include "kestrum_video_player/sync_playback_support_video_controller.h"
#include "kestrum_video_player/video_player_platform.h"
#include "kestrum_video_player/video_player_widget.h"
#include "kestrum_video_player/tests/video_test_support.h"

#include "kestrum_common/playback/dummy_media_source.h"
#include "kestrum_common/playback/playback_controller.h"
#include "kestrum_common/playback/sync_playback_cubit.h"
#include "kestrum_common/utils/tree_provider.h"
#include "kestrum_core/time/clock.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace std::chrono_literals;
using kestrum::common::DummyMediaSource;
using kestrum::common::PlaybackController;
using kestrum::common::SyncPlaybackCubit;
using kestrum::video_player::KestrumVideoPlayer;
using kestrum::video_player::NativeVideoPlayerController;
using kestrum::video_player::NativeVideoPlayerPlatform;
using kestrum::video_player::VideoPlayerPlatform;
using kestrum::video_player::VideoPlayerWidget;
using kestrum::video_player::testing_video::BarcodeVideoServer;
using kestrum::video_player::testing_video::shownFrameIndex;
using kestrum::video_player::testing_video::waitForShownFrame;

namespace {

// A page with the video platform and, when asked, a playback group provided to its widgets.
struct VideoPage
{
    explicit VideoPage(bool withGroup) : platform(kestrum::core::Clock::system())
    {
        KestrumVideoPlayer::ensureInitialized();
        VideoPlayerPlatform::provideTo(root, platform);
        if (withGroup) {
            group = std::make_unique<SyncPlaybackCubit>(kestrum::core::Clock::system());
            kestrum::common::provideToTree<SyncPlaybackCubit>(root, group.get());
        }
        root.resize(640, 480);
    }

    VideoPlayerWidget *addVideo(const QUrl &url, bool autoPlay = false)
    {
        auto *video = new VideoPlayerWidget(url, autoPlay, false, &root);
        video->resize(320, 240);
        return video;
    }

    [[nodiscard]] static NativeVideoPlayerController &native(VideoPlayerWidget *video)
    {
        return static_cast<NativeVideoPlayerController &>(video->controller());
    }

    BarcodeVideoServer videos;
    QWidget root;
    NativeVideoPlayerPlatform platform;
    std::unique_ptr<SyncPlaybackCubit> group;
};

bool waitForRegistration(const VideoPage &page, VideoPlayerWidget *video)
{
    return testing_support::waitUntil(
        [&] { return video->groupAdapter() && page.group->isRegistered(*video->groupAdapter()); },
        15000);
}

void holdOn(QWidget *widget)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, widget->rect().center());
    QTest::qWait(650);
}

} // namespace

TEST(VideoPlayerWidget, OpensPausedAtFullVolumeAloneAndShowsItsOwnRatio)
{
    VideoPage page(false);
    auto *video = page.addVideo(page.videos.add("/alone.y4m", {.frameCount = 50}));
    EXPECT_FALSE(video->isInitialized());
    EXPECT_DOUBLE_EQ(video->aspectRatio(), 16.0 / 9.0);
    EXPECT_EQ(video->heightForWidth(320), 180);
    ASSERT_TRUE(testing_support::waitUntil([&] { return video->isInitialized(); }, 15000));
    EXPECT_NEAR(video->aspectRatio(), 4.0 / 3.0, 1e-9);
    EXPECT_EQ(video->heightForWidth(320), 240);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return VideoPage::native(video).engineVolume().has_value(); }));
    EXPECT_EQ(VideoPage::native(video).engineVolume(), 1.0);
    EXPECT_FALSE(video->controller().readyState()->isPlaying);

    // Holding a paused video and releasing it does not start it.
    holdOn(video);
    QTest::mouseRelease(video, Qt::LeftButton, {}, video->rect().center());
    QTest::qWait(200);
    EXPECT_FALSE(video->controller().readyState()->isPlaying);
}

TEST(VideoPlayerWidget, JoinsAPlayingGroupMutedAndHoldPausesTheGroup)
{
    VideoPage page(true);
    auto *first = page.addVideo(page.videos.add("/first.y4m", {.frameCount = 250}));
    ASSERT_TRUE(waitForRegistration(page, first));
    page.group->playRequested();
    ASSERT_TRUE(testing_support::waitUntil([&] { return page.group->state().isPlaying(); }, 5000));

    auto *second = page.addVideo(page.videos.add("/second.y4m", {.frameCount = 250}));
    ASSERT_TRUE(waitForRegistration(page, second));
    EXPECT_EQ(VideoPage::native(second).config().autoPlay, true);
    EXPECT_EQ(VideoPage::native(second).engineVolume(), 0.0);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return second->controller().readyState()->isPlaying; }, 5000));

    holdOn(second);
    EXPECT_TRUE(second->isPausedByHold());
    EXPECT_FALSE(page.group->state().isPlaying());
    EXPECT_FALSE(first->controller().readyState()->isPlaying);
    QTest::mouseRelease(second, Qt::LeftButton, {}, second->rect().center());
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return first->controller().readyState()->isPlaying; }, 5000));
    EXPECT_FALSE(page.group->state().isPlayingBackward);

    // Backward play stays backward across a hold.
    page.group->playBackwardRequested();
    holdOn(first);
    EXPECT_FALSE(page.group->state().isPlaying());
    QTest::mouseRelease(first, Qt::LeftButton, {}, first->rect().center());
    EXPECT_TRUE(page.group->state().isPlayingBackward);
    page.group->pauseRequested();
}

TEST(VideoPlayerWidget, HandsItsPositionToTheGroupWhenClosed)
{
    VideoPage page(true);
    const QUrl url = page.videos.add("/again.y4m", {.frameCount = 100});
    auto *video = page.addVideo(url);
    ASSERT_TRUE(waitForRegistration(page, video));
    video->groupAdapter()->seekTo(2s);
    ASSERT_TRUE(waitForShownFrame(video->controller(), 50));
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return video->controller().readyState()->position == 2s; }, 5000));
    delete video;
    EXPECT_EQ(page.group->sharedPosition(), 2s);
    EXPECT_TRUE(page.group->state().controllerStatuses.empty());

    auto *again = page.addVideo(url);
    EXPECT_TRUE(waitForShownFrame(again->controller(), 50, 15000));
}

TEST(SyncPlaybackWithVideos, StepsShowEachFrameOnceAndTheLongestVideoLeadsTheClock)
{
    VideoPage page(true);
    // 60 frames at 29.97 fps: about 2 s.
    auto *ntsc = page.addVideo(page.videos.add(
        "/ntsc.y4m", {.frameCount = 60, .fpsNumerator = 30000, .fpsDenominator = 1001}));
    ASSERT_TRUE(waitForRegistration(page, ntsc));
    ASSERT_TRUE(waitForShownFrame(ntsc->controller(), 0));
    QList<int> stepped;
    for (int step = 0; step < 10; ++step) {
        page.group->stepFrame(1);
        QTest::qWait(150);
        stepped.push_back(shownFrameIndex(ntsc->controller()).value_or(-1));
    }
    EXPECT_EQ(stepped, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    delete ntsc;

    // A 12 s video leads a 10 s one; the frame clock snaps to the leader's frames.
    page.group->seekToPosition(0s);
    kestrum::core::ManualClock ticks;
    PlaybackController clock(ticks);
    auto frames = DummyMediaSource::withDefaultNonVideoSourceFps(300);
    clock.addMediaSource(*frames);
    page.group->registerVideoPlayerController(clock);
    auto *shorter = page.addVideo(page.videos.add("/ten.y4m", {.frameCount = 250}));
    auto *longer = page.addVideo(page.videos.add("/twelve.y4m", {.frameCount = 300}));
    ASSERT_TRUE(waitForRegistration(page, shorter));
    ASSERT_TRUE(waitForRegistration(page, longer));
    page.group->playRequested();
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return clock.state().currentFrameIndex >= 25; }, 8000));
    const auto leaderPosition = longer->controller().readyState()->position;
    const qint64 expected = 300 * leaderPosition.count() / 12'000'000;
    EXPECT_NEAR(double(clock.state().currentFrameIndex), double(expected), 1.0);

    // A video shown while the group plays starts at the leader's position.
    auto *late = page.addVideo(page.videos.add("/late.y4m", {.frameCount = 250}));
    ASSERT_TRUE(waitForRegistration(page, late));
    QTest::qWait(500);
    const auto lateFrame = shownFrameIndex(late->controller());
    const auto leaderFrame = shownFrameIndex(longer->controller());
    ASSERT_TRUE(lateFrame && leaderFrame);
    EXPECT_GE(*leaderFrame, 35);
    EXPECT_NEAR(*lateFrame, *leaderFrame, 3);
    page.group->pauseRequested();
    page.group->unregisterVideoPlayerController(clock);
}
