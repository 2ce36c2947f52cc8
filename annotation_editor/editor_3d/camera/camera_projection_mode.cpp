#include "annotation_editor/editor_3d/camera/camera_projection_mode.h"

#include "kestrum_common/cuboid/point_cloud_cuboid.h"

namespace annotation_editor {

OrthographicCameraProjectionModeWithPoi OrthographicCameraProjectionModeWithPoi::forCuboid(
    const kestrum::common::pointcloud::PointCloudCuboid &cuboid)
{
    OrthographicCameraProjectionModeWithPoi mode;
    mode.poiPosition = cuboid.getWorldThreePosition();
    mode.poiQuaternion = cuboid.getWorldThreeQuaternion().cast<float>();
    mode.poiSize = cuboid.biggestDiagonal();
    mode.zoom = 1;
    return mode;
}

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
