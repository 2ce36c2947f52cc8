#include "kestrum_common/playback/dummy_media_source.h"
#include "kestrum_common/playback/playback_controller.h"
#include "kestrum_common/tests/playback_test_sources.h"

#include "kestrum_core/time/clock.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace std::chrono_literals;
using kestrum::common::BufferReadinessStatus;
using kestrum::common::DummyMediaSource;
using kestrum::common::MediaSourceStatusInitialized;
using kestrum::common::PlaybackController;
using kestrum::common::PlaybackDirection;
using kestrum::common::testing_playback::ScriptedMediaSource;

namespace {

// A clock on a manual time source, ticking every 10 ms so whole seconds fall on a tick.
struct ManualFrameClock
{
    explicit ManualFrameClock(bool looping = false) : controller(time, looping, 10ms) {}

    kestrum::core::ManualClock time;
    PlaybackController controller;
};

MediaSourceStatusInitialized framesLasting(qint64 frames, std::chrono::milliseconds duration)
{
    return {frames, duration};
}

} // namespace

TEST(PlaybackController, DerivesFrameDurationInWholeMilliseconds)
{
    struct Case
    {
        const char *name;
        qint64 frames;
        std::chrono::milliseconds duration;
        std::chrono::milliseconds frameDuration;
    };
    const Case cases[] = {
        {"100 frames in 4 s", 100, 4000ms, 40ms},
        {"3 frames in 100 ms", 3, 100ms, 33ms},
        {"one frame", 1, 40ms, 40ms},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ManualFrameClock clock;
        ScriptedMediaSource source(framesLasting(c.frames, c.duration));
        clock.controller.addMediaSource(source);
        EXPECT_TRUE(clock.controller.state().isPaused());
        EXPECT_EQ(clock.controller.state().frameDuration, c.frameDuration);
        EXPECT_EQ(clock.controller.state().totalFrames, c.frames);
    }
}

TEST(PlaybackController, AdvancesFromTheStartFrameByElapsedTimeAndSpeed)
{
    ManualFrameClock clock;
    ScriptedMediaSource source(framesLasting(100, 4000ms));
    clock.controller.addMediaSource(source);
    clock.controller.setFrame(10);
    clock.controller.setPlaybackSpeed(2.0);
    clock.controller.playContent();
    clock.time.advance(1000ms);
    EXPECT_EQ(clock.controller.state().currentFrameIndex, 60);
    EXPECT_TRUE(clock.controller.isPlaying());

    // 3 frames of 33 ms: 100 ms later the third frame after the start is shown.
    ManualFrameClock shortClock(true);
    ScriptedMediaSource shortSource(framesLasting(3, 100ms));
    shortClock.controller.addMediaSource(shortSource);
    shortClock.controller.playContent();
    shortClock.time.advance(90ms);
    EXPECT_EQ(shortClock.controller.state().currentFrameIndex, 2);
    shortClock.time.advance(10ms); // 100 / 33 = 3 frames: wraps to 0
    EXPECT_EQ(shortClock.controller.state().currentFrameIndex, 0);
}

TEST(PlaybackController, PlaysContentOfMoreThanAThousandFramesASecond)
{
    // Whole milliseconds give such frames a duration of zero; the period is kept in
    // microseconds instead of dividing by zero.
    ManualFrameClock clock;
    ScriptedMediaSource source(framesLasting(2000, 1000ms));
    clock.controller.addMediaSource(source);
    EXPECT_EQ(clock.controller.state().frameDuration, 0ms);
    clock.controller.playContent();
    clock.time.advance(100ms);
    EXPECT_EQ(clock.controller.state().currentFrameIndex, 200);
}

TEST(PlaybackController, StopsAtEitherEndAndRestartsFromTheOtherWithoutLooping)
{
    ManualFrameClock clock;
    ScriptedMediaSource source(framesLasting(10, 400ms));
    clock.controller.addMediaSource(source);
    clock.controller.playContent();
    clock.time.advance(1000ms);
    EXPECT_TRUE(clock.controller.state().isPaused());
    EXPECT_FALSE(clock.controller.state().isPausedForBuffering);
    EXPECT_EQ(clock.controller.state().currentFrameIndex, 9);
    EXPECT_FALSE(clock.controller.isTickerActive());

    clock.controller.playContent();
    EXPECT_EQ(clock.controller.state().currentFrameIndex, 0);
    clock.time.advance(80ms);
    EXPECT_EQ(clock.controller.state().currentFrameIndex, 2);

    // Reversing continues from the current frame.
    clock.controller.playContent(PlaybackDirection::backward);
    EXPECT_EQ(clock.controller.state().currentFrameIndex, 2);
    clock.time.advance(40ms);
    EXPECT_EQ(clock.controller.state().currentFrameIndex, 1);
    clock.time.advance(500ms);
    EXPECT_TRUE(clock.controller.state().isPaused());
    EXPECT_EQ(clock.controller.state().currentFrameIndex, 0);
    EXPECT_EQ(clock.controller.state().playbackDirection, PlaybackDirection::backward);

    clock.controller.playContent(PlaybackDirection::backward);
    EXPECT_EQ(clock.controller.state().currentFrameIndex, 9);
}

