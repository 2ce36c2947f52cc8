#pragma once

#include "kestrum_common/cuboid/point_cloud_cuboid.h"

#include <Eigen/Geometry>

namespace kestrum::common::pointcloud {

// The orthographic camera of a side view, free of any renderer: pose, frustum planes, zoom
// and the projection matrix derived from them. It looks along its local -z.
struct OrthographicCamera
{
    Eigen::Vector3d position = Eigen::Vector3d::Zero();
    Eigen::Quaterniond rotation = Eigen::Quaterniond::Identity();
    double left = -1, right = 1, top = 1, bottom = -1;
    double nearPlane = 0.1, farPlane = 2000;
    double zoom = 1;
    Eigen::Matrix4d projectionMatrix = Eigen::Matrix4d::Identity();

    void updateProjectionMatrix();
};

struct CameraRenderingInfo
{
    OrthographicCamera camera;
    // Viewport width / height.
    double aspectRatio = 1;
};

enum class SideViewType { left, front, top };

// Places a camera 5 units from a cuboid, looking at it from its left, from behind or from
// above, and fits the frustum to the cuboid with a 30% margin, clipped to its depth.
namespace orthographic_camera_utils {

void setUpLeftSideViewCamera(CameraRenderingInfo &info, const PointCloudCuboid &cuboid);
void setUpBackSideViewCamera(CameraRenderingInfo &info, const PointCloudCuboid &cuboid);
void setUpTopViewCamera(CameraRenderingInfo &info, const PointCloudCuboid &cuboid);
void applyFrustumBounds(CameraRenderingInfo &cameraInfo, double objectHorizontalSizeInCameraView,
                        double objectVerticalSizeInCameraView, double objectDepthInCameraView);
void positionCuboidCuboidSideView(CameraRenderingInfo &info, const PointCloudCuboid &cuboid,
                                  SideViewType type);

} // namespace orthographic_camera_utils

} // namespace kestrum::common::pointcloud
