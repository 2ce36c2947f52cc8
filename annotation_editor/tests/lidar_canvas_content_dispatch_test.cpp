#include "annotation_editor/editor/widgets/canvas/editor_canvas_content.h"
#include "annotation_editor/editor/widgets/lidar_canvas_content_dispatcher.h"
#include "annotation_editor/tests/lidar_cuboid_test_support.h"
#include "annotation_editor/tests/lidar_polyline_test_support.h"
#include "annotation_editor/tests/lidar_screen_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace lidar_screen_test;
using annotation_editor::EditorCanvasContent;
using annotation_editor::FigureList;
using annotation_editor::LidarCanvasContentDispatcher;

FigurePtr cuboidTrack(const QString &uid, int id, float x = 0)
{
    annotation_editor::LidarCuboidTrack track;
    track.frames.push_back({cuboid_testing::frame(0), cuboid_testing::makeCuboid({id, x})});
    track.frames.push_back({cuboid_testing::frame(1), cuboid_testing::makeCuboid({id, x + 1})});
    return figure<CuboidTrackFigure>(uid, track);
}

EditorCanvasContent content(std::vector<FigurePtr> figures, FigurePtr active = {},
                            std::vector<FigurePtr> nonEditable = {})
{
    EditorCanvasContent value;
    value.figures = FigureList(std::move(figures));
    value.nonEditableFigures = FigureList(std::move(nonEditable));
    value.activeFigure = std::move(active);
    return value;
}

struct DispatchFixture : ::testing::Test
{
    RecordingSceneSink sink;
    LidarCanvasContentDispatcher dispatcher{sink};

    QStringList dispatchAndTakeCalls(const EditorCanvasContent &snapshot,
                                     std::optional<kestrum::common::LidarFrameKey> frame = {})
    {
        sink.calls.clear();
        dispatcher.dispatch(snapshot, frame);
        sink.calls.removeAll(QStringLiteral("handles"));
        return sink.calls;
    }
};

TEST_F(DispatchFixture, EmptyStartCallsNothingButHandlesAndUnchangedSnapshotsCallNothingAgain)
{
    dispatcher.dispatch(content({}), std::nullopt);
    EXPECT_EQ(sink.calls, QStringList{QStringLiteral("handles")});

    const auto a = cuboidTrack("a", 1);
    EXPECT_EQ(dispatchAndTakeCalls(content({a})), QStringList{QStringLiteral("cuboids")});
    EXPECT_EQ(dispatchAndTakeCalls(content({cuboidTrack("a", 1)})), QStringList{});
}

TEST_F(DispatchFixture, EditedCuboidStaysOutOfBatchesAndReturnsWhenTheEditEnds)
{
    const auto a = cuboidTrack("a", 1);
    const auto b = cuboidTrack("b", 2);
    dispatchAndTakeCalls(content({a, b}));
    ASSERT_EQ(sink.cuboids.at(cuboid_testing::frame(0)).size(), 2u);

    // Editing a: the edited call carries it and the batches lose it.
    EXPECT_EQ(dispatchAndTakeCalls(content({a, b}, a)),
              (QStringList{QStringLiteral("editedCuboid"), QStringLiteral("cuboids")}));
    ASSERT_EQ(sink.cuboids.at(cuboid_testing::frame(0)).size(), 1u);
    EXPECT_EQ(sink.cuboids.at(cuboid_testing::frame(0)).front().cuboid.trackingUid(),
              cuboid_testing::objectId(2));

    // The edit moves a: only the edited call.
    const auto movedA = cuboidTrack("a", 1, 5);
    EXPECT_EQ(dispatchAndTakeCalls(content({a, b}, movedA)),
              QStringList{QStringLiteral("editedCuboid")});

    // The edit ends: absent edited cuboid and a back in the batches, on the same dispatch.
    EXPECT_EQ(dispatchAndTakeCalls(content({movedA, b})),
              (QStringList{QStringLiteral("editedCuboid(none)"), QStringLiteral("cuboids")}));
    EXPECT_EQ(sink.cuboids.at(cuboid_testing::frame(0)).size(), 2u);
}

TEST_F(DispatchFixture, OnlyEditableCuboidsCanBePicked)
{
    dispatchAndTakeCalls(content({cuboidTrack("a", 1)}, {}, {cuboidTrack("n", 2)}));
    const auto &frameInfos = sink.cuboids.at(cuboid_testing::frame(1));
    ASSERT_EQ(frameInfos.size(), 2u);
    // Non-editable figures come first and carry no pick record.
    EXPECT_FALSE(frameInfos[0].raycastInfo.has_value());
    ASSERT_TRUE(frameInfos[1].raycastInfo.has_value());
    EXPECT_EQ(frameInfos[1].raycastInfo->frameKey, cuboid_testing::frame(1));
    EXPECT_EQ(frameInfos[1].raycastInfo->objectId, cuboid_testing::objectId(1));
}

