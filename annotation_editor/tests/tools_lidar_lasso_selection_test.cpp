// Confirming a lidar lasso through the real points finder (fixed camera, synthetic frames),
// keeping only the active instance's points, and undoing and redoing lasso points.

#include "annotation_editor/editor_3d/screen_areas/point_in_screen_area_checker.h"
#include "annotation_editor/tests/lidar_visible_points_test_support.h"
#include "annotation_editor/tools/common/lidar_lasso_selection_processor.h"
#include "annotation_editor/tools/lidar_segmentation/add_points_to_selection_segmentation_tool_change.h"
#include "annotation_editor/tools/polygon/polygon_figure_with_mutable_list.h"
#include "editor_3d_test_cameras.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using annotation_editor::AddPointsToSelectionSegmentationToolChange;
using annotation_editor::FrameObjectInstanceSegmentationData;
using annotation_editor::LassoPointsScopeAllInSequence;
using annotation_editor::LassoPointsScopeFromActiveSegmentation;
using annotation_editor::LidarLassoSelectionProcessor;
using annotation_editor::LidarObjectInstanceSegmentationFigureData;
using annotation_editor::LidarPointsInSelectionFinder;
using annotation_editor::PolygonFigureWithMutableList;
using annotation_editor::SelectionResult;
using kestrum::common::LidarFrameKey;
using kestrum::common::Point2d;
using visible_points_testing::WalkScene;

// Labels of one frame: category and instance id per point.
FrameObjectInstanceSegmentationData lassoFrameLabels(int frameIndex,
                                                     std::vector<std::uint8_t> categories,
                                                     std::vector<std::uint16_t> instanceIds)
{
    return {WalkScene::key(frameIndex),
            kestrum::common::ListBasedSegmentationData(
                std::make_shared<std::vector<std::uint8_t>>(std::move(categories)),
                std::make_shared<std::vector<std::uint16_t>>(std::move(instanceIds)))};
}

// Two frames whose sensors sit at the origin; the fixed camera sees points within about
// +-0.9 m of the origin inside the centre lasso, and the point at (5, 5) outside it.
class LidarLassoSelection : public ::testing::Test
{
protected:
    LidarLassoSelection()
        : scene({{0, {0, 0, 0}, {{0, 0, 0}, {0.25f, 0.25f, 0}, {5, 5, 0}, {-0.25f, 0, 0.5f}}},
                 {1, {0, 0, 0}, {{0.5f, 0, 0}, {5, 5, 0}}}}),
          finder(std::nullopt, scene.manager.get(), scene.sequence, checker), processor(finder)
    {
        checker.setCamerasProvider(&cameras);
    }

    // Draws the lasso around the viewport's centre square 40..60.
    void drawCentreLasso()
    {
        processor.onPanStart({40, 40});
        processor.onPanUpdate({60, 40});
        processor.onPanUpdate({60, 60});
        processor.onPanUpdate({40, 60});
    }

    WalkScene scene;
    editor_3d_test::TestCamerasProvider cameras;
    annotation_editor::PointInScreenAreaChecker checker;
    LidarPointsInSelectionFinder finder;
    LidarLassoSelectionProcessor processor;
};

TEST_F(LidarLassoSelection, ConfirmingSelectsThePointsInsideAndEndsTheLasso)
{
    drawCentreLasso();
    const SelectionResult result =
        processor.onSelectionConfirmed(true, nullptr, LassoPointsScopeAllInSequence{});
    const std::map<LidarFrameKey, std::vector<int>> expected = {{WalkScene::key(0), {0, 1, 3}},
                                                                {WalkScene::key(1), {0}}};
    EXPECT_EQ(result.pointIndicesByFrame, expected);
    EXPECT_EQ(result.boundingBox, (kestrum::common::Box3{{-0.25, 0, 0}, {0.5, 0.25, 0.5}}));
    EXPECT_FALSE(processor.currentLasso());

    // The next pan start begins a new lasso.
    processor.onPanStart({1, 2});
    ASSERT_TRUE(processor.currentLasso());
    EXPECT_EQ(processor.currentLasso()->data().vertices().list(), (std::vector<Point2d>{{1, 2}}));
}

