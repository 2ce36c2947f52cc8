#pragma once

#include "kestrum_common/cuboid/point_cloud_cuboid.h"
#include "kestrum_common/lidar/lidar_frame_key.h"

#include <map>
#include <optional>

namespace kestrum::core {
class StateHolder;
}

namespace halvane::sequences {

// What frame navigation, the viewer's keys and the timeline read of the cuboid editor's tool.
// The editor view gives one while a cuboid editor exists.
class SequenceCuboidToolAccess
{
public:
    using CuboidsByFrame =
        std::map<kestrum::common::LidarFrameKey, kestrum::common::pointcloud::PointCloudCuboid>;

    virtual ~SequenceCuboidToolAccess() = default;

    // The per-frame cuboids of the object selected in an active cuboid tool; null when the
    // tool is deactivated or nothing is selected.
    [[nodiscard]] virtual const CuboidsByFrame *selectedObjectCuboids() const = 0;
    [[nodiscard]] virtual std::optional<kestrum::common::LidarFrameKey> activeFrame() const = 0;
    virtual void makeActiveFrame(const kestrum::common::LidarFrameKey &key) = 0;
    // Points the 3D camera at the selected object's cuboid in the active frame; false when
    // the tool holds none.
    virtual bool focusCameraOnSelectedCuboid() = 0;
    // Whose state changes mean the values above may have changed; may be null.
    [[nodiscard]] virtual kestrum::core::StateHolder *changes() const = 0;
};

} // namespace halvane::sequences