TEST_F(DispatchFixture, FocusedPolylineLeavesTheNonSelectedListWhileEdited)
{
    const auto polyline =
        FigurePtr(lidar_polyline_test::makeFigure(lidar_polyline_test::makeSquare()));
    EXPECT_EQ(dispatchAndTakeCalls(content({polyline})), QStringList{QStringLiteral("polylines")});
    EXPECT_EQ(dispatchAndTakeCalls(content({polyline}, polyline)),
              (QStringList{QStringLiteral("focusedPolyline"), QStringLiteral("polylines")}));
    EXPECT_TRUE(sink.polylines.empty());
    EXPECT_EQ(dispatchAndTakeCalls(content({polyline})),
              (QStringList{QStringLiteral("focusedPolyline(none)"), QStringLiteral("polylines")}));
    ASSERT_EQ(sink.polylines.size(), 1u);
    EXPECT_TRUE(sink.polylines.front().isSelectableForEdition);
}

TEST_F(DispatchFixture, SecondSegmentationFigureStopsTheDispatchAfterEarlierCalls)
{
    const auto first = figure<SegmentationFigure>("s1");
    const auto second = figure<SegmentationFigure>("s2");
    sink.calls.clear();
    // The edited cuboid call comes before the editable figures are sorted.
    EXPECT_THROW(dispatcher.dispatch(content({first, second}, cuboidTrack("c", 3)), std::nullopt),
                 std::logic_error);
    EXPECT_EQ(sink.calls, QStringList{QStringLiteral("editedCuboid")});

    auto pending = content({figure<PendingEdgeFigure>("p1"), figure<PendingEdgeFigure>("p2")});
    EXPECT_THROW(dispatcher.dispatch(pending, std::nullopt), std::logic_error);
}

TEST_F(DispatchFixture, SegmentationLabelsGoOutOnEveryDispatchWithTheLaterFrameEntryWinning)
{
    auto segmentation = std::make_shared<SegmentationFigure>("s");
    const auto labelsOf = [](std::uint8_t label) {
        return std::make_shared<const kestrum::common::ListBasedSegmentationData>(
            std::make_shared<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{label}));
    };
    segmentation->entries = {{cuboid_testing::frame(0), labelsOf(1)},
                             {cuboid_testing::frame(0), labelsOf(7)}};
    // As the figure being edited it is sorted like a non-editable one.
    const auto snapshot = content({FigurePtr(segmentation)}, FigurePtr(segmentation));
    EXPECT_EQ(dispatchAndTakeCalls(snapshot), QStringList{QStringLiteral("labels")});
    ASSERT_EQ(sink.labels.size(), 1u);
    EXPECT_EQ(sink.labels.begin()->second.labelAt(0), 7);
    EXPECT_EQ(dispatchAndTakeCalls(snapshot), QStringList{QStringLiteral("labels")});
}

TEST_F(DispatchFixture, ReferenceObjectsFollowIdentifierAndVersion)
{
    const QUuid id = QUuid::createUuid();
    struct Step
    {
        const char *name;
        std::vector<FigurePtr> figures;
        bool expectCall;
        std::size_t expectedCount;
    };
    const std::vector<Step> steps = {
        {"first reference",
         {figure<CalibrationFigure>("c", std::vector{std::pair{id, 1}})},
         true,
         1},
        {"same id and version",
         {figure<CalibrationFigure>("c", std::vector{std::pair{id, 1}})},
         false,
         1},
        {"higher version",
         {figure<CalibrationFigure>("c", std::vector{std::pair{id, 2}})},
         true,
         1},
        {"calibration figure removed", {}, true, 0},
        {"still none", {}, false, 0},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        const auto calls = dispatchAndTakeCalls(content(step.figures));
        EXPECT_EQ(calls.contains(QStringLiteral("references")), step.expectCall);
        EXPECT_EQ(sink.references.size(), step.expectedCount);
    }
}

TEST_F(DispatchFixture, PlaneWithoutAPlaneIsShownOnceFitted)
{
    EXPECT_EQ(dispatchAndTakeCalls(content({figure<PlaneFigure>("p", false)})), QStringList{});
    EXPECT_EQ(dispatchAndTakeCalls(content({figure<PlaneFigure>("p", true)})),
              QStringList{QStringLiteral("planes")});
    ASSERT_EQ(sink.planes.size(), 1u);
    EXPECT_TRUE(sink.planes.front().second);
}

TEST_F(DispatchFixture, Polylines3dAndTheEditedOneWithItsActiveFrame)
{
    const auto track = figure<Polyline3dFigure>("t", 1);
    EXPECT_EQ(dispatchAndTakeCalls(content({track})), QStringList{QStringLiteral("polylines3d")});
    EXPECT_EQ(dispatchAndTakeCalls(content({track}, track), cuboid_testing::frame(2)),
              (QStringList{QStringLiteral("editedPolyline3d"), QStringLiteral("polylines3d")}));
    EXPECT_EQ(sink.editedPolyline3dFrame, cuboid_testing::frame(2));
    EXPECT_TRUE(sink.polylines3d.empty());
    // Only the active frame changes: the edited polyline is handed over again.
    EXPECT_EQ(dispatchAndTakeCalls(content({track}, track), cuboid_testing::frame(3)),
              QStringList{QStringLiteral("editedPolyline3d")});
}

