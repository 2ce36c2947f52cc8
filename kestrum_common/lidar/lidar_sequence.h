#pragma once

#include "kestrum_common/lidar/lidar_frame_key.h"

#include <vector>

namespace kestrum::common {

// A loaded lidar frame, as far as frame selection needs it.
struct LidarFrame
{
    LidarFrameKey key;

    bool operator==(const LidarFrame &) const = default;
};

// A lidar sequence as far as frame selection needs it: its loaded frames in index order.
struct LidarSequence
{
    std::vector<LidarFrame> frames;

    bool operator==(const LidarSequence &) const = default;
};

} // namespace kestrum::common
