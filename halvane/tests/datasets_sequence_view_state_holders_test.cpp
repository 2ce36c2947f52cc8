// The sequence page's small view-state holders: what each publishes, what it keeps quiet about,
// and the top-down view's delayed projection.

#include "halvane/datasets/sequences/cubit/sequence_top_down_view_controller.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"

#include "kestrum_core/time/clock.h"
#include "testing/test_helpers.h"

#include <QObject>

#include <gtest/gtest.h>

#include <vector>

namespace {

using annotation_editor::EgoVisualizationMode;
using halvane::sequences::CameraImagePanelVisibilityCubit;
using halvane::sequences::CarPathVisiblityCubit;
using halvane::sequences::CarPathVisiblityState;
using halvane::sequences::ChunkPointsVisualizationCubit;
using halvane::sequences::CuboidCameraFocusEnabledCubit;
using halvane::sequences::IndividualAnnotationsVisibilityCubit;
using halvane::sequences::RightPanelSelectedView;
using halvane::sequences::Top2DViewController;
using kestrum::common::LidarFrameKey;

// Collects every state a holder publishes.
template <typename Holder> auto publishedStatesOf(Holder &holder, QObject &context)
{
    using State = std::decay_t<decltype(holder.state())>;
    auto states = std::make_shared<std::vector<State>>();
    holder.listen(&context, [states](const State &state) { states->push_back(state); });
    return states;
}

TEST(SequenceViewStateHolders, CameraPanelDistanceAndOpacityAreClamped)
{
    struct Case
    {
        const char *name;
        double distance;
        double opacity;
        double expectedDistance;
        double expectedOpacity;
    };
    const Case cases[] = {
        {"below the range", 0.1, -1.0, 0.5, 0.0},
        {"above the range", 80.0, 1.5, 50.0, 1.0},
        {"inside the range", 12.5, 0.3, 12.5, 0.3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CameraImagePanelVisibilityCubit panels;
        panels.setDistance(c.distance);
        panels.setOpacity(c.opacity);
        EXPECT_DOUBLE_EQ(panels.state().distance, c.expectedDistance);
        EXPECT_DOUBLE_EQ(panels.state().opacity, c.expectedOpacity);
    }
}

TEST(SequenceViewStateHolders, EgoPathPublishesOnlyRealChanges)
{
    QObject context;
    CarPathVisiblityCubit carPath;
    const auto states = publishedStatesOf(carPath, context);

    carPath.setMode(EgoVisualizationMode::sphere);
    carPath.setCarModelAvailable(false);
    carPath.unsuppress();
    carPath.suppress();
    carPath.suppress();
    EXPECT_EQ(carPath.state().effectiveMode(), EgoVisualizationMode::hidden);
    carPath.setMode(EgoVisualizationMode::heading);
    EXPECT_EQ(carPath.state().effectiveMode(), EgoVisualizationMode::hidden);
    carPath.unsuppress();
    testing_support::processEvents();

    const std::vector<CarPathVisiblityState> expected = {
        {EgoVisualizationMode::sphere, false, true},
        {EgoVisualizationMode::heading, false, true},
        {EgoVisualizationMode::heading, false, false},
    };
    EXPECT_EQ(*states, expected);
    EXPECT_EQ(carPath.state().effectiveMode(), EgoVisualizationMode::heading);
}

TEST(SequenceViewStateHolders, EgoModeAtViewerStart)
{
    struct Case
    {
        const char *name;
        std::optional<QString> saved;
        bool carModelAvailable;
        EgoVisualizationMode expected;
    };
    const Case cases[] = {
        {"nothing saved, car model", std::nullopt, true, EgoVisualizationMode::model},
        {"nothing saved, no car model", std::nullopt, false, EgoVisualizationMode::sphere},
        {"unknown text", QStringLiteral("wheels"), true, EgoVisualizationMode::model},
        {"saved model without car model", QStringLiteral("model"), false,
         EgoVisualizationMode::sphere},
        {"saved hidden", QStringLiteral("hidden"), true, EgoVisualizationMode::hidden},
        {"saved heading", QStringLiteral("heading"), false, EgoVisualizationMode::heading},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(halvane::sequences::egoVisualizationModeAtStart(c.saved, c.carModelAvailable),
                  c.expected);
    }
}

TEST(SequenceViewStateHolders, HiddenCuboidsComeBeforeHiddenPolylines)
{
    const QUuid cuboidA = QUuid::createUuid();
    const QUuid cuboidB = QUuid::createUuid();
    const QUuid polyline = QUuid::createUuid();
    IndividualAnnotationsVisibilityCubit visibility;
    visibility.setHiddenPolylineUids({polyline});
    visibility.setHiddenCuboidUids({cuboidB, cuboidA, cuboidB});
    EXPECT_EQ(visibility.state().allHiddenTrackingUids(),
              (std::vector<QUuid>{cuboidB, cuboidA, polyline}));

    visibility.setHiddenCuboidUids({});
    EXPECT_TRUE(visibility.state().hiddenCuboidUids.empty());
    EXPECT_EQ(visibility.state().hiddenPolylineUids, std::vector<QUuid>{polyline});
}

TEST(SequenceViewStateHolders, ChunkModeNeedsThePointsOfEveryFrame)
{
    ChunkPointsVisualizationCubit chunk;
    EXPECT_FALSE(chunk.state().isChunkModeAvailable());
    const LidarFrameKey first{QStringLiteral("a"), 0};
    const LidarFrameKey second{QStringLiteral("b"), 1};
    chunk.setFrameKeys({first, second});
    chunk.setChunkPointIndicesPerFrame(first, {1, 2});
    EXPECT_FALSE(chunk.state().isChunkModeAvailable());
    chunk.setChunkPointIndicesPerFrame(second, {});
    EXPECT_TRUE(chunk.state().isChunkModeAvailable());
}

TEST(SequenceViewStateHolders, FocusSwitchResetsOnlyWhenOff)
{
    QObject context;
    CuboidCameraFocusEnabledCubit focus;
    const auto states = publishedStatesOf(focus, context);
    focus.resetToEnabled();
    focus.toggle();
    focus.resetToEnabled();
    testing_support::processEvents();
    ASSERT_EQ(states->size(), 2u);
    EXPECT_FALSE(states->at(0).enabled);
    EXPECT_TRUE(states->at(1).enabled);
}

TEST(SequenceViewStateHolders, RightPanelViewsFollowThePanelOrder)
{
    EXPECT_EQ(static_cast<int>(RightPanelSelectedView::sequenceDetails), 0);
    EXPECT_EQ(static_cast<int>(RightPanelSelectedView::metrics), 4);
    EXPECT_EQ(static_cast<int>(RightPanelSelectedView::calibration), 7);
    EXPECT_EQ(static_cast<int>(RightPanelSelectedView::practiceTaskFeedback), 10);
}

class TopDownViewTest : public ::testing::Test
{
protected:
    kestrum::core::ManualClock clock;
    int perspectiveSwitches = 0;
    int topDownSwitches = 0;
    Top2DViewController controller{clock, [this] { ++perspectiveSwitches; }};
    std::function<void()> topDown()
    {
        return [this] { ++topDownSwitches; };
    }
};

TEST_F(TopDownViewTest, EnablingBeforeTheSceneExistsMovesTheCameraOnce300msAfterItIsReady)
{
    controller.enableTop2DViewMode();
    EXPECT_TRUE(controller.state().enabled);
    EXPECT_EQ(topDownSwitches, 0);

    controller.onSceneInitialized(topDown());
    clock.advance(std::chrono::milliseconds(299));
    EXPECT_EQ(topDownSwitches, 0);
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(topDownSwitches, 1);
    clock.advance(std::chrono::milliseconds(1000));
    EXPECT_EQ(topDownSwitches, 1);
}

TEST_F(TopDownViewTest, ASceneReadyWhileTheViewIsOffChangesNothing)
{
    controller.onSceneInitialized(topDown());
    clock.advance(std::chrono::milliseconds(400));
    EXPECT_EQ(topDownSwitches, 0);
    EXPECT_FALSE(controller.state().enabled);

    controller.disableTop2DViewMode();
    EXPECT_EQ(perspectiveSwitches, 0);
    controller.enableTop2DViewMode();
    EXPECT_EQ(topDownSwitches, 1);
    controller.enableTop2DViewMode();
    EXPECT_EQ(topDownSwitches, 1);
    controller.disableTop2DViewMode();
    EXPECT_EQ(perspectiveSwitches, 1);
    EXPECT_FALSE(controller.state().enabled);
}

} // namespace
