#include "kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h"
#include "platform/console/console_print.h"
#include "testing/test_helpers.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace kestrum::common;

namespace {

LidarFrameKey selectionKeyAt(int index)
{
    return {QStringLiteral("frame-%1").arg(index), index};
}

std::shared_ptr<const LidarSequence> sequenceOf(const std::vector<int> &indices)
{
    std::vector<LidarFrame> frames;
    for (const int index : indices)
        frames.push_back(LidarFrame::withKey(selectionKeyAt(index)));
    return std::make_shared<const LidarSequence>(std::move(frames));
}

// A controller over sequence indices 0..11 whose given frames are loaded.
class FrameSelection : public ::testing::Test
{
protected:
    void load(const std::vector<int> &indices, std::optional<LidarFrameKey> selected = std::nullopt)
    {
        controller.onLoadedFramesChanged(sequenceOf(indices), selected);
    }

    [[nodiscard]] std::vector<int> visible() const
    {
        return controller.state().frameVisibilityState.list().sequenceIndicesWhere(
            [](FrameVisibility v) { return v == FrameVisibility::visible; });
    }
    [[nodiscard]] std::vector<int> notLoaded() const
    {
        return controller.state().frameVisibilityState.list().sequenceIndicesWhere(
            [](FrameVisibility v) { return v == FrameVisibility::frameNotLoaded; });
    }
    [[nodiscard]] std::optional<int> timelineIndex() const
    {
        return controller.state().selectedFrameState.currentFrameIndexInTimeline();
    }
    // Counts the states published from now on.
    int countPublished(const std::function<void()> &action)
    {
        int published = 0;
        QObject context;
        controller.listen(&context, [&](const auto &) { ++published; });
        action();
        testing_support::processEvents();
        return published;
    }

    FrameSelectionAndVisibilityControllerCubit controller{{}, IndicesInclusiveRange{0, 11}};
};

} // namespace

TEST_F(FrameSelection, StartsWithInitialKeysVisibleAndNothingSelected)
{
    FrameSelectionAndVisibilityControllerCubit initial({selectionKeyAt(2), selectionKeyAt(4)},
                                                       IndicesInclusiveRange{0, 5});
    const auto &state = initial.state();
    EXPECT_EQ(state.frameVisibilityState.visibleFramesCount(), 2);
    EXPECT_FALSE(state.frameVisibilityState.hasHiddenFrames());
    EXPECT_FALSE(state.selectedFrameState.frame());
    EXPECT_FALSE(state.selectedFrameState.currentFrameIndexInTimeline());
    EXPECT_TRUE(std::holds_alternative<ResetOthersFramesNavigationStrategy>(state.strategy));
    EXPECT_FALSE(state.isMapMode);
}

TEST_F(FrameSelection, NavigationStopsAtTheEndsAndIgnoresRepeats)
{
    load({1, 2, 3, 4});
    EXPECT_EQ(countPublished([&] {
                  controller.goToNextFrame();
                  controller.goToPreviousFrame();
              }),
              0);
    controller.goToLastFrame();
    EXPECT_EQ(timelineIndex(), 3);
    EXPECT_TRUE(controller.state().selectedFrameState.isLastFrame());
    EXPECT_EQ(countPublished([&] {
                  controller.goToNextFrame();
                  controller.goToFrameAtTimelineIndex(3);
                  controller.goToFrame(LidarFrame::withKey(LidarFrameKey{"another object", 4}));
                  controller.goToFrameWithIndexInSequence(9);
                  controller.goToFrameAtTimelineIndex(4);
              }),
              0);
    controller.goToFirstFrame();
    EXPECT_TRUE(controller.state().selectedFrameState.isFirstFrame());
    EXPECT_EQ(countPublished([&] { controller.goToPreviousFrame(); }), 0);
    controller.goToFrameWithKey(LidarFrameKey{"key text is not compared", 3});
    EXPECT_EQ(controller.state().selectedFrameState.frame()->frameKey, selectionKeyAt(3));
    EXPECT_EQ(timelineIndex(), 2);
    controller.clear();
    EXPECT_FALSE(controller.state().selectedFrameState.frame());
    EXPECT_FALSE(timelineIndex());
}

TEST_F(FrameSelection, ResetOthersShowsOnlyTheSelectedFrame)
{
    load({0, 1, 2, 3, 4, 5, 6, 7});
    controller.showFrame(selectionKeyAt(3));
    controller.showFrame(selectionKeyAt(7));
    controller.goToFrame(LidarFrame::withKey(selectionKeyAt(5)));
    EXPECT_EQ(visible(), std::vector<int>{5});
    EXPECT_EQ(notLoaded(), (std::vector<int>{8, 9, 10, 11}));
    EXPECT_EQ(controller.state().frameVisibilityState.visibleFramesCount(), 1);
    EXPECT_TRUE(controller.state().frameVisibilityState.hasHiddenFrames());
}

TEST_F(FrameSelection, RelativeLockKeepsOffsetsAroundTheSelection)
{
    // Timeline indices 4, 5 and 6 are sequence indices 5, 6 and 7 (index 0 not loaded).
    load({1, 2, 3, 4, 5, 6, 7, 8, 9});
    controller.goToFrameAtTimelineIndex(5);
    controller.showFrame(selectionKeyAt(5));
    controller.showFrame(selectionKeyAt(7));
    controller.setStrategy(FrameNavigationStrategyType::relative);
    EXPECT_EQ(std::get<RelativeLockFramesNavigationStrategy>(controller.state().strategy)
                  .visibleFramesTimelineOffsets,
              (std::vector<int>{-1, 0, 1}));
    controller.goToNextFrame();
    EXPECT_EQ(visible(), (std::vector<int>{6, 7, 8}));
    // Navigation keeps the offsets.
    EXPECT_EQ(std::get<RelativeLockFramesNavigationStrategy>(controller.state().strategy)
                  .visibleFramesTimelineOffsets,
              (std::vector<int>{-1, 0, 1}));
}

