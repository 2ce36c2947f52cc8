#include "annotation_editor/common/camera_look_at.h"

#include "annotation_editor/editor_3d/controller/viewer_3d_camera_math.h"

#include "scene/math/box3.h"

namespace annotation_editor {

CameraPose getCameraPositionAndRotationToLookAtCenter(const Eigen::Vector3d &center,
                                                      double distance)
{
    const Eigen::Vector3d forward =
        camera_math::getForwardLookingVectorFromPitchYaw(kLookAtPitch, 0).normalized();
    return {center - distance * forward, Rotation{kLookAtPitch, 0, 0}};
}

CameraPose getCameraPositionAndRotationToLookAtChunk(const scene::Box3 &box)
{
    const Eigen::Vector3d center = box.center().cast<double>();
    const double biggestSide = static_cast<double>(box.size().maxCoeff());
    return getCameraPositionAndRotationToLookAtCenter(center, 2 * biggestSide);
}

} // namespace annotation_editor
