#include "kestrum_common/camera/point_to_camera_projector.h"

#include "kestrum_common/camera/pinhole_camera.h"
#include "kestrum_common/lidar/lidar_data.h"

#include <cmath>

namespace kestrum::common {

namespace {

// Points nearer than this in front of a double-sphere camera, and denominators below it, are
// not projected.
constexpr double kDoubleSphereMinimum = 0.01;
// Beyond this share of the image size outside it, pixels are returned undistorted.
constexpr double kDistortionMargin = 0.4;

Eigen::Vector3d pointInCameraAxes(const Eigen::Quaterniond &heading,
                                  const Eigen::Vector3d &position, const Eigen::Vector3d &point)
{
    return heading.conjugate() * (point - position);
}

} // namespace

CameraFrustum::CameraFrustum(const Eigen::Matrix4f &projectionTimesWorldInverse)
    : m_matrix(projectionTimesWorldInverse.cast<double>())
{}

bool CameraFrustum::containsPoint(const Eigen::Vector3d &point) const
{
    const Eigen::Vector4d clip = m_matrix * point.homogeneous();
    const double w = clip.w();
    if (!(w > 0))
        return false;
    return std::abs(clip.x()) <= w && std::abs(clip.y()) <= w && std::abs(clip.z()) <= w;
}

std::optional<Eigen::Vector2d> PointToCameraProjector::getImageSpaceCoordinatesFromLidarCameraImage(
    const PinholeCamera *camera, CameraImageSize size, const LidarCameraImage &image,
    const Eigen::Vector3d &point)
{
    if (image.model == CameraModel::doubleSphere)
        return getImageSpaceCoordinatesDoubleSphere(image.heading, image.position, size, point,
                                                    image.alpha, image.cx, image.cy, image.fx,
                                                    image.fy, image.xi);
    const DistortionConfig distortion{image.k1, image.k2, image.k3, image.k4, image.p1, image.p2};
    return getImageSpaceCoordinates(camera, image.heading, image.position, distortion, size, point,
                                    image.cx, image.cy, image.fx, image.fy);
}

std::optional<Eigen::Vector2d> PointToCameraProjector::getImageSpaceCoordinates(
    const PinholeCamera *camera, const Eigen::Quaterniond &heading, const Eigen::Vector3d &position,
    const DistortionConfig &distortion, CameraImageSize size, const Eigen::Vector3d &point,
    double cx, double cy, double fx, double fy)
{
    std::optional<PinholeCamera> built;
    if (!camera) {
        built.emplace(createCamera(heading, position, size, cx, cy, fx, fy));
        camera = &*built;
    }
    if (!createFrustum(*camera).containsPoint(point))
        return std::nullopt;

    const Eigen::Matrix4d toClip =
        (camera->projectionMatrix() * camera->matrixWorldInverse()).cast<double>();
    const Eigen::Vector4d clip = toClip * point.homogeneous();
    const double ndcX = clip.x() / clip.w();
    const double ndcY = clip.y() / clip.w();
    const Eigen::Vector2d pixel((ndcX + 1) * size.width / 2, (1 - ndcY) * size.height / 2);

    const bool nearImage = -kDistortionMargin * size.width < pixel.x() &&
                           pixel.x() < (1 + kDistortionMargin) * size.width &&
                           -kDistortionMargin * size.height < pixel.y() &&
                           pixel.y() < (1 + kDistortionMargin) * size.height;
    if (!nearImage)
        return pixel;
    return distortPixel(pixel, distortion, cx, cy, fx, fy);
}

Eigen::Vector2d PointToCameraProjector::distortPixel(const Eigen::Vector2d &pixel,
                                                     const DistortionConfig &distortion, double cx,
                                                     double cy, double fx, double fy)
{
    const double x = (pixel.x() - cx) / fx;
    const double y = (pixel.y() - cy) / fy;
    const double r2 = x * x + y * y;
    const double r4 = r2 * r2;
    const double radial = 1 + distortion.k1 * r2 + distortion.k2 * r4 + distortion.k3 * r4 * r2 +
                          distortion.k4 * r4 * r4;
    const double distortedX =
        x * radial + 2 * distortion.p1 * x * y + distortion.p2 * (r2 + 2 * x * x);
    const double distortedY =
        y * radial + distortion.p1 * (r2 + 2 * y * y) + 2 * distortion.p2 * x * y;
    return {fx * distortedX + cx, fy * distortedY + cy};
}

std::optional<Eigen::Vector2d> PointToCameraProjector::getImageSpaceCoordinatesDoubleSphere(
    const Eigen::Quaterniond &heading, const Eigen::Vector3d &position, CameraImageSize size,
    const Eigen::Vector3d &point, double alpha, double cx, double cy, double fx, double fy,
    double xi)
{
    const Eigen::Vector3d camera = pointInCameraAxes(heading, position, point);
    const double x = camera.x();
    const double y = camera.y();
    const double z = camera.z();
    if (!(z > kDoubleSphereMinimum))
        return std::nullopt;
    const double d1 = std::sqrt(x * x + y * y + z * z);
    const double t = xi * d1 + z;
    const double d2 = std::sqrt(x * x + y * y + t * t);
    const double denominator = alpha * d2 + (1 - alpha) * t;
    if (!(denominator > kDoubleSphereMinimum))
        return std::nullopt;
    const double u = fx * x / denominator + cx;
    const double v = fy * y / denominator + cy;
    if (u >= 0 && u < size.width && v >= 0 && v < size.height)
        return Eigen::Vector2d(u, v);
    return std::nullopt;
}

PinholeCamera PointToCameraProjector::createCamera(const Eigen::Quaterniond &heading,
                                                   const Eigen::Vector3d &position,
                                                   CameraImageSize size, double cx, double cy,
                                                   double fx, double fy)
{
    PinholeCamera camera(size.width, size.height, cx, cy, fx, fy);
    camera.setExtrinsicParameters(position.cast<float>(), heading.cast<float>());
    camera.updateMatrixWorld();
    camera.setIntrinsicParameters();
    return camera;
}

PinholeCamera PointToCameraProjector::createCameraForLidarImage(CameraImageSize size,
                                                                const LidarCameraImage &image)
{
    return createCamera(image.heading, image.position, size, image.cx, image.cy, image.fx,
                        image.fy);
}

CameraFrustum PointToCameraProjector::createFrustum(const PinholeCamera &camera)
{
    return CameraFrustum(camera.projectionMatrix() * camera.matrixWorldInverse());
}

} // namespace kestrum::common
