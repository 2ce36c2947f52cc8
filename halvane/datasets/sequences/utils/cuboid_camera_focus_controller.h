#pragma once

#include "kestrum_common/lidar/lidar_data.h"

#include <Eigen/Core>

#include <array>
#include <optional>
#include <vector>

namespace kestrum::common {
class MultiWindowLayoutControllerCubit;
}

namespace halvane::sequences {

// The eight corners of a cuboid in the frame's world coordinates.
using CuboidWorldCorners = std::array<Eigen::Vector3d, 8>;

// The cameras whose image shows part of the cuboid: the bounding box of its projected corners
// overlaps the image (taken as twice the principal point). Cameras without a positive
// principal point never count.
[[nodiscard]] std::vector<kestrum::common::CameraSensorId>
camerasShowingCuboidProjection(const std::vector<kestrum::common::LidarCameraImage> &cameras,
                               const CuboidWorldCorners &cuboid);

// Narrows the camera windows of a window layout to the cameras that see the selected cuboid:
// the others go to the tray, the remaining share their space equally, and the windows that were
// visible before the selection come back when it ends. One per layout controller.
class CuboidCameraFocusController
{
public:
    explicit CuboidCameraFocusController(kestrum::common::MultiWindowLayoutControllerCubit &layout);

    // Called after every frame change, selection change and change of the focus switch.
    // cuboid: the selected cuboid's corners in this frame, if it has a box here.
    void onSelectionOrFrameChanged(const std::vector<kestrum::common::LidarCameraImage> &cameras,
                                   const std::optional<CuboidWorldCorners> &cuboid,
                                   bool focusEnabled, bool cuboidSelected);
    // Forgets the cameras to restore; the layout stays as it is.
    void dispose();

    [[nodiscard]] bool isFocusActive() const { return m_visibleBeforeFocus.has_value(); }

private:
    void showOnly(const std::vector<kestrum::common::LidarCameraImage> &cameras,
                  const std::vector<kestrum::common::CameraSensorId> &shown);
    void equalizeCameras(const std::vector<kestrum::common::LidarCameraImage> &cameras);
    [[nodiscard]] bool isInTray(const kestrum::common::CameraSensorId &sensorId) const;

    kestrum::common::MultiWindowLayoutControllerCubit &m_layout;
    std::optional<std::vector<kestrum::common::CameraSensorId>> m_visibleBeforeFocus;
};

} // namespace halvane::sequences
