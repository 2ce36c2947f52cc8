#include "halvane/datasets/sequences/view/navigation/sequence_camera_frame_follower.h"
#include "halvane/datasets/sequences/view/navigation/sequence_frame_navigator.h"
#include "halvane/datasets/sequences/view/navigation/sequence_playback_wiring.h"
#include "halvane/datasets/sequences/cubit/sequence_playback_cubit.h"

#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/lidar/lidar_sequence.h>
#include <kestrum_common/playback/dummy_media_source.h>
#include <kestrum_common/playback/playback_controller.h>
#include <kestrum_common/utils/navigation_guards.h>
#include <kestrum_core/time/clock.h>

#include <QCoreApplication>
#include <QCoroTask>

#include <gtest/gtest.h>

namespace {

using halvane::sequences::SequenceCameraFrameFollower;
using halvane::sequences::SequenceFrameNavigator;
using kestrum::common::LidarFrame;
using kestrum::common::LidarFrameKey;
using kestrum::common::NavigationDecision;
using namespace std::chrono_literals;

LidarFrameKey navigationFrameKey(int index)
{
    return {QStringLiteral("n%1").arg(index), index};
}

LidarFrame navigationFrame(int index)
{
    auto frame = LidarFrame::withKey(navigationFrameKey(index));
    frame.sensor = kestrum::common::LidarSensor({double(index), 0, 0}, {double(index), 0, 0},
                                                Eigen::Quaterniond::Identity(),
                                                Eigen::Quaterniond::Identity());
    return frame;
}

std::shared_ptr<const kestrum::common::LidarSequence> navigationSequence(int count)
{
    std::vector<LidarFrame> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(navigationFrame(i));
    return std::make_shared<const kestrum::common::LidarSequence>(
        frames, kestrum::common::IndicesInclusiveRange{0, count - 1});
}

// Five loaded frames, the given one selected, guards that answer as `decision` says.
struct NavigationFixture
{
    explicit NavigationFixture(int selectedIndex = 0, int frameCount = 5)
        : sequence(navigationSequence(frameCount))
    {
        selection = std::make_unique<kestrum::common::FrameSelectionAndVisibilityControllerCubit>(
            std::vector<LidarFrameKey>{},
            kestrum::common::IndicesInclusiveRange{0, frameCount - 1});
        selection->onLoadedFramesChanged(sequence, std::nullopt);
        selection->goToFrameWithKey(navigationFrameKey(selectedIndex));
        guards.addGuard([this]() -> QCoro::Task<NavigationDecision> {
            ++guardAsked;
            co_return decision;
        });
        navigator = std::make_unique<SequenceFrameNavigator>(SequenceFrameNavigator::Inputs{
            *selection, guards, [this] { return loop; }, [this] { return allLoaded; },
            [this] { return playerSequence ? playerSequence : sequence; }});
    }

    [[nodiscard]] std::optional<int> selected() const
    {
        const auto &frame = selection->state().selectedFrameState.frame();
        return frame ? std::optional<int>(frame->frameKey.index) : std::nullopt;
    }

