#pragma once

#include "annotation_editor/editor_3d/camera/camera_rotation.h"

#include <Eigen/Core>

#include <optional>

namespace annotation_editor {

// The logical state of a 3D viewer's camera. With `rotation` the camera looks along
// (cos pitch cos yaw, cos pitch sin yaw, sin pitch); `initialRotation` is the scene camera's
// orientation right after the scene was built and stays absent until then.
struct CameraState
{
    static constexpr double kDefaultFov = 50;

    Eigen::Vector3d position = Eigen::Vector3d::Zero();
    Rotation rotation;
    std::optional<Rotation> initialRotation;
    // Vertical field of view of the primary perspective camera, degrees.
    double primaryPerspectiveCameraFOV = kDefaultFov;

    // rotation + initialRotation, absent while the initial rotation is.
    [[nodiscard]] std::optional<Rotation> worldSpaceRotation() const
    {
        if (!initialRotation)
            return std::nullopt;
        return rotation + *initialRotation;
    }

    // Missing arguments keep the current values; the initial rotation cannot be cleared.
    [[nodiscard]] CameraState
    copyWith(std::optional<Eigen::Vector3d> newPosition,
             std::optional<Rotation> newRotation = std::nullopt,
             std::optional<double> newFov = std::nullopt,
             std::optional<Rotation> newInitialRotation = std::nullopt) const
    {
        CameraState copy = *this;
        if (newPosition)
            copy.position = *newPosition;
        if (newRotation)
            copy.rotation = *newRotation;
        if (newFov)
            copy.primaryPerspectiveCameraFOV = *newFov;
        if (newInitialRotation)
            copy.initialRotation = newInitialRotation;
        return copy;
    }

    bool operator==(const CameraState &) const = default;
};

} // namespace annotation_editor