TEST(PlaybackController, WrapsAroundBothWaysWhenLooping)
{
    ManualFrameClock clock(true);
    ScriptedMediaSource source(framesLasting(10, 400ms));
    clock.controller.addMediaSource(source);
    clock.controller.setFrame(8);
    clock.controller.playContent();
    clock.time.advance(40ms);
    EXPECT_EQ(clock.controller.state().currentFrameIndex, 9);
    clock.time.advance(40ms);
    EXPECT_EQ(clock.controller.state().currentFrameIndex, 0);
    clock.time.advance(40ms);
    EXPECT_EQ(clock.controller.state().currentFrameIndex, 1);

    clock.controller.playContent(PlaybackDirection::backward);
    clock.time.advance(80ms);
    EXPECT_EQ(clock.controller.state().currentFrameIndex, 9);
    EXPECT_TRUE(clock.controller.isPlaying());
}

TEST(PlaybackController, SeekClampsToTheContent)
{
    struct Case
    {
        const char *name;
        std::chrono::microseconds position;
        qint64 frame;
    };
    const Case cases[] = {
        {"inside", 1'000'000us, 25},
        {"beyond the end", 10'000'000us, 99},
        {"negative", -5'000'000us, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ManualFrameClock clock;
        ScriptedMediaSource source(framesLasting(100, 4000ms));
        clock.controller.addMediaSource(source);
        clock.controller.seekTo(c.position);
        EXPECT_EQ(clock.controller.state().currentFrameIndex, c.frame);
    }
}

TEST(PlaybackController, IgnoresRequestsBeforeContentAndZeroFrameSources)
{
    ManualFrameClock clock;
    clock.controller.playContent();
    clock.controller.seekTo(1s);
    clock.controller.setFrame(3);
    EXPECT_FALSE(clock.controller.state().isContentInitialized());
    EXPECT_FALSE(clock.controller.currentPosition());

    // A source without frames gives nothing to divide a frame period by.
    ScriptedMediaSource empty(framesLasting(0, 0ms));
    clock.controller.addMediaSource(empty);
    EXPECT_FALSE(clock.controller.state().isContentInitialized());
    clock.controller.playContent();
    clock.time.advance(100ms);
    EXPECT_FALSE(clock.controller.isPlaying());

    empty.setStatus(framesLasting(5, 200ms));
    EXPECT_TRUE(clock.controller.state().isPaused());
    EXPECT_EQ(clock.controller.state().totalFrames, 5);
}

TEST(PlaybackController, IgnoresSpeedsThatAreNotFiniteOrPositive)
{
    ManualFrameClock clock;
    ScriptedMediaSource source(framesLasting(100, 4000ms));
    clock.controller.addMediaSource(source);
    for (const double speed : {0.0, -1.0, std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()})
        clock.controller.setPlaybackSpeed(speed);
    EXPECT_EQ(clock.controller.state().playbackSpeed, 1.0);
    clock.controller.playContent();
    clock.time.advance(400ms);
    EXPECT_EQ(clock.controller.state().currentFrameIndex, 10);
}

TEST(PlaybackController, RegistersASourceOnceAndTellsItOnlyFrameChanges)
{
    ManualFrameClock clock;
    ScriptedMediaSource source(framesLasting(100, 4000ms));
    QSignalSpy changes(&clock.controller, &PlaybackController::changed);
    clock.controller.addMediaSource(source);
    const auto toldAfterFirst = source.toldFrames;
    const auto changesAfterFirst = changes.count();
    clock.controller.addMediaSource(source);
    EXPECT_EQ(source.toldFrames, toldAfterFirst);
    EXPECT_EQ(changes.count(), changesAfterFirst);

    source.toldFrames.clear();
    clock.controller.setLooping(true);
    clock.controller.setPlaybackSpeed(1.5);
    EXPECT_TRUE(source.toldFrames.isEmpty());
    clock.controller.setFrame(4);
    clock.controller.playContent(PlaybackDirection::backward);
    clock.time.advance(40ms);
    const QList<QPair<qint64, PlaybackDirection>> expected{{4, PlaybackDirection::forward},
                                                           {3, PlaybackDirection::backward}};
    EXPECT_EQ(source.toldFrames, expected);
}

TEST(PlaybackController, PausesOnADryBufferAndResumesWhenEverySourceIsReady)
{
    ManualFrameClock clock;
    ScriptedMediaSource first(framesLasting(100, 4000ms));
    ScriptedMediaSource second(framesLasting(100, 4000ms));
    clock.controller.addMediaSource(first);
    clock.controller.addMediaSource(second);
    clock.controller.playContent(PlaybackDirection::backward);
    clock.time.advance(40ms);

    first.setReadiness(BufferReadinessStatus::empty);
    EXPECT_TRUE(clock.controller.state().isPaused());
    EXPECT_TRUE(clock.controller.state().isPausedForBuffering);
    second.setReadiness(BufferReadinessStatus::starving);
    first.setReadiness(BufferReadinessStatus::readyToPlay);
    EXPECT_FALSE(clock.controller.isPlaying()) << "the second source still starves";
    second.setReadiness(BufferReadinessStatus::readyToPlay);
    EXPECT_TRUE(clock.controller.isPlaying());
    EXPECT_EQ(clock.controller.state().playbackDirection, PlaybackDirection::backward);

    // A pause by the user is not undone by a ready buffer.
    clock.controller.pause();
    first.setReadiness(BufferReadinessStatus::empty);
    first.setReadiness(BufferReadinessStatus::readyToPlay);
    EXPECT_FALSE(clock.controller.isPlaying());
}

TEST(PlaybackController, SetFrameWhilePlayingWaitsForResumeTicker)
{
    ManualFrameClock clock;
    ScriptedMediaSource source(framesLasting(100, 4000ms));
    clock.controller.addMediaSource(source);
    clock.controller.playContent();
    clock.time.advance(80ms);
    clock.controller.setFrame(50);
    EXPECT_TRUE(clock.controller.isPlaying());
    clock.time.advance(200ms);
    EXPECT_EQ(clock.controller.state().currentFrameIndex, 50);
    clock.controller.resumeTicker();
    clock.time.advance(200ms);
    EXPECT_EQ(clock.controller.state().currentFrameIndex, 55);

    // A follower snap restarts a running ticker from the snapped frame.
    clock.controller.followerSnapToFrame(20);
    clock.time.advance(40ms);
    EXPECT_EQ(clock.controller.state().currentFrameIndex, 21);
    clock.controller.suspendTicker();
    clock.time.advance(200ms);
    EXPECT_EQ(clock.controller.state().currentFrameIndex, 21);
    EXPECT_TRUE(clock.controller.isPlaying());
}

TEST(PlaybackController, UsesTheLargestContentOfItsSources)
{
    ManualFrameClock clock;
    ScriptedMediaSource small(framesLasting(10, 400ms));
    auto large = DummyMediaSource::withDefaultNonVideoSourceFps(50);
    clock.controller.addMediaSource(small);
    clock.controller.setFrame(9);
    clock.controller.addMediaSource(*large);
    EXPECT_EQ(clock.controller.state().totalFrames, 50);
    EXPECT_EQ(clock.controller.state().totalDuration, 2000ms);
    EXPECT_EQ(clock.controller.currentPosition(), std::chrono::microseconds(360'000));

    // A source that shrinks pulls the current frame back inside.
    clock.controller.removeMediaSource(*large);
    small.setStatus(framesLasting(4, 160ms));
    EXPECT_EQ(clock.controller.state().currentFrameIndex, 3);
}

TEST(PlaybackController, KeepsToTheWallClockOverTenSecondsOfPlay)
{
    PlaybackController controller(kestrum::core::Clock::system());
    auto source = DummyMediaSource::withDefaultNonVideoSourceFps(1000); // 40 s of 40 ms frames
    controller.addMediaSource(*source);
    QElapsedTimer elapsed;
    controller.playContent();
    elapsed.start();
    QTest::qWait(10'000);
    // The frame shown is whole and the ticker runs every 16 ms, so the index may trail the
    // wall clock's frame by one, never more.
    const double expected = std::floor(double(elapsed.elapsed()) / 40.0);
    EXPECT_NEAR(double(controller.state().currentFrameIndex), expected, 1.0);
    EXPECT_TRUE(controller.isPlaying());
}