TEST_F(LidarLassoSelection, ThePointIndicesLimitTheSelection)
{
    drawCentreLasso();
    const annotation_editor::PointIndicesPerFrame indices = {{WalkScene::key(0), {1, 2}}};
    const SelectionResult result =
        processor.onSelectionConfirmed(true, &indices, LassoPointsScopeAllInSequence{}, false);
    const std::map<LidarFrameKey, std::vector<int>> expected = {{WalkScene::key(0), {1}}};
    EXPECT_EQ(result.pointIndicesByFrame, expected);
}

TEST_F(LidarLassoSelection, ConfirmingWithoutALassoSelectsNothing)
{
    const SelectionResult result =
        processor.onSelectionConfirmed(true, nullptr, LassoPointsScopeAllInSequence{});
    EXPECT_TRUE(result.pointIndicesByFrame.empty());
    EXPECT_EQ(result.boundingBox, SelectionResult::emptyBox());
    EXPECT_FALSE(processor.currentLasso());
}

TEST_F(LidarLassoSelection, TheActiveInstanceScopeKeepsOnlyThatInstancesPoints)
{
    const LidarObjectInstanceSegmentationFigureData labels({
        lassoFrameLabels(0, {10, 10, 10, 11}, {3, 4, 3, 3}),
        lassoFrameLabels(1, {10, 0}, {3, 0}),
    });
    drawCentreLasso();
    const SelectionResult result = processor.onSelectionConfirmed(
        true, nullptr, LassoPointsScopeFromActiveSegmentation{labels, 10, 3});
    // Frame 0: point 1 has another instance, point 3 another category.
    const std::map<LidarFrameKey, std::vector<int>> expected = {{WalkScene::key(0), {0}},
                                                                {WalkScene::key(1), {0}}};
    EXPECT_EQ(result.pointIndicesByFrame, expected);
    EXPECT_EQ(result.boundingBox, (kestrum::common::Box3{{-0.25, 0, 0}, {0.5, 0.25, 0.5}}))
        << "the box of the unfiltered selection";
    EXPECT_FALSE(processor.currentLasso());

    drawCentreLasso();
    const SelectionResult none = processor.onSelectionConfirmed(
        true, nullptr, LassoPointsScopeFromActiveSegmentation{labels, 10, 7});
    EXPECT_TRUE(none.pointIndicesByFrame.empty());
    EXPECT_EQ(none.boundingBox, SelectionResult::emptyBox());
    EXPECT_FALSE(processor.currentLasso());
}

TEST(LidarLassoFilterToActiveInstance, SkipsFramesWithoutLabelsAndIndicesOutsideTheArrays)
{
    SelectionResult result;
    result.pointIndicesByFrame = {{WalkScene::key(0), {4, 0, 2, 99, -1}},
                                  {WalkScene::key(1), {0}},
                                  {WalkScene::key(2), {0, 1}}};
    result.boundingBox = {{1, 2, 3}, {4, 5, 6}};
    const LidarObjectInstanceSegmentationFigureData labels({
        lassoFrameLabels(0, {5, 5, 5, 0, 5}, {2, 1, 2, 2, 2}),
        // Frame 1 has no labels; frame 2's instance array is shorter than its categories.
        lassoFrameLabels(2, {5, 5}, {2}),
    });
    const SelectionResult filtered = LidarLassoSelectionProcessor::filterToActiveInstance(
        result, LassoPointsScopeFromActiveSegmentation{labels, 5, 2});
    const std::map<LidarFrameKey, std::vector<int>> expected = {{WalkScene::key(0), {4, 0, 2}},
                                                                {WalkScene::key(2), {0}}};
    EXPECT_EQ(filtered.pointIndicesByFrame, expected);
    EXPECT_EQ(filtered.boundingBox, result.boundingBox);
}