    std::shared_ptr<const kestrum::common::LidarSequence> sequence;
    std::shared_ptr<const kestrum::common::LidarSequence> playerSequence;
    std::unique_ptr<kestrum::common::FrameSelectionAndVisibilityControllerCubit> selection;
    kestrum::common::NavigationGuards guards;
    NavigationDecision decision = NavigationDecision::proceed;
    int guardAsked = 0;
    bool loop = true;
    std::optional<bool> allLoaded = true;
    std::unique_ptr<SequenceFrameNavigator> navigator;
};

TEST(SequenceFrameNavigator, StepsWrapAtBothEndsOnlyWithLooping)
{
    const struct
    {
        const char *name;
        int start;
        bool loop;
        bool forward;
        int expected;
    } cases[] = {
        {"next in the middle", 2, false, true, 3},
        {"previous in the middle", 2, false, false, 1},
        {"next at the last frame, looping", 4, true, true, 0},
        {"next at the last frame, not looping", 4, false, true, 4},
        {"previous at the first frame, looping", 0, true, false, 4},
        {"previous at the first frame, not looping", 0, false, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        NavigationFixture fixture(c.start);
        fixture.loop = c.loop;
        QCoro::waitFor(c.forward ? fixture.navigator->navigateToNextFrame()
                                 : fixture.navigator->navigateToPreviousFrame());
        EXPECT_EQ(fixture.selected(), c.expected);
    }
}

TEST(SequenceFrameNavigator, ABlockingGuardStopsEveryMove)
{
    NavigationFixture fixture(2);
    fixture.decision = NavigationDecision::block;
    kestrum::core::ManualClock clock;
    kestrum::common::PlaybackController player(clock);
    auto source = kestrum::common::DummyMediaSource::withDefaultNonVideoSourceFps(5);
    player.addMediaSource(*source);
    fixture.navigator->setFramesPlayer(&player);

    QCoro::waitFor(fixture.navigator->navigateToNextFrame());
    QCoro::waitFor(fixture.navigator->navigateToPreviousFrame());
    QCoro::waitFor(fixture.navigator->navigateToFrame(navigationFrameKey(4)));
    QCoro::waitFor(fixture.navigator->isolateFrame(navigationFrame(0)));
    QCoro::waitFor(
        fixture.navigator->startKeyHeldPlayback(kestrum::common::PlaybackDirection::forward));
    EXPECT_EQ(fixture.guardAsked, 5);
    EXPECT_EQ(fixture.selected(), 2);
    EXPECT_FALSE(fixture.navigator->isKeyHeldPlaybackActive());
    EXPECT_FALSE(player.isPlaying());

    fixture.decision = NavigationDecision::proceed;
    QCoro::waitFor(fixture.navigator->navigateToFrame(navigationFrameKey(4)));
    EXPECT_EQ(fixture.selected(), 4);
    QCoro::waitFor(fixture.navigator->isolateFrame(navigationFrame(1)));
    EXPECT_EQ(fixture.selected(), 1);
}

TEST(SequenceFrameNavigator, IsolatingTheSelectedFrameAsksNoGuard)
{
    NavigationFixture fixture(3);
    fixture.decision = NavigationDecision::block;
    QCoro::waitFor(fixture.navigator->isolateFrame(navigationFrame(3)));
    EXPECT_EQ(fixture.guardAsked, 0);
    EXPECT_EQ(fixture.selected(), 3);
}

TEST(SequenceFrameNavigator, KeyHeldPlaybackAppliesEachPlayerFrameOnceAndEndsPastTheLoadedFrames)
{
    NavigationFixture fixture(0);
    kestrum::core::ManualClock clock;
    kestrum::common::PlaybackController player(clock);
    auto source = kestrum::common::DummyMediaSource::withDefaultNonVideoSourceFps(5);
    player.addMediaSource(*source);
    fixture.navigator->setFramesPlayer(&player);

    // Only three of the player's five frames are in the loaded sequence.
    fixture.playerSequence = navigationSequence(3);
    std::vector<int> selections;
    QObject context;
    fixture.selection->listen(&context, [&selections](const auto &state) {
        if (const auto &frame = state.selectedFrameState.frame())
            selections.push_back(frame->frameKey.index);
    });

    QCoro::waitFor(
        fixture.navigator->startKeyHeldPlayback(kestrum::common::PlaybackDirection::forward));
    ASSERT_TRUE(fixture.navigator->isKeyHeldPlaybackActive());
    for (int step = 0; step < 20; ++step) {
        clock.advance(8ms);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(selections, (std::vector<int>{1, 2})) << "each index once, in order";
    EXPECT_FALSE(fixture.navigator->isKeyHeldPlaybackActive());
    EXPECT_FALSE(player.isPlaying()) << "ending pauses the player";
}

TEST(SequenceFrameNavigator, KeyHeldPlaybackWaitsForEveryFrame)
{
    NavigationFixture fixture(0);
    kestrum::core::ManualClock clock;
    kestrum::common::PlaybackController player(clock);
    auto source = kestrum::common::DummyMediaSource::withDefaultNonVideoSourceFps(5);
    player.addMediaSource(*source);
    fixture.navigator->setFramesPlayer(&player);
    fixture.allLoaded = false;
    QCoro::waitFor(
        fixture.navigator->startKeyHeldPlayback(kestrum::common::PlaybackDirection::forward));
    EXPECT_FALSE(fixture.navigator->isKeyHeldPlaybackActive());
    EXPECT_FALSE(player.isPlaying());

    fixture.allLoaded = true;
    QCoro::waitFor(
        fixture.navigator->startKeyHeldPlayback(kestrum::common::PlaybackDirection::forward));
    EXPECT_TRUE(player.isPlaying());
    fixture.navigator->stopKeyHeldPlayback();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(fixture.navigator->isKeyHeldPlaybackActive());
}

TEST(SequenceFrameNavigator, APausedPlayerFollowsTheSelection)
{
    NavigationFixture fixture(0);
    kestrum::core::ManualClock clock;
    kestrum::common::PlaybackController player(clock);
    auto source = kestrum::common::DummyMediaSource::withDefaultNonVideoSourceFps(5);
    player.addMediaSource(*source);
    fixture.navigator->setFramesPlayer(&player);

    fixture.selection->goToFrameWithKey(navigationFrameKey(3));
    QCoreApplication::processEvents();
    EXPECT_EQ(player.state().currentFrameIndex, 3);

    player.playContent(kestrum::common::PlaybackDirection::forward);
    const auto playing = player.state().currentFrameIndex;
    fixture.selection->goToFrameWithKey(navigationFrameKey(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(player.state().currentFrameIndex, playing) << "a playing player is not moved";
}

struct RecordingCamera final : halvane::sequences::SequenceCameraFollowTarget
{
    void followSensorChange(const kestrum::common::LidarSensor &previous,
                            const kestrum::common::LidarSensor &next) override
    {
        moves.push_back({previous.position.x(), next.position.x()});
    }
    std::vector<std::pair<double, double>> moves;
};

TEST(SequenceCameraFrameFollower, FollowsEgoOrTheSelectedCuboidOnlyWhileLocked)
{
    RecordingCamera camera;
    bool locked = false;
    std::optional<SequenceCameraFrameFollower::CuboidsByFrame> cuboids;
    std::vector<int> isolated;
    SequenceCameraFrameFollower follower(
        {[&] { return locked; }, [&]() { return cuboids ? &*cuboids : nullptr; },
         [&](const LidarFrame &frame) { isolated.push_back(int(frame.index)); },
         [&]() -> halvane::sequences::SequenceCameraFollowTarget * { return &camera; }},
        navigationFrame(0));

    follower.onSelectedFrameChanged(navigationFrame(1));
    EXPECT_TRUE(camera.moves.empty()) << "unlocked: the camera stays";

    locked = true;
    follower.onSelectedFrameChanged(navigationFrame(2));
    ASSERT_EQ(camera.moves.size(), 1u);
    EXPECT_EQ(camera.moves[0], (std::pair<double, double>{1, 2})) << "ego vehicle";

    const auto cuboidAt = [](double x) {
        kestrum::common::pointcloud::PointCloudCuboid::Fields fields;
        fields.px = x;
        return kestrum::common::pointcloud::PointCloudCuboid(fields);
    };
    cuboids = SequenceCameraFrameFollower::CuboidsByFrame{};
    cuboids->emplace(navigationFrameKey(2), cuboidAt(20));
    cuboids->emplace(navigationFrameKey(3), cuboidAt(30));
    follower.onSelectedFrameChanged(navigationFrame(3));
    ASSERT_EQ(camera.moves.size(), 2u);
    EXPECT_EQ(camera.moves[1], (std::pair<double, double>{20, 30})) << "the cuboid";

    follower.onSelectedFrameChanged(navigationFrame(4));
    EXPECT_EQ(camera.moves.size(), 2u) << "the cuboid is missing from the new frame";
    EXPECT_EQ(isolated, (std::vector<int>{1, 2, 3, 4}));
}

TEST(SequencePlaybackWiring, TimelinePlaybackMovesTheSelectionAndWraps)
{
    NavigationFixture fixture(3);
    kestrum::core::ManualClock clock;
    halvane::sequences::ClockSequencePlaybackTickerProvider tickers(clock);
    const auto playback = halvane::sequences::createSequencePlayback(*fixture.selection, tickers);
    playback->play();
    clock.advance(208ms);
    EXPECT_EQ(fixture.selected(), 4);
    clock.advance(208ms);
    EXPECT_EQ(fixture.selected(), 0) << "looping wraps to the first frame";
    playback->toggleLoop();
    fixture.selection->goToLastFrame();
    clock.advance(208ms);
    EXPECT_FALSE(playback->state().isPlaying) << "paused at the last frame";
    EXPECT_EQ(fixture.selected(), 4);
}

} // namespace
