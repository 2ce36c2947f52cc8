#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"
#include "halvane/datasets/sequences/cubit/sequence_playback_cubit.h"
#include "halvane/datasets/sequences/models/coc_timeline_event.h"

#include "kestrum_common/cuboid/point_cloud_cuboid.h"
#include "kestrum_common/lidar/frame_selection_and_visibility_controller_state.h"
#include "kestrum_common/segmentation/labels_loader_state.h"
#include "kestrum_common/unified_timeline/unified_timeline_records.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kestrum::common {
class FrameSelectionAndVisibilityControllerCubit;
class LidarSequence;
} // namespace kestrum::common

namespace halvane {
class S;
}

namespace halvane::sequences {

class SequenceDetail;

// What the cuboid editor tells the timeline about its cuboid tool.
struct SequenceTimelineCuboidEditor
{
    // The tool is active (a cuboid tool state) and these are its selected object's cuboids.
    std::optional<
        std::map<kestrum::common::LidarFrameKey, kestrum::common::pointcloud::PointCloudCuboid>>
        selectedObjectCuboids;
    std::optional<kestrum::common::LidarFrameKey> activeFrame;
};

// The page state the timeline shows.
struct SequenceTimelineInputs
{
    explicit SequenceTimelineInputs(
        kestrum::common::FrameSelectionAndVisibilityControllerState state)
        : selection(std::move(state))
    {}

    std::shared_ptr<const kestrum::common::LidarSequence> loadedFrames;
    bool has3dData = false;
    SequencePlaybackState playback;
    DatasetSequenceDetailPageMode pageMode = DatasetSequenceDetailPageMode::viewer;
    kestrum::common::FrameSelectionAndVisibilityControllerState selection;
    bool cameraLocked = false;
    // Absent without a cuboid editor: no cuboid marks.
    std::optional<SequenceTimelineCuboidEditor> cuboidEditor;
    // Absent without a labels loader: no frame shows a load error.
    std::optional<kestrum::common::LabelsLoaderState> labels;
};

// The bar's options: every part on, the slider row off, cuboid marks only in the cuboid modes.
[[nodiscard]] kestrum::common::UnifiedTimelineConfig
sequenceTimelineConfig(DatasetSequenceDetailPageMode pageMode);

// One cell per loaded frame, in timeline order.
[[nodiscard]] std::vector<kestrum::common::TimelineFrameData>
sequenceTimelineFrames(const SequenceTimelineInputs &inputs, const S &texts);

[[nodiscard]] kestrum::common::UnifiedTimelineState
sequenceTimelineState(const SequenceTimelineInputs &inputs, const S &texts);

// The viewer operations behind the bar's controls.
struct SequenceTimelineActions
{
    SequencePlaybackCubit *playback = nullptr;
    kestrum::common::FrameSelectionAndVisibilityControllerCubit *selection = nullptr;
    std::function<void()> previousFrame;
    std::function<void()> nextFrame;
    std::function<void(const kestrum::common::LidarFrame &)> cameraToFrame;
    std::function<void(const kestrum::common::LidarFrame &)> isolateFrame;
    std::function<void()> showAllFrames;
    std::function<void()> toggleCameraLock;
    // Only with a cuboid editor: makes the frame the editor's active frame.
    std::function<void(const kestrum::common::LidarFrameKey &)> makeActiveFrame;
    // Only with a labels loader.
    std::function<void(const kestrum::common::LidarFrameKey &)> retryLabels;
};

// Positions the bar reports are indexes into the loaded frames; one outside them does nothing.
[[nodiscard]] kestrum::common::UnifiedTimelineCallbacks
sequenceTimelineCallbacks(std::shared_ptr<const kestrum::common::LidarSequence> loadedFrames,
                          bool frameSelected, const SequenceTimelineActions &actions);

// None when a loaded frame has this sequence index, else "Frame n is not loaded".
[[nodiscard]] std::optional<QString>
validateSequenceFrameJump(const kestrum::common::LidarSequence *loadedFrames, int frameNumber,
                          const S &texts);

// The jump selects by sequence index without asking the navigation guards.
[[nodiscard]] kestrum::common::TimelineFrameJumpConfig sequenceFrameJumpConfig(
    kestrum::common::FrameSelectionAndVisibilityControllerCubit &selection,
    std::function<std::shared_ptr<const kestrum::common::LidarSequence>()> loadedFrames,
    kestrum::common::TimelineFrameJumpActivation *activation, std::function<S()> texts);

// Show-all: outside map mode with hidden frames shows them all; without hidden frames enters
// map mode; in map mode leaves it. Cuboids are limited to the active frame only in map mode.
void showAllSequenceFrames(kestrum::common::FrameSelectionAndVisibilityControllerCubit &selection,
                           const std::function<void(bool)> &limitCuboidsToActiveFrame);

// The Chain of Causation events of the sequence's metadata ("coc_timeline").
[[nodiscard]] std::vector<CocTimelineEvent>
sequenceCocTimelineEvents(const SequenceDetail &sequence);

// Whether a signed-in staff user sees that a sequence of the crop customer lacks crop data.
// `userIsStaff` is absent without a signed-in user.
[[nodiscard]] bool shouldShowMissingCropDataWarning(std::optional<bool> userIsStaff,
                                                    bool hasCropData,
                                                    const std::optional<QString> &datasetOwnerName,
                                                    const QString &cropCustomerOwnerIdentifier);

} // namespace halvane::sequences