TEST_F(DispatchFixture, WithoutPolyline3dManagerTracksAreIgnored)
{
    sink.withPolyline3d = false;
    const auto track = figure<Polyline3dFigure>("t", 1);
    EXPECT_EQ(dispatchAndTakeCalls(content({track}, track), cuboid_testing::frame(2)),
              QStringList{});
}

TEST_F(DispatchFixture, FailingHandlesAreReportedAndTheDispatchGoesOn)
{
    sink.failHandles = true;
    EXPECT_NO_THROW(dispatcher.dispatch(content({cuboidTrack("a", 1)}), std::nullopt));
    EXPECT_EQ(sink.calls, (QStringList{QStringLiteral("handles"), QStringLiteral("cuboids")}));
}

} // namespace

#include "annotation_editor/editor/widgets/lidar_editor_canvas_content_view.h"
#include "annotation_editor/tests/editor_test_support.h"

namespace {

// The segmentation tool's lasso state, drawing a stroke or not.
class LassoStrokeState final
    : public annotation_editor::ToolStateOf<LassoStrokeState,
                                            annotation_editor::FigureToolCubitState>,
      public annotation_editor::LidarSegmentationLassoEditingStateKind,
      public annotation_editor::LidarPointsSelectionFlowStateKind
{
public:
    explicit LassoStrokeState(bool drawing)
        : ToolStateOf(typeid(annotation_editor::test::FakeFigure), {}, {}, {}), drawing(drawing)
    {}
    [[nodiscard]] FigurePtr segmentationFigure() const override { return {}; }
    [[nodiscard]] std::optional<int> selectionCategory() const override { return 1; }
    [[nodiscard]] std::optional<int> selectionInstanceId() const override { return 1; }
    [[nodiscard]] bool isDrawingSelectionStroke() const override { return drawing; }
    bool drawing;

protected:
    [[nodiscard]] bool
    equalsOwnMembers(const annotation_editor::ToolCubitState &other) const override
    {
        return static_cast<const LassoStrokeState &>(other).drawing == drawing;
    }
};

TEST(LidarCameraRotation, OffOnlyWhileALassoStrokeAddsOrRemovesPoints)
{
    EXPECT_TRUE(
        annotation_editor::isLidarCameraRotationAllowed(annotation_editor::EditorCubitState{}));
    EXPECT_TRUE(
        annotation_editor::isLidarCameraRotationAllowed(stateWith<LassoStrokeState>(false)));
    EXPECT_FALSE(
        annotation_editor::isLidarCameraRotationAllowed(stateWith<LassoStrokeState>(true)));
    // A points-selection state that is not the segmentation lasso keeps rotation.
    EXPECT_TRUE(
        annotation_editor::isLidarCameraRotationAllowed(stateWith<CuboidToolState>(std::nullopt)));
}

class RecordingCanvasViewer final : public annotation_editor::LidarCanvasViewer
{
public:
    explicit RecordingCanvasViewer(QWidget *parent) : m_widget(new QWidget(parent)) {}
    QWidget *widget() override { return m_widget; }
    void setCameraControlEnabled(bool enabled) override { changes.push_back(enabled); }
    std::vector<bool> changes;

private:
    QWidget *m_widget;
};

TEST(LidarEditorCanvasContentView, ViewerGetsTheManagersInOrderAndCameraControlsFollowTheLasso)
{
    annotation_editor::test::EditorFixture fixture({});
    auto sink = std::make_shared<RecordingSceneSink>();
    RecordingCanvasViewer *viewer = nullptr;
    bool initialControls = false;
    annotation_editor::LidarEditorCanvasContentView::Setup setup;
    setup.editor = fixture.editor.get();
    setup.sceneSink = sink;
    setup.viewerFactory = [&](const std::vector<annotation_editor::ThreeMeshManager *> &,
                              bool enabled, annotation_editor::LidarCanvasSceneInitialized,
                              QWidget *parent) {
        initialControls = enabled;
        auto made = std::make_unique<RecordingCanvasViewer>(parent);
        viewer = made.get();
        return made;
    };
    annotation_editor::LidarEditorCanvasContentView view(std::move(setup));
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(initialControls);
    // The first dispatch runs at start.
    EXPECT_EQ(sink->calls, QStringList{"handles"});

    fixture.editor->onFigureCreateRequested(typeid(annotation_editor::test::FakeFigure));
    fixture.settle();
    fixture.tool->publish(
        annotation_editor::ToolStatePtr(std::make_shared<LassoStrokeState>(true)));
    fixture.settle();
    fixture.tool->publish(
        annotation_editor::ToolStatePtr(std::make_shared<LassoStrokeState>(false)));
    fixture.settle();
    EXPECT_EQ(viewer->changes, (std::vector<bool>{false, true}));
}

} // namespace
