#include "kestrum_video_player/native_video_player_controller.h"
#include "kestrum_video_player/native_video_view.h"
#include "kestrum_video_player/video_player_platform.h"
#include "kestrum_video_player/tests/video_test_support.h"

#include "kestrum_core/time/clock.h"
#include "platform/console/console_print.h"

#include <gtest/gtest.h>

#include <QMediaPlayer>

using namespace std::chrono_literals;
using kestrum::video_player::KestrumVideoPlayer;
using kestrum::video_player::NativeVideoPlayerController;
using kestrum::video_player::NativeVideoView;
using kestrum::video_player::VideoFit;
using kestrum::video_player::VideoPlayerConfig;
using kestrum::video_player::VideoPlayerPlatform;
using kestrum::video_player::VideoPlayerStateError;
using kestrum::video_player::VideoPlayerStateInitializing;
using kestrum::video_player::VideoPlayerStateReady;
using kestrum::video_player::testing_video::BarcodeVideoServer;
using kestrum::video_player::testing_video::shownFrameIndex;
using kestrum::video_player::testing_video::waitForShownFrame;

namespace {

// Opens the video and waits until the controller is ready.
void openVideoAndWait(NativeVideoPlayerController &controller, VideoPlayerConfig config)
{
    auto opening = controller.initialize(std::move(config));
    ASSERT_TRUE(testing_support::waitUntil([&] { return opening.isReady(); }, 15000));
    ASSERT_NE(controller.readyState(), nullptr);
}

} // namespace

TEST(NativeVideoPlayerController, AutoplayWithAStartOpensPausedAtTheStartThenPlays)
{
    KestrumVideoPlayer::ensureInitialized();
    BarcodeVideoServer videos;
    const QUrl url = videos.add("/twelve.y4m", {.frameCount = 300});
    NativeVideoPlayerController controller(kestrum::core::Clock::system());
    QList<int> shown;
    QList<bool> playingWhenShown;
    QObject::connect(&controller, &NativeVideoPlayerController::frameChanged, &controller, [&] {
        if (const auto index = shownFrameIndex(controller)) {
            shown.push_back(*index);
            playingWhenShown.push_back(controller.readyState() &&
                                       controller.readyState()->isPlaying);
        }
    });
    openVideoAndWait(controller, {.uri = url, .autoPlay = true, .startPosition = 5s});
    ASSERT_TRUE(testing_support::waitUntil([&] { return shown.size() > 3; }, 10000));
    EXPECT_EQ(shown.front(), 125) << "nothing before the start position is shown";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_TRUE(controller.readyState()->isPlaying);
    EXPECT_EQ(controller.readyState()->duration, 12s);
    EXPECT_EQ(controller.engineVolume(), 1.0);
    EXPECT_EQ(controller.engineRepeats(), false);
}

TEST(NativeVideoPlayerController, ClampsSpeedsAndSeeksToTheVideo)
{
    KestrumVideoPlayer::ensureInitialized();
    BarcodeVideoServer videos;
    const QUrl url = videos.add("/two.y4m", {.frameCount = 50});
    NativeVideoPlayerController controller(kestrum::core::Clock::system());
    openVideoAndWait(controller, {.uri = url});

    struct Case
    {
        double speed;
        double rate;
    };
    for (const Case c : {Case{8, 4.0}, Case{0.1, 0.25}, Case{1.5, 1.5}}) {
        controller.setPlaybackSpeed(c.speed);
        EXPECT_EQ(controller.engineRate(), c.rate) << c.speed;
    }

    controller.pause();
    controller.seekTo(20s);
    EXPECT_TRUE(waitForShownFrame(controller, 49)) << "a seek past the end lands on the last frame";
    // The engine presents nothing on paused seeks after reaching the end unless woken.
    controller.seekTo(400ms);
    EXPECT_TRUE(waitForShownFrame(controller, 10));
    controller.seekTo(1960ms);
    EXPECT_TRUE(waitForShownFrame(controller, 49));
    controller.seekTo(1960ms);
    controller.seekTo(-3s);
    EXPECT_TRUE(waitForShownFrame(controller, 0));
}

