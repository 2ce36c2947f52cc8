#include "halvane/datasets/sequences/utils/sensor_data_resolver.h"

namespace halvane::sequences {

std::map<kestrum::common::LidarFrameKey, kestrum::common::LidarFrame>
SensorDataResolver::buildFrameLookup(std::span<const kestrum::common::LidarFrame> frames)
{
    std::map<kestrum::common::LidarFrameKey, kestrum::common::LidarFrame> lookup;
    for (const kestrum::common::LidarFrame &frame : frames)
        lookup.insert_or_assign(frame.frameKey, frame);
    return lookup;
}

} // namespace halvane::sequences
