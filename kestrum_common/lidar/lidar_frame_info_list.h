#pragma once

#include "kestrum_common/lidar/frame_index_in_sequence_based_list.h"
#include "kestrum_common/lidar/lidar_frame.h"

#include <optional>
#include <vector>

namespace kestrum::common {

// One slot per frame index of a loaded range, filled with frames as they arrive.
using LidarFrameInfoList = FrameIndexInSequenceBasedList<std::optional<LidarFrame>>;

// Stores each frame in the slot of its frame key's index (a later frame with the same index
// wins). An index outside the range throws std::out_of_range; frames before it stay stored.
inline void addAll(LidarFrameInfoList &list, const std::vector<LidarFrame> &frames)
{
    for (const auto &frame : frames)
        list.setAtFrameIndex(frame.frameKey.index, frame);
}

} // namespace kestrum::common