TEST(NativeVideoPlayerController, DisposingWhileOpeningSetsNothing)
{
    KestrumVideoPlayer::ensureInitialized();
    BarcodeVideoServer videos;
    const QUrl url = videos.add("/short.y4m", {.frameCount = 25});
    NativeVideoPlayerController controller(kestrum::core::Clock::system());
    // Disposed as soon as the engine knows the video, before the open has set anything.
    QPointer<QMediaPlayer> engine;
    QObject::connect(&controller, &NativeVideoPlayerController::changed, &controller, [&] {
        if (controller.readyState() && !controller.isDisposed()) {
            engine = controller.findChild<QMediaPlayer *>();
            controller.dispose();
        }
    });
    auto opening = controller.initialize({.uri = url,
                                          .autoPlay = true,
                                          .looping = true,
                                          .playbackSpeed = 2.0,
                                          .volume = 0.5,
                                          .startPosition = 1s});
    // The engine opens loopback files at once; it is released on the next turn of the loop.
    ASSERT_TRUE(controller.isDisposed());
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine->playbackRate(), 1.0);
    EXPECT_EQ(engine->loops(), 1);
    EXPECT_EQ(engine->position(), 0);
    EXPECT_NE(engine->playbackState(), QMediaPlayer::PlayingState);
    ASSERT_TRUE(testing_support::waitUntil([&] { return opening.isReady(); }, 15000));
    EXPECT_FALSE(controller.engineVolume());
    EXPECT_FALSE(controller.hasVideoOutput());
    const auto stateAtDispose = controller.state();
    testing_support::waitUntil([] { return false; }, 300);
    EXPECT_EQ(controller.state(), stateAtDispose);
    controller.play();
    controller.seekTo(1s);
}

TEST(NativeVideoPlayerController, ReportsOpeningFailuresWithoutTheAddressQuery)
{
    KestrumVideoPlayer::ensureInitialized();
    BarcodeVideoServer videos;
    QStringList logged;
    const auto previous =
        platform::setDebugPrintSink([&logged](const QString &line) { logged.push_back(line); });
    NativeVideoPlayerController controller(kestrum::core::Clock::system());
    QUrl url = videos.server().url(QStringLiteral("/missing.mp4?X-Signature=secret-token"));
    auto opening = controller.initialize({.uri = url});
    EXPECT_TRUE(testing_support::waitUntil([&] { return opening.isReady(); }, 15000));
    platform::setDebugPrintSink(previous);
    const auto *error = std::get_if<VideoPlayerStateError>(&controller.state());
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(error->message.contains(QStringLiteral("secret-token")));
    EXPECT_FALSE(logged.join('\n').contains(QStringLiteral("secret-token")));
}

TEST(VideoPlayerPlatform, IsFoundAboveTheContextOrNamesTheMissingSetUp)
{
    QObject root;
    QObject child(&root);
    try {
        (void)VideoPlayerPlatform::of(&child);
        FAIL() << "no platform was provided";
    } catch (const std::logic_error &error) {
        EXPECT_STREQ(
            error.what(),
            "VideoPlayerPlatform has not been initialized. Call VideoPlayerPlatform.instance "
            "= WebVideoPlayerPlatform() or similar.");
    }
    kestrum::video_player::NativeVideoPlayerPlatform platform(kestrum::core::Clock::system());
    VideoPlayerPlatform::provideTo(root, platform);
    EXPECT_EQ(&VideoPlayerPlatform::of(&child), &platform);
}

TEST(NativeVideoView, FitsTheSurfaceIntoItsSpace)
{
    struct Case
    {
        const char *name;
        VideoFit fit;
        QRectF rect;
    };
    const QSizeF space(400, 300);
    const double ratio = 16.0 / 9.0;
    const Case cases[] = {
        {"fill", VideoFit::fill, QRectF(0, 0, 400, 300)},
        {"contain", VideoFit::contain, QRectF(0, 37.5, 400, 225)},
        {"fit height", VideoFit::fitHeight,
         QRectF(-66.666666666666686, 0, 533.33333333333337, 300)},
        {"none", VideoFit::none, QRectF(168, 126, 64, 48)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF rect = NativeVideoView::surfaceRect(c.fit, space, ratio, QSizeF(64, 48));
        EXPECT_NEAR(rect.x(), c.rect.x(), 1e-6);
        EXPECT_NEAR(rect.y(), c.rect.y(), 1e-6);
        EXPECT_NEAR(rect.width(), c.rect.width(), 1e-6);
        EXPECT_NEAR(rect.height(), c.rect.height(), 1e-6);
    }
    EXPECT_DOUBLE_EQ(VideoPlayerStateReady{.size = QSizeF(1920, 1080)}.aspectRatio(), 16.0 / 9.0);
    EXPECT_DOUBLE_EQ(VideoPlayerStateReady{}.aspectRatio(), 1.7777777777777777);
}
