#pragma once

#include "kestrum_common/lidar/frame_selection_and_visibility_controller_state.h"
#include "kestrum_core/state/cubit.h"

#include <optional>
#include <vector>

namespace kestrum::common {

// Knows, for one lidar sequence on screen, the selected frame, which frames are drawn,
// hidden or not loaded, the navigation strategy and map mode. Every operation computes a
// new state from the current one synchronously and publishes at most one state. Keys and
// sequence indices outside the constructor's range leave the visibility unchanged.
class FrameSelectionAndVisibilityControllerCubit final
    : public core::Cubit<FrameSelectionAndVisibilityControllerState>
{
    Q_OBJECT

public:
    FrameSelectionAndVisibilityControllerCubit(
        const std::vector<LidarFrameKey> &initialLoadedFrameKeys,
        IndicesInclusiveRange indicesRange, QObject *parent = nullptr);

    void goToFrame(const LidarFrame &frame,
                   std::optional<int> currentFrameIndexInTimelineForOptimization = std::nullopt);
    void goToFrameAtTimelineIndex(int timelineIndex);
    void goToFrameWithKey(const LidarFrameKey &key);
    void goToFrameWithIndexInSequence(int sequenceIndex);
    void goToNextFrame();
    void goToPreviousFrame();
    void goToFirstFrame();
    void goToLastFrame();
    void clear();

    void hideFrame(const LidarFrameKey &key);
    void showFrame(const LidarFrameKey &key);
    void showAllFrames();
    void toggleMapMode();

    void onLoadedFramesChanged(std::shared_ptr<const LidarSequence> sequence,
                               const std::optional<LidarFrameKey> &selectedFrameKey);
    // Throws std::invalid_argument "Strategy option is not supported: ..." for an unknown kind.
    void setStrategy(FrameNavigationStrategyType kind);

private:
    using List = LidarFrameVisibilityControllerState::List;

    [[nodiscard]] static FrameSelectionAndVisibilityControllerState
    createInitialState(const std::vector<LidarFrameKey> &initialLoadedFrameKeys,
                       IndicesInclusiveRange range);
    [[nodiscard]] int timelineIndexForSequenceIndex(int sequenceIndex) const;
    // Gives every loaded entry but `except` its value from the current strategy around the
    // base timeline index.
    void applyStrategy(List &list, int baseTimelineIndex, std::optional<int> except) const;
    [[nodiscard]] FramesNavigationStrategy createStrategy(FrameNavigationStrategyType kind,
                                                          const List &list) const;
    [[nodiscard]] FramesNavigationStrategy syncStrategy(const List &list) const;
    void setVisibilityOf(const LidarFrameKey &key, FrameVisibility visibility, bool mapModeOff);
};

} // namespace kestrum::common