TEST(AddPointsToSelectionSegmentationToolChange, UndoShortensTheLassoAndRedoGrowsItAgain)
{
    std::vector<Point2d> thirty;
    for (int i = 0; i < 30; ++i)
        thirty.push_back({static_cast<double>(i), 0});
    const std::vector<Point2d> twelve(thirty.begin() + 18, thirty.end());
    AddPointsToSelectionSegmentationToolChange change(twelve);
    EXPECT_TRUE(change.addsLassoPoints());

    struct Case
    {
        const char *name;
        std::size_t vertices;
        std::size_t left;
    };
    const Case cases[] = {{"12 of 30", 30, 18}, {"12 of 12", 12, 0}, {"more than there", 5, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto lasso = PolygonFigureWithMutableList::createLasso(
            std::vector<Point2d>(thirty.begin(), thirty.begin() + c.vertices));
        const auto undone = change.undo(lasso);
        ASSERT_TRUE(undone) << "the lasso stays, even without vertices";
        EXPECT_EQ(undone->uid(), lasso->uid());
        EXPECT_EQ(undone->data().vertices().size(), c.left);
        EXPECT_EQ(undone->data().vertices().version(), 1);
        EXPECT_FALSE(undone->equals(*lasso));
    }

    auto lasso = PolygonFigureWithMutableList::createLasso(thirty);
    lasso = change.undo(lasso);
    lasso = change.redo(lasso);
    EXPECT_EQ(lasso->data().vertices().list(), thirty);
    EXPECT_EQ(lasso->data().vertices().version(), 2);
}

TEST(AddPointsToSelectionSegmentationToolChange, WithoutALassoRedoStartsOneAndUndoKeepsNone)
{
    AddPointsToSelectionSegmentationToolChange change({{1, 1}, {9, 1}, {9, 9}});
    EXPECT_EQ(change.undo(nullptr), nullptr);
    const auto lasso = change.redo(nullptr);
    ASSERT_TRUE(lasso);
    EXPECT_EQ(lasso->data().vertices().list(), change.points());
    EXPECT_EQ(lasso->data().vertices().version(), 0);
    EXPECT_EQ(lasso->attributes(), annotation_editor::lassoFigureAttributes());
    EXPECT_NE(change.redo(nullptr)->uid(), lasso->uid()) << "every new lasso has its own uid";
}

// A pan and a tap recorded as lasso-points steps in the selection history; undo and redo go
// through the processor as the selection flow does it.
TEST(AddPointsToSelectionSegmentationToolChange, StepsOfAHistoryUndoAndRedoTheDrawnLasso)
{
    annotation_editor::LassoSelectionProcessor processor;
    annotation_editor::SegmentationChangesHistory history;
    std::vector<Point2d> pan = {processor.onPanStart({0, 0})};
    for (const Point2d position : {Point2d{10, 0}, Point2d{11, 1}, Point2d{10, 10}})
        if (const auto kept = processor.onPanUpdate(position))
            pan.push_back(*kept);
    history.changeAdded(std::make_shared<AddPointsToSelectionSegmentationToolChange>(pan));
    processor.createLassoOrAddPoint({0, 10});
    history.changeAdded(std::make_shared<AddPointsToSelectionSegmentationToolChange>(
        std::vector<Point2d>{{0, 10}}));

    const auto step = [&](const std::shared_ptr<annotation_editor::SegmentationToolChange> &change,
                          bool undo) {
        auto &lassoChange = dynamic_cast<AddPointsToSelectionSegmentationToolChange &>(*change);
        processor.replaceSelection(undo ? lassoChange.undo(processor.currentLasso())
                                        : lassoChange.redo(processor.currentLasso()));
    };
    const auto vertices = [&] { return processor.currentLasso()->data().vertices().list(); };

    step(history.undoRequested(), true);
    EXPECT_EQ(vertices(), (std::vector<Point2d>{{0, 0}, {10, 0}, {10, 10}}));
    step(history.undoRequested(), true);
    ASSERT_TRUE(processor.currentLasso());
    EXPECT_TRUE(vertices().empty());
    step(history.redoRequested(), false);
    step(history.redoRequested(), false);
    EXPECT_EQ(vertices(), (std::vector<Point2d>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));

    history.removeSelectionHistory();
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
}

} // namespace
