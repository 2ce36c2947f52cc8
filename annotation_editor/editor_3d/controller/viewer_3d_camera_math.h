#pragma once

#include "annotation_editor/editor_3d/camera/camera_rotation.h"

#include <Eigen/Core>
#include <Eigen/Geometry>

namespace annotation_editor::camera_math {

// (cos pitch cos yaw, cos pitch sin yaw, sin pitch).
[[nodiscard]] Eigen::Vector3d getForwardLookingVectorFromPitchYaw(double pitch, double yaw);
[[nodiscard]] Eigen::Vector3d getForwardLookingVector(const Rotation &rotation);
// The forward vector turned by +90 degrees about +Z; its z stays sin pitch.
[[nodiscard]] Eigen::Vector3d getLeftLookingVector(const Rotation &rotation);
// The horizontal axis about which pitch turns: the left vector flattened onto the ground.
// Looking straight up or down it is the limit of that direction, taken from the yaw.
[[nodiscard]] Eigen::Vector3d horizontalPitchAxis(const Rotation &rotation);
// Looks from `from` at `to`. The computed yaw is taken only when currentYaw lies within 0.2
// of it; otherwise currentYaw stays (so yaws accumulated beyond pi survive).
[[nodiscard]] Rotation lookAt(const Eigen::Vector3d &from, const Eigen::Vector3d &to,
                              double currentYaw, double roll);

// Angles of a quaternion (x, y, z, w) as the cuboid tools read them.
[[nodiscard]] double rollFromQuaternion(const Eigen::Quaterniond &q);
[[nodiscard]] double pitchFromQuaternion(const Eigen::Quaterniond &q);
[[nodiscard]] double yawFromQuaternion(const Eigen::Quaterniond &q);
// The three angles as a Rotation with the offset's angles added.
[[nodiscard]] Rotation quaternionToEulerRotation(const Eigen::Quaterniond &q,
                                                 const Rotation &offset = {});

} // namespace annotation_editor::camera_math
