#include "kestrum_common/playback/dummy_media_source.h"
#include "kestrum_common/playback/playback_controller.h"
#include "kestrum_common/playback/sync_playback_cubit.h"
#include "kestrum_common/tests/playback_fake_controller.h"

#include "kestrum_core/time/clock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace std::chrono_literals;
using kestrum::common::DummyMediaSource;
using kestrum::common::PlaybackController;
using kestrum::common::SyncPlaybackCubit;
using kestrum::common::testing_playback::FakeVideoController;

namespace {

struct SyncGroup
{
    kestrum::core::ManualClock time;
    SyncPlaybackCubit group{time};

    void advance(std::chrono::milliseconds by)
    {
        time.advance(by);
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST(SyncPlaybackCubit, APauseWithinTheSettlingDelayStartsNothing)
{
    SyncGroup sync;
    FakeVideoController video(10s);
    sync.group.registerVideoPlayerController(video);
    sync.group.playRequested();
    sync.advance(300ms);
    sync.group.pauseRequested();
    sync.advance(1000ms);
    EXPECT_EQ(video.playCalls, 0);
    EXPECT_FALSE(sync.group.state().isPlaying());
    EXPECT_EQ(sync.group.isPlayRequested(), false);

    sync.group.playRequested();
    sync.advance(499ms);
    EXPECT_EQ(video.playCalls, 0);
    sync.advance(1ms);
    EXPECT_EQ(video.playCalls, 1);
    EXPECT_TRUE(sync.group.state().isPlaying());
}

TEST(SyncPlaybackCubit, TheLongestVideoLeadsAndTheFrameClockSnapsToIt)
{
    SyncGroup sync;
    PlaybackController clock(sync.time, false, 10ms);
    auto frames = DummyMediaSource::withDefaultNonVideoSourceFps(300); // 12 s at 25 fps
    clock.addMediaSource(*frames);
    FakeVideoController shortVideo(10s);
    FakeVideoController longVideo(12s);
    sync.group.registerVideoPlayerController(clock);
    sync.group.registerVideoPlayerController(shortVideo);
    sync.group.registerVideoPlayerController(longVideo);
    EXPECT_EQ(sync.group.state().duration, 12s) << "the clock reported first";

    sync.group.playRequested();
    sync.advance(500ms);
    ASSERT_TRUE(clock.isPlaying());
    longVideo.advanceTo(6s);
    EXPECT_EQ(clock.state().currentFrameIndex, 150);
    shortVideo.advanceTo(2s); // a follower does not move the clock
    EXPECT_EQ(clock.state().currentFrameIndex, 150);

    // The leader buffering holds the clock's ticker; the end of buffering releases it.
    longVideo.setBuffering(true);
    EXPECT_FALSE(clock.isTickerActive());
    sync.advance(400ms);
    EXPECT_EQ(clock.state().currentFrameIndex, 150);
    longVideo.setBuffering(false);
    EXPECT_TRUE(clock.isTickerActive());
    sync.advance(40ms);
    EXPECT_EQ(clock.state().currentFrameIndex, 151);

    // The leader stopping suspends the clock's ticker too.
    longVideo.setPlaying(false);
    EXPECT_FALSE(clock.isTickerActive());
}

TEST(SyncPlaybackCubit, PlaysBackwardByATimerOfOneFramePeriod)
{
    struct Case
    {
        const char *name;
        double speed;
        std::chrono::milliseconds interval;
        std::chrono::microseconds stepBack;
    };
    const Case cases[] = {
        {"speed 1", 1.0, 33ms, 33ms},
        {"speed 4 clamps the tick", 4.0, 16ms, 134ms},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SyncGroup sync;
        FakeVideoController video(10s); // 299 frames at 29.97 fps
        sync.group.registerVideoPlayerController(video);
        sync.group.changePlaybackSpeed(c.speed);
        sync.group.seekToPosition(5s);
        sync.advance(100ms);
        sync.group.playBackwardRequested();
        EXPECT_TRUE(sync.group.state().isPlayingBackward);
        EXPECT_EQ(sync.group.backwardTickInterval(), c.interval);
        video.seeks.clear();
        sync.advance(c.interval);
        ASSERT_EQ(video.seeks.size(), 1);
        EXPECT_EQ(video.seeks.front(), 5s - c.stepBack);
    }
}

TEST(SyncPlaybackCubit, BackwardPlayStopsAtZeroOrWrapsWhenLooping)
{
    SyncGroup sync;
    FakeVideoController video(1s);
    sync.group.registerVideoPlayerController(video);
    sync.group.toggleLooping();
    ASSERT_FALSE(sync.group.state().isLooping);
    sync.group.seekToPosition(100ms);
    sync.group.playBackwardRequested();
    sync.advance(500ms);
    EXPECT_FALSE(sync.group.state().isPlayingBackward);
    EXPECT_EQ(video.seeks.back(), 0us);

    sync.group.toggleLooping();
    sync.group.seekToPosition(30ms);
    sync.group.playBackwardRequested();
    sync.advance(sync.group.backwardTickInterval().value());
    EXPECT_TRUE(sync.group.state().isPlayingBackward);
    EXPECT_EQ(video.seeks.back(), 1s);
}

TEST(SyncPlaybackCubit, StepsPauseFirstAndSeekProgressClamps)
{
    SyncGroup sync;
    PlaybackController clock(sync.time, false, 10ms);
    auto frames = DummyMediaSource::withDefaultNonVideoSourceFps(100); // 4 s, 40 ms frames
    clock.addMediaSource(*frames);
    sync.group.registerVideoPlayerController(clock);
    sync.group.playRequested();
    sync.advance(500ms);
    sync.advance(400ms);
    ASSERT_TRUE(sync.group.state().isPlaying());
    const qint64 frameBefore = clock.state().currentFrameIndex;

    sync.group.stepFrame(1);
    EXPECT_FALSE(sync.group.state().isPlaying());
    EXPECT_EQ(clock.state().currentFrameIndex, frameBefore + 1);
    EXPECT_EQ(sync.group.sharedPosition(), std::chrono::milliseconds(40 * (frameBefore + 1)));

    sync.group.seekToProgress(1.5);
    EXPECT_EQ(sync.group.sharedPosition(), 4s);
    sync.group.seekToProgress(-1);
    EXPECT_EQ(sync.group.sharedPosition(), 0s);
}

TEST(SyncPlaybackCubit, VideosSeekAfterTheFrameClockAndOnlyToTheLastPosition)
{
    SyncGroup sync;
    PlaybackController clock(sync.time, false, 10ms);
    auto frames = DummyMediaSource::withDefaultNonVideoSourceFps(250);
    clock.addMediaSource(*frames);
    FakeVideoController video(10s);
    sync.group.registerVideoPlayerController(clock);
    sync.group.registerVideoPlayerController(video);
    sync.group.seekToProgress(0.2);
    sync.group.seekToProgress(0.5);
    EXPECT_EQ(clock.state().currentFrameIndex, 125);
    EXPECT_TRUE(video.seeks.isEmpty());
    sync.advance(50ms);
    EXPECT_EQ(video.seeks, QList<std::chrono::microseconds>{5s});
}

TEST(SyncPlaybackCubit, ALateVideoStartsAtTheLeadersPosition)
{
    SyncGroup sync;
    FakeVideoController leader(12s);
    sync.group.registerVideoPlayerController(leader);
    sync.group.playRequested();
    sync.advance(500ms);
    leader.advanceTo(3s);

    FakeVideoController late(10s);
    sync.group.registerVideoPlayerController(late);
    EXPECT_EQ(late.playCalls, 1);
    EXPECT_EQ(late.seeks, QList<std::chrono::microseconds>{3s});
    EXPECT_EQ(late.loopingSet, QList<bool>{false});
    EXPECT_EQ(late.speedsSet, QList<double>{1.0});
}

TEST(SyncPlaybackCubit, KeysStatusesByRegistrationAndRestartsWhenEveryPlayerEnded)
{
    SyncGroup sync;
    auto first = std::make_unique<FakeVideoController>(2s);
    sync.group.registerVideoPlayerController(*first);
    sync.group.unregisterVideoPlayerController(*first);
    first.reset();
    // One destroyed while registered and playing leaves no status that keeps the group playing.
    {
        FakeVideoController gone(2s);
        sync.group.registerVideoPlayerController(gone);
        gone.setPlaying(true);
        EXPECT_TRUE(sync.group.state().isPlaying());
    }
    EXPECT_FALSE(sync.group.state().isPlaying());
    EXPECT_TRUE(sync.group.state().controllerStatuses.empty());
    // A new object may reuse the address of the old one; it still gets a fresh status.
    auto second = std::make_unique<FakeVideoController>(2s);
    FakeVideoController other(2s);
    sync.group.registerVideoPlayerController(*second);
    sync.group.registerVideoPlayerController(other);
    sync.group.playRequested();
    sync.advance(500ms);
    EXPECT_EQ(sync.group.state().controllerStatuses.size(), 2u);

    // Both players end: the looping group starts again on the next turn.
    second->setPlaying(false);
    EXPECT_TRUE(sync.group.state().isPlaying());
    other.setPlaying(false);
    EXPECT_FALSE(sync.group.state().isPlaying());
    sync.advance(0ms);
    sync.advance(500ms);
    EXPECT_EQ(other.playCalls, 2);
    EXPECT_TRUE(sync.group.state().isPlaying());
}