TEST_F(FrameSelection, RelativeLockWithoutSelectionHasNoOffsets)
{
    load({0, 1, 2, 3});
    controller.setStrategy(FrameNavigationStrategyType::relative);
    EXPECT_TRUE(std::get<RelativeLockFramesNavigationStrategy>(controller.state().strategy)
                    .visibleFramesTimelineOffsets.empty());
    controller.goToFrameAtTimelineIndex(2);
    EXPECT_EQ(visible(), std::vector<int>{2});
}

TEST_F(FrameSelection, AbsoluteLockKeepsSequenceIndices)
{
    load({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    controller.goToFrameWithIndexInSequence(5);
    controller.showFrame(selectionKeyAt(2));
    controller.showFrame(selectionKeyAt(9));
    controller.setStrategy(FrameNavigationStrategyType::absolute);
    EXPECT_EQ(std::get<AbsoluteLockFramesNavigationStrategy>(controller.state().strategy)
                  .visibleFramesSequenceIndices,
              (std::vector<int>{2, 9}));
    controller.goToFrameWithIndexInSequence(7);
    EXPECT_EQ(visible(), (std::vector<int>{2, 7, 9}));
}

TEST_F(FrameSelection, MapModeShowsAllAndFreezesVisibilityUntilTurnedOff)
{
    load({0, 1, 2, 3, 4, 5});
    controller.goToFrameAtTimelineIndex(1);
    controller.toggleMapMode();
    EXPECT_TRUE(controller.state().isMapMode);
    EXPECT_EQ(visible(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    controller.goToFrameAtTimelineIndex(3);
    EXPECT_EQ(visible(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(controller.state().selectedFrameState.frame()->frameKey, selectionKeyAt(3));
    controller.toggleMapMode();
    EXPECT_FALSE(controller.state().isMapMode);
    EXPECT_EQ(visible(), std::vector<int>{3});

    controller.toggleMapMode();
    controller.hideFrame(selectionKeyAt(4));
    EXPECT_FALSE(controller.state().isMapMode);
    EXPECT_EQ(visible(), (std::vector<int>{0, 1, 2, 3, 5}));
    controller.showAllFrames();
    EXPECT_EQ(visible(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(FrameSelection, NewlyLoadedFramesArriveHiddenUnlessSelectedOrInMapMode)
{
    load({0, 1});
    controller.goToFrameAtTimelineIndex(1);
    load({0, 1, 2, 3}, selectionKeyAt(1));
    EXPECT_EQ(visible(), std::vector<int>{1});
    EXPECT_EQ(controller.state().frameVisibilityState.hiddenFramesSequenceIndices(),
              (std::vector<int>{0, 2, 3}));
    load({0, 1, 2, 3, 4}, std::nullopt);
    EXPECT_EQ(visible(), (std::vector<int>{1, 4}));
    controller.toggleMapMode();
    load({0, 1, 2, 3, 4, 5}, selectionKeyAt(1));
    EXPECT_EQ(controller.state().frameVisibilityState.list().getAtFrameIndex(5),
              FrameVisibility::visible);
}

TEST_F(FrameSelection, ReportsASelectedFrameMissingFromANewSequence)
{
    QStringList printed;
    const auto previous =
        platform::setDebugPrintSink([&](const QString &line) { printed.append(line); });
    load({0, 1, 2});
    controller.goToFrameAtTimelineIndex(2);
    load({0, 1}, selectionKeyAt(2));
    platform::setDebugPrintSink(previous);
    EXPECT_TRUE(printed.contains("Selected frame was not yet loaded"));
    EXPECT_EQ(timelineIndex(), -1);
    EXPECT_FALSE(controller.state().selectedFrameState.isLastFrame());
    // Reading and navigating still work.
    controller.goToFirstFrame();
    EXPECT_EQ(timelineIndex(), 0);
}

TEST_F(FrameSelection, RefusesUnknownStrategiesAndOutOfRangeKeys)
{
    try {
        controller.setStrategy(static_cast<FrameNavigationStrategyType>(7));
        ADD_FAILURE();
    } catch (const std::invalid_argument &error) {
        EXPECT_TRUE(QString(error.what()).startsWith("Strategy option is not supported: "));
    }
    EXPECT_EQ(countPublished([&] {
                  controller.hideFrame(selectionKeyAt(40));
                  controller.showFrame(selectionKeyAt(-1));
              }),
              0);
    EXPECT_EQ(toString(FrameNavigationStrategyType::relative),
              "FrameNavigationStrategyType.relative");
    EXPECT_EQ(toString(toFrameVisibilityState(FrameVisibility::frameNotLoaded)),
              "FrameVisibilityState.notLoaded");
}

TEST(SelectedFrameState, IsLastFrameWithoutSequenceOnlyForIndexMinusOne)
{
    EXPECT_TRUE(
        SelectedFrameState(LidarFrame::withKey(selectionKeyAt(3)), nullptr, -1).isLastFrame());
    EXPECT_FALSE(
        SelectedFrameState(LidarFrame::withKey(selectionKeyAt(3)), nullptr, 0).isLastFrame());
    EXPECT_FALSE(SelectedFrameState().isLastFrame());
}
