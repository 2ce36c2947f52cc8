#pragma once

#include <Eigen/Core>
#include <Eigen/Geometry>

#include <optional>

namespace kestrum::common {

class PinholeCamera;
struct LidarCameraImage;

// The lens distortion coefficients of one pinhole image: four radial and two tangential.
struct DistortionConfig
{
    double k1 = 0, k2 = 0, k3 = 0, k4 = 0, p1 = 0, p2 = 0;
};

// An image's extent in pixels.
struct CameraImageSize
{
    double width = 0;
    double height = 0;
};

// The region a camera sees: the image rectangle between its near and far planes, as the
// combined projection and world-inverse matrix.
class CameraFrustum
{
public:
    explicit CameraFrustum(const Eigen::Matrix4f &projectionTimesWorldInverse);
    [[nodiscard]] bool containsPoint(const Eigen::Vector3d &point) const;

private:
    Eigen::Matrix4d m_matrix;
};

// Maps world points of a lidar frame to pixels of one camera image of that frame (origin at
// the top-left, u right, v down), for pinhole cameras with Brown-Conrady distortion and for
// double-sphere fisheye cameras. Stateless: callers projecting many points into one pinhole
// image build its camera once (createCameraForLidarImage) and pass it to every projection.
class PointToCameraProjector
{
public:
    [[nodiscard]] static std::optional<Eigen::Vector2d>
    getImageSpaceCoordinatesFromLidarCameraImage(const PinholeCamera *camera, CameraImageSize size,
                                                 const LidarCameraImage &image,
                                                 const Eigen::Vector3d &point);

    // Builds the camera when none is given. None when the point is outside the camera's
    // frustum. Pixels far outside the image (beyond 40 % of its size) are returned undistorted,
    // since the polynomial diverges there; distorted pixels may lie outside the image.
    [[nodiscard]] static std::optional<Eigen::Vector2d>
    getImageSpaceCoordinates(const PinholeCamera *camera, const Eigen::Quaterniond &heading,
                             const Eigen::Vector3d &position, const DistortionConfig &distortion,
                             CameraImageSize size, const Eigen::Vector3d &point, double cx,
                             double cy, double fx, double fy);

    // None for points closer than 1 cm in front of the camera, behind it, or landing outside
    // the image.
    [[nodiscard]] static std::optional<Eigen::Vector2d>
    getImageSpaceCoordinatesDoubleSphere(const Eigen::Quaterniond &heading,
                                         const Eigen::Vector3d &position, CameraImageSize size,
                                         const Eigen::Vector3d &point, double alpha, double cx,
                                         double cy, double fx, double fy, double xi);

    [[nodiscard]] static PinholeCamera createCamera(const Eigen::Quaterniond &heading,
                                                    const Eigen::Vector3d &position,
                                                    CameraImageSize size, double cx, double cy,
                                                    double fx, double fy);
    [[nodiscard]] static PinholeCamera createCameraForLidarImage(CameraImageSize size,
                                                                 const LidarCameraImage &image);
    [[nodiscard]] static CameraFrustum createFrustum(const PinholeCamera &camera);

    // Brown-Conrady distortion of an undistorted pixel, four radial terms as a polynomial.
    [[nodiscard]] static Eigen::Vector2d distortPixel(const Eigen::Vector2d &pixel,
                                                      const DistortionConfig &distortion, double cx,
                                                      double cy, double fx, double fy);
};

} // namespace kestrum::common
