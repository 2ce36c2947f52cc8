#pragma once

#include "kestrum_common/cuboid/point_cloud_cuboid.h"
#include "kestrum_common/lidar/lidar_frame.h"

#include <functional>
#include <map>
#include <optional>

namespace halvane::sequences {

// The 3D view's camera as the frame follower moves it: keep the camera's offset and view
// relative to a pose that moved from `previous` to `next`.
class SequenceCameraFollowTarget
{
public:
    virtual ~SequenceCameraFollowTarget() = default;
    virtual void followSensorChange(const kestrum::common::LidarSensor &previous,
                                    const kestrum::common::LidarSensor &next) = 0;
};

// Reacts to each change of the selected frame: isolates it and, while the camera is locked
// to the frame, lets the camera follow the selected cuboid (when one is selected) or the ego
// vehicle from the previous frame to the new one.
class SequenceCameraFrameFollower final
{
public:
    using CuboidsByFrame =
        std::map<kestrum::common::LidarFrameKey, kestrum::common::pointcloud::PointCloudCuboid>;

    struct Inputs
    {
        std::function<bool()> cameraLocked;
        // The per-frame cuboids of the object selected in the cuboid tool; none without one.
        std::function<const CuboidsByFrame *()> selectedCuboidFrames;
        std::function<void(const kestrum::common::LidarFrame &)> isolateFrame;
        // Absent until the 3D view exists.
        std::function<SequenceCameraFollowTarget *()> camera;
    };

    SequenceCameraFrameFollower(Inputs inputs, std::optional<kestrum::common::LidarFrame> initial);

    // Call only when the selected frame differs from the one before.
    void onSelectedFrameChanged(const std::optional<kestrum::common::LidarFrame> &frame);

private:
    void followSelectedCuboid(const CuboidsByFrame &cuboids,
                              const kestrum::common::LidarFrameKey &next,
                              const kestrum::common::LidarFrameKey &previous);

    Inputs m_inputs;
    std::optional<kestrum::common::LidarFrame> m_previous;
};

} // namespace halvane::sequences
