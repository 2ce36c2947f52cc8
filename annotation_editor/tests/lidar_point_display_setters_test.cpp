#include "annotation_editor/editor/view/lidar_point_display_setters.h"
#include "annotation_editor/tests/lidar_cuboid_test_support.h"
#include "annotation_editor/tests/lidar_screen_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace lidar_screen_test;
using annotation_editor::EditorCubitState;
using annotation_editor::LidarHighlightedPointsConfigSetter;
using annotation_editor::LidarPointIndicesPerFrame;

class RecordingDisplaySink final : public annotation_editor::LidarPointDisplaySink
{
public:
    void setHighlightedPointsConfig(
        const std::optional<annotation_editor::HighlightedPointsConfig> &config) override
    {
        calls << (config ? QStringLiteral("highlight %1/%2")
                               .arg(config->categoryId)
                               .arg(config->instanceId)
                         : QStringLiteral("highlight none"));
    }
    void setSplitSelectedPoints(const std::optional<LidarPointIndicesPerFrame> &points) override
    {
        splitMarks = points;
        calls << (points ? QStringLiteral("split %1 frames").arg(points->size())
                         : QStringLiteral("split none"));
    }
    void setShowOnlyPointsConfig(
        const std::optional<annotation_editor::ShowOnlyPointsConfig> &config) override
    {
        calls << (config ? QStringLiteral("showOnly") : QStringLiteral("showOnly none"));
    }
    void hidePointsOutsideOfFigure(annotation_editor::FigurePointsFilterPtr filter) override
    {
        lastFilter = filter;
        calls << QStringLiteral("hideOutside");
    }
    void showPointsOutsideOfFigure() override { calls << QStringLiteral("showOutside"); }

    QStringList calls;
    std::optional<LidarPointIndicesPerFrame> splitMarks;
    annotation_editor::FigurePointsFilterPtr lastFilter;
};

// The lasso state: category, instance and the segmentation figure edited.
class LassoState final
    : public annotation_editor::ToolStateOf<LassoState, annotation_editor::FigureToolCubitState>,
      public annotation_editor::LidarSegmentationLassoEditingStateKind,
      public annotation_editor::LidarPointsSelectionFlowStateKind
{
public:
    LassoState(int category, int instance, FigurePtr figure, int step = 0)
        : ToolStateOf(typeid(SegmentationFigure), {}, {}, {}), category(category),
          instance(instance), figure(std::move(figure)), step(step)
    {}
    [[nodiscard]] FigurePtr segmentationFigure() const override { return figure; }
    [[nodiscard]] std::optional<int> selectionCategory() const override { return category; }
    [[nodiscard]] std::optional<int> selectionInstanceId() const override { return instance; }
    [[nodiscard]] bool isDrawingSelectionStroke() const override { return false; }
    int category;
    int instance;
    FigurePtr figure;
    int step;

protected:
    [[nodiscard]] bool
    equalsOwnMembers(const annotation_editor::ToolCubitState &other) const override
    {
        const auto &state = static_cast<const LassoState &>(other);
        return state.category == category && state.instance == instance && state.step == step;
    }
};

// A segmentation tool with a split selection (a tool class that only answers the split query).
class SplitTool final : public QObject,
                        public annotation_editor::LidarSegmentationSplitSelectionKind
{
public:
    [[nodiscard]] bool hasSplitSelection() const override { return selection.has_value(); }
    [[nodiscard]] std::optional<LidarPointIndicesPerFrame> splitSelectionIndices() const override
    {
        return selection;
    }
    std::optional<LidarPointIndicesPerFrame> selection;
};

FigurePtr segmentationWithInstances(std::vector<std::uint16_t> frame0,
                                    std::vector<std::uint16_t> frame1)
{
    auto figure = std::make_shared<SegmentationFigure>("seg");
    const auto entryOf = [](int frame, std::vector<std::uint16_t> ids) {
        auto labels = std::make_shared<std::vector<std::uint8_t>>(ids.size(), 3);
        return annotation_editor::LidarFrameSegmentationEntry{
            cuboid_testing::frame(frame),
            std::make_shared<const kestrum::common::ListBasedSegmentationData>(
                labels, std::make_shared<std::vector<std::uint16_t>>(std::move(ids)))};
    };
    figure->entries = {entryOf(0, std::move(frame0)), entryOf(1, std::move(frame1))};
    return FigurePtr(figure);
}

TEST(LidarShowOnlyPointsConfigSetter, FollowsTheSelectionResultObject)
{
    RecordingDisplaySink sink;
    auto indices = std::make_shared<const LidarPointIndicesPerFrame>();
    annotation_editor::LidarShowOnlyPointsConfigSetter setter(sink, {nullptr, std::nullopt});
    setter.onState({indices, std::nullopt});
    setter.onState({indices, std::nullopt});
    setter.onState({std::make_shared<const LidarPointIndicesPerFrame>(), std::nullopt});
    setter.onState({nullptr, std::nullopt});
    EXPECT_EQ(sink.calls, (QStringList{"showOnly none", "showOnly", "showOnly", "showOnly none"}));
}

TEST(LidarHighlightedPointsConfigSetter, HighlightFollowsCategoryAndInstance)
{
    RecordingDisplaySink sink;
    const auto figure = segmentationWithInstances({1}, {1});
    LidarHighlightedPointsConfigSetter setter(
        LidarHighlightedPointsConfigSetter::Variant::segmentation, sink, nullptr,
        EditorCubitState{});
    setter.onState(stateWith<LassoState>(3, 1, figure));
    setter.onState(stateWith<LassoState>(3, 1, figure, 1));
    setter.onState(stateWith<LassoState>(3, 2, figure));
    setter.onState(EditorCubitState{});
    EXPECT_EQ(sink.calls,
              (QStringList{"highlight none", "highlight 3/1", "highlight 3/2", "highlight none"}));
}

