#pragma once

#include "annotation_editor/editor_3d/camera/camera_rotation.h"

#include <Eigen/Geometry>

#include <memory>
#include <optional>

namespace kestrum::common {
struct LidarCameraImage;
} // namespace kestrum::common

namespace scene {
class BufferGeometry;
} // namespace scene

namespace annotation_editor {

// A camera image panel is a grid of 65 x 49 vertices (64 x 48 cells) whatever the image size.
inline constexpr int kPanelGridColumns = 65;
inline constexpr int kPanelGridRows = 49;

// Where a panel stands: the camera's position and orientation (camera frame to world).
struct CameraImagePanelTransform
{
    Eigen::Vector3d position = Eigen::Vector3d::Zero();
    Eigen::Quaterniond orientation = Eigen::Quaterniond::Identity();
};

// The camera's pose with a calibration delta (position added in world axes, rotation applied
// on the camera side of the heading), then the correction turned about world z (yaw), y
// (pitch) and x (roll), in that order.
[[nodiscard]] CameraImagePanelTransform
computeCameraImagePanelTransform(const kestrum::common::LidarCameraImage &image,
                                 const Rotation &rotationCorrection,
                                 const std::optional<Eigen::Vector3d> &positionDelta,
                                 const std::optional<Eigen::Quaterniond> &rotationDelta);

// The panel grid of an image of width x height pixels: every vertex is the viewing ray of its
// pixel through the image's own lens model, scaled to the distance (the camera centre for a
// pixel without a ray), with "position", "uv" and 32-bit indices. Null when a side is not
// positive.
[[nodiscard]] std::shared_ptr<scene::BufferGeometry>
buildCameraImagePanelGeometry(const kestrum::common::LidarCameraImage &image, double distance,
                              int height, int width);

} // namespace annotation_editor
