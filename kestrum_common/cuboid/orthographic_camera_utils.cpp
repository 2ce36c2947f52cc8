#include "kestrum_common/cuboid/orthographic_camera_utils.h"

#include <numbers>

namespace kestrum::common::pointcloud {

void OrthographicCamera::updateProjectionMatrix()
{
    const double dx = (right - left) / (2 * zoom);
    const double dy = (top - bottom) / (2 * zoom);
    const double cx = (right + left) / 2;
    const double cy = (top + bottom) / 2;
    const double l = cx - dx, r = cx + dx, t = cy + dy, b = cy - dy;
    projectionMatrix.setZero();
    projectionMatrix(0, 0) = 2 / (r - l);
    projectionMatrix(1, 1) = 2 / (t - b);
    projectionMatrix(2, 2) = -2 / (farPlane - nearPlane);
    projectionMatrix(0, 3) = -(r + l) / (r - l);
    projectionMatrix(1, 3) = -(t + b) / (t - b);
    projectionMatrix(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    projectionMatrix(3, 3) = 1;
}

namespace orthographic_camera_utils {

namespace {

constexpr double kDistance = 5;

void startAtCuboid(OrthographicCamera &camera, const PointCloudCuboid &cuboid)
{
    camera.position = cuboid.getWorldThreePosition().cast<double>();
    camera.rotation = cuboid.getWorldThreeQuaternion();
}

// Turns about the camera's own current axis.
void rotateOnAxis(OrthographicCamera &camera, const Eigen::Vector3d &axis, double angle)
{
    camera.rotation = camera.rotation * Eigen::Quaterniond(Eigen::AngleAxisd(angle, axis));
}

} // namespace

void setUpLeftSideViewCamera(CameraRenderingInfo &info, const PointCloudCuboid &cuboid)
{
    startAtCuboid(info.camera, cuboid);
    info.camera.position += kDistance * cuboid.worldLeftVector().cast<double>();
    rotateOnAxis(info.camera, Eigen::Vector3d::UnitX(), std::numbers::pi / 2);
    rotateOnAxis(info.camera, Eigen::Vector3d::UnitY(), std::numbers::pi);
    applyFrustumBounds(info, cuboid.dx(), cuboid.dz(), cuboid.dy());
}

void setUpBackSideViewCamera(CameraRenderingInfo &info, const PointCloudCuboid &cuboid)
{
    startAtCuboid(info.camera, cuboid);
    info.camera.position -= kDistance * cuboid.worldForwardVector().cast<double>();
    rotateOnAxis(info.camera, Eigen::Vector3d::UnitY(), -std::numbers::pi / 2);
    rotateOnAxis(info.camera, Eigen::Vector3d::UnitZ(), -std::numbers::pi / 2);
    applyFrustumBounds(info, cuboid.dy(), cuboid.dz(), cuboid.dx());
}

void setUpTopViewCamera(CameraRenderingInfo &info, const PointCloudCuboid &cuboid)
{
    startAtCuboid(info.camera, cuboid);
    info.camera.position += kDistance * cuboid.worldTopVector().cast<double>();
    rotateOnAxis(info.camera, Eigen::Vector3d::UnitZ(), std::numbers::pi);
    applyFrustumBounds(info, cuboid.dx(), cuboid.dy(), cuboid.dz());
}

void applyFrustumBounds(CameraRenderingInfo &cameraInfo, double horizontal, double vertical,
                        double depth)
{
    const double r = cameraInfo.aspectRatio;
    double height = vertical * 1.3;
    double width = horizontal * 1.3;
    // A NaN comparison takes the first branch, as the width then follows the height.
    if (!(height * r < width))
        width = height * r;
    else
        height = width / r;
    OrthographicCamera &camera = cameraInfo.camera;
    camera.top = height / 2;
    camera.bottom = -height / 2;
    camera.left = -width / 2;
    camera.right = width / 2;
    camera.nearPlane = kDistance - depth / 2 - 0.01;
    camera.farPlane = kDistance + depth / 2 + 0.01;
    camera.zoom = 1;
    camera.updateProjectionMatrix();
}

void positionCuboidCuboidSideView(CameraRenderingInfo &info, const PointCloudCuboid &cuboid,
                                  SideViewType type)
{
    switch (type) {
    case SideViewType::left:
        setUpLeftSideViewCamera(info, cuboid);
        break;
    case SideViewType::front:
        setUpBackSideViewCamera(info, cuboid);
        break;
    case SideViewType::top:
        setUpTopViewCamera(info, cuboid);
        break;
    }
}

} // namespace orthographic_camera_utils

} // namespace kestrum::common::pointcloud