TEST(LidarHighlightedPointsConfigSetter, SplitMarksAreThePointsThatStayWithTheInstance)
{
    RecordingDisplaySink sink;
    SplitTool tool;
    // Frame 0: instance 5 at 0, 2, 3; frame 1: instance 5 at 1.
    const auto figure = segmentationWithInstances({5, 4, 5, 5}, {0, 5});
    LidarHighlightedPointsConfigSetter setter(
        LidarHighlightedPointsConfigSetter::Variant::segmentation, sink, [&tool] { return &tool; },
        EditorCubitState{});
    sink.calls.clear();

    // Split selection of point 2 (frame 0) and point 1 (frame 1, the whole instance there).
    tool.selection =
        LidarPointIndicesPerFrame{{cuboid_testing::frame(0), {2}}, {cuboid_testing::frame(1), {1}}};
    setter.onState(stateWith<LassoState>(3, 5, figure));
    ASSERT_TRUE(sink.splitMarks.has_value());
    EXPECT_EQ(*sink.splitMarks, (LidarPointIndicesPerFrame{{cuboid_testing::frame(0), {0, 3}}}));

    // Split selection while another tool state is active: nothing changes.
    sink.calls.clear();
    setter.onState(EditorCubitState{});
    EXPECT_EQ(sink.calls, QStringList{"highlight none"});

    // Leaving split mode clears the marks once.
    tool.selection.reset();
    setter.onState(stateWith<LassoState>(3, 5, figure, 1));
    setter.onState(stateWith<LassoState>(3, 5, figure, 2));
    EXPECT_EQ(sink.calls.count("split none"), 1);

    // A selection covering the whole instance: an empty map, and no later clearing.
    tool.selection = LidarPointIndicesPerFrame{{cuboid_testing::frame(0), {0, 2, 3}},
                                               {cuboid_testing::frame(1), {1}}};
    sink.calls.clear();
    setter.onState(stateWith<LassoState>(3, 5, figure, 3));
    tool.selection.reset();
    setter.onState(stateWith<LassoState>(3, 5, figure, 4));
    EXPECT_EQ(sink.calls, QStringList{"split 0 frames"});
}

TEST(ApplyLidarIsolateSelection, OffAlwaysShowsAndOnNeedsTheLassoFigure)
{
    RecordingDisplaySink sink;
    annotation_editor::applyLidarIsolateSelection(false, EditorCubitState{}, sink);
    annotation_editor::applyLidarIsolateSelection(true, EditorCubitState{}, sink);
    EXPECT_EQ(sink.calls, QStringList{"showOutside"});
    const auto figure = segmentationWithInstances({5, 4}, {5});
    annotation_editor::applyLidarIsolateSelection(true, stateWith<LassoState>(3, 5, figure), sink);
    ASSERT_EQ(sink.calls.size(), 2);
    ASSERT_TRUE(sink.lastFilter);
    EXPECT_EQ(sink.lastFilter->categoryId, 3);
    EXPECT_EQ(sink.lastFilter->instanceId, 5);
    ASSERT_EQ(sink.lastFilter->figureData.size(), 2u);
    EXPECT_EQ(sink.lastFilter->figureData[0].instanceIds, (std::vector<std::uint16_t>{5, 4}));
}

} // namespace

namespace {

// A points-selection state of another tool (the cuboid tool's point picking, say).
class FlowState final
    : public annotation_editor::ToolStateOf<FlowState, annotation_editor::FigureToolCubitState>,
      public annotation_editor::LidarPointsSelectionFlowStateKind
{
public:
    FlowState(int category, int instance)
        : ToolStateOf(typeid(CuboidTrackFigure), {}, {}, {}), category(category), instance(instance)
    {}
    [[nodiscard]] std::optional<int> selectionCategory() const override { return category; }
    [[nodiscard]] std::optional<int> selectionInstanceId() const override { return instance; }
    [[nodiscard]] bool isDrawingSelectionStroke() const override { return false; }
    int category;
    int instance;

protected:
    [[nodiscard]] bool
    equalsOwnMembers(const annotation_editor::ToolCubitState &other) const override
    {
        const auto &state = static_cast<const FlowState &>(other);
        return state.category == category && state.instance == instance;
    }
};

TEST(LidarHighlightedPointsConfigSetter,
     UniversalVariantReadsAnyPointsSelectionFlowAndSetsNoSplitMarks)
{
    RecordingDisplaySink sink;
    SplitTool tool;
    tool.selection = LidarPointIndicesPerFrame{{cuboid_testing::frame(0), {1}}};
    LidarHighlightedPointsConfigSetter setter(
        LidarHighlightedPointsConfigSetter::Variant::universal, sink, [&tool] { return &tool; },
        EditorCubitState{});
    setter.onState(stateWith<FlowState>(7, 2));
    setter.onState(stateWith<FlowState>(7, 3));
    // The segmentation screen's lasso state is also a points-selection flow state here.
    setter.onState(stateWith<LassoState>(4, 1, segmentationWithInstances({1}, {1})));
    EXPECT_EQ(sink.calls,
              (QStringList{"highlight none", "highlight 7/2", "highlight 7/3", "highlight 4/1"}));
}

} // namespace
