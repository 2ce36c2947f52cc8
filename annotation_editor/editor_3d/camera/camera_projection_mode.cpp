#include "annotation_editor/editor_3d/camera/camera_projection_mode.h"

namespace annotation_editor {

scene::Vec3 OrthographicCameraProjectionModeWithPoi::poiForwardVector() const
{
    return (poiQuaternion * scene::Vec3(1, 0, 0)).normalized();
}

scene::Vec3 OrthographicCameraProjectionModeWithPoi::poiLeftVector() const
{
    return (poiQuaternion * scene::Vec3(0, 1, 0)).normalized();
}

scene::Vec3 OrthographicCameraProjectionModeWithPoi::poiUpVector() const
{
    return (poiQuaternion * scene::Vec3(0, 0, 1)).normalized();
}

bool OrthographicCameraProjectionModeWithPoi::operator==(
    const OrthographicCameraProjectionModeWithPoi &other) const
{
    return poiPosition == other.poiPosition &&
           poiQuaternion.coeffs() == other.poiQuaternion.coeffs() && poiSize == other.poiSize &&
           zoom == other.zoom;
}

} // namespace annotation_editor
