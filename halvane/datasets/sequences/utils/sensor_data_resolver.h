#pragma once

#include "kestrum_common/lidar/lidar_frame.h"

#include <map>
#include <span>

namespace halvane::sequences {

// Lookups over a sequence's loaded lidar frames.
class SensorDataResolver final
{
public:
    // Each frame by its key; of frames with an equal key the later one is kept.
    [[nodiscard]] static std::map<kestrum::common::LidarFrameKey, kestrum::common::LidarFrame>
    buildFrameLookup(std::span<const kestrum::common::LidarFrame> frames);
};

} // namespace halvane::sequences
