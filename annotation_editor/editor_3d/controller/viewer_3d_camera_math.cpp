#include "annotation_editor/editor_3d/controller/viewer_3d_camera_math.h"

#include <algorithm>
#include <cmath>

namespace annotation_editor::camera_math {

Eigen::Vector3d getForwardLookingVectorFromPitchYaw(double pitch, double yaw)
{
    return {std::cos(pitch) * std::cos(yaw), std::cos(pitch) * std::sin(yaw), std::sin(pitch)};
}

Eigen::Vector3d getForwardLookingVector(const Rotation &rotation)
{
    return getForwardLookingVectorFromPitchYaw(rotation.pitch, rotation.yaw);
}

Eigen::Vector3d getLeftLookingVector(const Rotation &rotation)
{
    const Eigen::Vector3d forward = getForwardLookingVector(rotation);
    return Eigen::Vector3d(-forward.y(), forward.x(), forward.z()).normalized();
}

Eigen::Vector3d horizontalPitchAxis(const Rotation &rotation)
{
    const Eigen::Vector3d left = getLeftLookingVector(rotation);
    const Eigen::Vector3d flat(left.x(), left.y(), 0);
    if (flat.norm() > 1e-12)
        return flat.normalized();
    return {-std::sin(rotation.yaw), std::cos(rotation.yaw), 0};
}

Rotation lookAt(const Eigen::Vector3d &from, const Eigen::Vector3d &to, double currentYaw,
                double roll)
{
    const Eigen::Vector3d direction = (to - from).normalized();
    const double pitch = std::asin(std::clamp(direction.z(), -1.0, 1.0));
    double yaw = std::atan2(direction.y(), direction.x());
    const bool near = currentYaw == yaw || (yaw - 0.2 < currentYaw && currentYaw < yaw + 0.2);
    if (!near)
        yaw = currentYaw;
    return {pitch, yaw, roll};
}

double rollFromQuaternion(const Eigen::Quaterniond &q)
{
    return std::atan2(2 * (q.w() * q.x() + q.z() * q.y()), 1 - 2 * (q.x() * q.x() + q.y() * q.y()));
}

double pitchFromQuaternion(const Eigen::Quaterniond &q)
{
    return std::asin(std::clamp(2 * (q.w() * q.y() - q.z() * q.x()), -1.0, 1.0));
}

double yawFromQuaternion(const Eigen::Quaterniond &q)
{
    return std::atan2(2 * (q.w() * q.z() + q.x() * q.y()), 1 - 2 * (q.y() * q.y() + q.z() * q.z()));
}

Rotation quaternionToEulerRotation(const Eigen::Quaterniond &q, const Rotation &offset)
{
    return {pitchFromQuaternion(q) + offset.pitch, yawFromQuaternion(q) + offset.yaw,
            rollFromQuaternion(q) + offset.roll};
}

} // namespace annotation_editor::camera_math
