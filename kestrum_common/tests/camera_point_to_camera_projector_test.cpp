// Projection of lidar points into pinhole and double-sphere camera images.

#include "kestrum_common/camera/pinhole_camera.h"
#include "kestrum_common/camera/point_to_camera_projector.h"
#include "kestrum_common/lidar/lidar_data.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using kestrum::common::CameraImageSize;
using kestrum::common::CameraModel;
using kestrum::common::DistortionConfig;
using kestrum::common::LidarCameraImage;
using kestrum::common::PointToCameraProjector;

constexpr double kProjectorPixelTolerance = 1e-3;
const CameraImageSize kProjectorImageSize{1000, 800};

// A camera at the origin looking along +Z, principal point at the image centre.
LidarCameraImage projectorPinholeImage()
{
    LidarCameraImage image;
    image.fx = 500;
    image.fy = 400;
    image.cx = 500;
    image.cy = 400;
    return image;
}

TEST(PointToCameraProjector, UndistortedPinholeFollowsTheFocalFormula)
{
    const LidarCameraImage image = projectorPinholeImage();
    const Eigen::Vector3d point(0.6, -0.3, 2.0);
    const auto pixel = PointToCameraProjector::getImageSpaceCoordinatesFromLidarCameraImage(
        nullptr, kProjectorImageSize, image, point);
    ASSERT_TRUE(pixel);
    EXPECT_NEAR(pixel->x(), 500 * 0.6 / 2.0 + 500, kProjectorPixelTolerance);
    EXPECT_NEAR(pixel->y(), 400 * -0.3 / 2.0 + 400, kProjectorPixelTolerance);
}

TEST(PointToCameraProjector, CameraPoseMovesPointsIntoCameraAxes)
{
    // A camera 10 m along X looking along +X (camera Z): a point 4 m further lands centred.
    LidarCameraImage image = projectorPinholeImage();
    image.position = Eigen::Vector3d(10, 0, 0);
    image.heading = Eigen::Quaterniond(Eigen::AngleAxisd(M_PI / 2, Eigen::Vector3d::UnitY()));
    const auto pixel = PointToCameraProjector::getImageSpaceCoordinatesFromLidarCameraImage(
        nullptr, kProjectorImageSize, image, Eigen::Vector3d(14, 0, 0));
    ASSERT_TRUE(pixel);
    EXPECT_NEAR(pixel->x(), 500, kProjectorPixelTolerance);
    EXPECT_NEAR(pixel->y(), 400, kProjectorPixelTolerance);
}

TEST(PointToCameraProjector, PinholeSeesNothingOutsideItsFrustum)
{
    const LidarCameraImage image = projectorPinholeImage();
    const auto camera =
        PointToCameraProjector::createCameraForLidarImage(kProjectorImageSize, image);
    struct Case
    {
        const char *name;
        Eigen::Vector3d point;
    };
    const Case cases[] = {
        {"behind the camera", {0, 0, -5}},
        {"beyond the far plane", {0, 0, 2500}},
        {"left of the image", {-3, 0, 2}},
        {"below the image", {0, 5, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(PointToCameraProjector::getImageSpaceCoordinatesFromLidarCameraImage(
            &camera, kProjectorImageSize, image, c.point));
    }
}

TEST(PointToCameraProjector, RadialDistortionIsAPolynomialOfTheRadius)
{
    const DistortionConfig radial{.k1 = 0.1};
    // On the optical axis nothing moves.
    const Eigen::Vector2d centre =
        PointToCameraProjector::distortPixel({500, 400}, radial, 500, 400, 500, 400);
    EXPECT_NEAR(centre.x(), 500, 1e-9);
    EXPECT_NEAR(centre.y(), 400, 1e-9);
    // Normalised x = 1: the distorted x is 1.1, that is 1.1 focal lengths from the centre.
    const Eigen::Vector2d edge =
        PointToCameraProjector::distortPixel({1000, 400}, radial, 500, 400, 500, 400);
    EXPECT_NEAR((edge.x() - 500) / 500, 1.1, 1e-12);
    EXPECT_NEAR(edge.y(), 400, 1e-12);

    LidarCameraImage image = projectorPinholeImage();
    image.k1 = 0.1;
    const auto projected = PointToCameraProjector::getImageSpaceCoordinatesFromLidarCameraImage(
        nullptr, kProjectorImageSize, image, Eigen::Vector3d(1.0, 0, 2.0));
    ASSERT_TRUE(projected);
    // x = 0.5 normalised: 0.5 * (1 + 0.1 * 0.25).
    EXPECT_NEAR(projected->x(), 500 * 0.5 * 1.025 + 500, kProjectorPixelTolerance);
}

TEST(PointToCameraProjector, TangentialDistortionUsesBothCoefficients)
{
    const DistortionConfig tangential{.p1 = 0.01, .p2 = 0.02};
    // x = 0.5, y = 0.25 normalised.
    const Eigen::Vector2d distorted =
        PointToCameraProjector::distortPixel({750, 500}, tangential, 500, 400, 500, 400);
    const double r2 = 0.25 + 0.0625;
    EXPECT_NEAR((distorted.x() - 500) / 500, 0.5 + 2 * 0.01 * 0.125 + 0.02 * (r2 + 0.5), 1e-12);
    EXPECT_NEAR((distorted.y() - 400) / 400, 0.25 + 0.01 * (r2 + 0.125) + 2 * 0.02 * 0.125, 1e-12);
}

TEST(PointToCameraProjector, DoubleSphereThresholdsAndImageBounds)
{
    LidarCameraImage image = projectorPinholeImage();
    image.model = CameraModel::doubleSphere;

    // xi = alpha = 0 reduces to the undistorted pinhole.
    const auto plain = PointToCameraProjector::getImageSpaceCoordinatesFromLidarCameraImage(
        nullptr, kProjectorImageSize, image, Eigen::Vector3d(0.6, -0.3, 2.0));
    ASSERT_TRUE(plain);
    EXPECT_NEAR(plain->x(), 650, 1e-9);
    EXPECT_NEAR(plain->y(), 340, 1e-9);

    EXPECT_FALSE(PointToCameraProjector::getImageSpaceCoordinatesFromLidarCameraImage(
        nullptr, kProjectorImageSize, image, Eigen::Vector3d(0, 0, 0.005)));
    // u = 500 * 2 / 2 + 500 = w exactly: outside.
    EXPECT_FALSE(PointToCameraProjector::getImageSpaceCoordinatesFromLidarCameraImage(
        nullptr, kProjectorImageSize, image, Eigen::Vector3d(2, 0, 2)));
    // u = 0 exactly: inside.
    const auto leftEdge = PointToCameraProjector::getImageSpaceCoordinatesFromLidarCameraImage(
        nullptr, kProjectorImageSize, image, Eigen::Vector3d(-2, 0, 2));
    ASSERT_TRUE(leftEdge);
    EXPECT_NEAR(leftEdge->x(), 0, 1e-9);

    // The fisheye parameters bend the ray: xi = 1, alpha = 0.5 for a point at 45 degrees.
    image.xi = 1;
    image.alpha = 0.5;
    const auto bent = PointToCameraProjector::getImageSpaceCoordinatesFromLidarCameraImage(
        nullptr, kProjectorImageSize, image, Eigen::Vector3d(1, 0, 1));
    ASSERT_TRUE(bent);
    const double d1 = std::sqrt(2.0);
    const double t = d1 + 1;
    const double d2 = std::sqrt(1 + t * t);
    EXPECT_NEAR(bent->x(), 500 / (0.5 * d2 + 0.5 * t) + 500, 1e-9);
}

} // namespace
