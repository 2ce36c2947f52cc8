#pragma once

#include "annotation_editor/editor_3d/camera/camera_rotation.h"

#include <Eigen/Core>

namespace scene {
struct Box3;
}

namespace annotation_editor {

// Where the 3D viewer's camera stands and how it is turned.
struct CameraPose
{
    Eigen::Vector3d position = Eigen::Vector3d::Zero();
    Rotation rotation;
};

// The pitch of every look-at pose: 22.5 degrees downwards, looking along +x.
inline constexpr double kLookAtPitch = -0.39269908169872414;

// The pose that looks at `center` from `distance` metres, behind it along x and above it, at
// the look-at pitch with yaw and roll 0.
[[nodiscard]] CameraPose getCameraPositionAndRotationToLookAtCenter(const Eigen::Vector3d &center,
                                                                    double distance);

// The pose that looks at the centre of `box` from twice its biggest side. A box of zero size
// puts the camera on its centre; the box must not be empty (it has no centre).
[[nodiscard]] CameraPose getCameraPositionAndRotationToLookAtChunk(const scene::Box3 &box);

} // namespace annotation_editor
