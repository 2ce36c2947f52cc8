#include "annotation_editor/editor/view/lidar_editor_screen_listeners.h"
#include "annotation_editor/tests/lidar_cuboid_test_support.h"
#include "annotation_editor/tests/lidar_polyline_test_support.h"
#include "annotation_editor/tests/lidar_screen_test_support.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

namespace {

using namespace lidar_screen_test;
using annotation_editor::EditorCubitState;
using annotation_editor::OrthographicCameraProjectionModeWithPoi;

EditorCubitState cuboidState(std::optional<int> x, bool editing = true, bool dragging = false)
{
    std::optional<kestrum::common::pointcloud::PointCloudCuboid> cuboid;
    if (x)
        cuboid = cuboid_testing::makeCuboid({1, static_cast<float>(*x)});
    return stateWith<CuboidToolState>(cuboid, editing, dragging);
}

TEST(LidarCuboidSideViewsListener, FollowsTheSelectionAndStaysStillDuringADrag)
{
    RecordingScreenPort port;
    QObject context;
    annotation_editor::LidarCuboidSideViewsListener listener(port);
    const auto square = lidar_polyline_test::makeSquare();
    struct Step
    {
        const char *name;
        EditorCubitState state;
        QStringList expected;
    };
    const std::vector<Step> steps = {
        {"cuboid selected", cuboidState(1), {"sideViews(on)"}},
        {"same cuboid again", cuboidState(1), {}},
        {"handle dragged", cuboidState(5, true, true), {}},
        {"drag ends at the final pose", cuboidState(5), {"sideViews(on)"}},
        {"polyline selected", stateWith<SelectedPolylineState>(square), {"sideViews(on)"}},
        {"same polyline: an equal cuboid", stateWith<SelectedPolylineState>(square), {}},
        {"nothing selected", EditorCubitState{}, {"sideViews(off)"}},
        {"another tool", stateWith<Polyline3dEditingState>(std::nullopt), {}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        port.calls.clear();
        listener.listen(context, step.state);
        EXPECT_EQ(port.calls, step.expected);
    }
}

TEST(LidarCuboidSideViewsListener, InitialUpdateRunsAfterTheCurrentTurn)
{
    RecordingScreenPort port;
    QObject context;
    annotation_editor::LidarCuboidSideViewsListener listener(port);
    listener.scheduleInitialUpdate(context, cuboidState(1));
    EXPECT_TRUE(port.calls.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(port.calls, QStringList{"sideViews(on)"});
}

TEST(LidarCuboidOrthographicProjectionListener, ReCentresOnNewPosesOnlyInThePoiView)
{
    RecordingScreenPort port;
    QObject context;
    annotation_editor::LidarCuboidOrthographicProjectionListener listener(port);
    port.viewerMode = OrthographicCameraProjectionModeWithPoi{};
    struct Step
    {
        const char *name;
        EditorCubitState state;
        bool expectChange;
    };
    const std::vector<Step> steps = {
        {"first state only remembered", cuboidState(1), false},
        {"same pose", cuboidState(1), false},
        {"new pose", cuboidState(2), true},
        {"drag in progress", cuboidState(7, true, true), false},
        {"drag ended", cuboidState(7), true},
        {"view-only state", cuboidState(9, false), false},
        {"no tool", EditorCubitState{}, false},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        port.calls.clear();
        listener.listen(context, step.state);
        EXPECT_EQ(port.calls.contains("changeProjection"), step.expectChange);
    }
    port.calls.clear();
    port.viewerMode = annotation_editor::PerspectiveCameraProjectionMode{};
    listener.listen(context, cuboidState(11));
    EXPECT_TRUE(port.calls.isEmpty());
}

TEST(LidarSwitchBackToPerspectiveListener, LeavingCuboidEditingSwitchesBackFromOrthographic)
{
    RecordingScreenPort port;
    QObject context;
    annotation_editor::LidarSwitchBackToPerspectiveListener listener(port, std::nullopt);
    const auto editing = cuboidState(1);
    const EditorCubitState idle;
    EXPECT_TRUE(listener.listenWhen(editing, idle));
    EXPECT_FALSE(listener.listenWhen(idle, editing));
    EXPECT_FALSE(listener.listenWhen(editing, cuboidState(2)));

    port.actionMode = annotation_editor::PerspectiveCameraProjectionMode{};
    listener.listen(context, idle);
    EXPECT_TRUE(port.calls.isEmpty());
    port.actionMode = OrthographicCameraProjectionModeWithPoi{};
    listener.listen(context, idle);
    EXPECT_EQ(port.calls, QStringList{"triggerProjection"});
}

TEST(LidarSelectedCuboidTrackListener, ReportsOnlyChangesOfTheObjectId)
{
    std::vector<std::optional<QUuid>> reported;
    QObject context;
    annotation_editor::LidarSelectedCuboidTrackListener listener(
        [&](const std::optional<QUuid> &id) { reported.push_back(id); });
    // The same track in another pose: no call.
    EXPECT_FALSE(listener.listenWhen(cuboidState(1), cuboidState(4)));
    EXPECT_TRUE(listener.listenWhen(cuboidState(1), EditorCubitState{}));
    listener.listen(context, EditorCubitState{});
    listener.listen(context, cuboidState(1));
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_FALSE(reported[0].has_value());
    EXPECT_EQ(reported[1], cuboid_testing::objectId(1));
}

TEST(LidarCrossFrameNoticeListener, ShowsEachNewNoticeOnce)
{
    RecordingScreenPort port;
    annotation_editor::LidarCrossFrameNoticeListener listener(port);
    const auto none = stateWith<Polyline3dEditingState>(std::nullopt);
    const auto moved = stateWith<Polyline3dEditingState>(QStringLiteral("Moved on 3 frames"), 1);
    const auto movedAgain =
        stateWith<Polyline3dEditingState>(QStringLiteral("Moved on 3 frames"), 2);
    EXPECT_TRUE(listener.listenWhen(none, moved));
    EXPECT_FALSE(listener.listenWhen(moved, movedAgain));
    EXPECT_FALSE(listener.listenWhen(moved, none));
}

TEST(LidarCalibrationChangesListener, PushesOnVersionChangesAndFallsBackToTheFigure)
{
    RecordingScreenPort port;
    QObject context;
    annotation_editor::LidarCalibrationChangesListener listener(port, {});
    struct CalibrationFigureWithData final
        : public Figure,
          public annotation_editor::LidarCalibrationDataFigureKind
    {
        using Figure::Figure;
        [[nodiscard]] std::optional<annotation_editor::LidarToLidarCalibrationByFrame>
        calibration() const override
        {
            annotation_editor::LidarToLidarCalibrationByFrame data;
            data[0].positionDelta.x() = 42;
            return data;
        }
    };
    auto deactivated = EditorCubitState{};
    deactivated.figures = annotation_editor::FigureList(
        {FigurePtr(std::make_shared<CalibrationFigureWithData>("calibration"))});
    struct Step
    {
        const char *name;
        EditorCubitState state;
        std::optional<double> expectedX;
    };
    const std::vector<Step> steps = {
        {"first version", stateWith<CalibrationToolState>(1, 1.0), 1.0},
        {"edit without a new version", stateWith<CalibrationToolState>(1, 2.0), std::nullopt},
        {"new version", stateWith<CalibrationToolState>(2, 3.0), 3.0},
        {"tool deactivated: the figure's calibration", deactivated, 42.0},
        {"still deactivated", deactivated, std::nullopt},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        port.calls.clear();
        listener.listen(context, step.state);
        EXPECT_EQ(port.calls.contains("calibration"), step.expectedX.has_value());
        if (step.expectedX) {
            ASSERT_TRUE(port.appliedCalibration.has_value());
            EXPECT_EQ(port.appliedCalibration->at(0).positionDelta.x(), *step.expectedX);
        }
    }
}

} // namespace
