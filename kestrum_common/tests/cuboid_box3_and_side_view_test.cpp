#include "kestrum_common/cuboid/box3_geometry.h"
#include "kestrum_common/cuboid/orthographic_camera_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace kestrum::common;
using namespace kestrum::common::pointcloud;

TEST(Box3Geometry, CornersSizesContainmentAndText)
{
    Box3 box = box3::fromCornersStrict({1, 5, 0}, {3, 2, 0});
    EXPECT_EQ(box.min, (box3::Vec3{1, 2, 0}));
    EXPECT_EQ(box.max, (box3::Vec3{3, 5, 0}));
    EXPECT_EQ(box3::sizeZ(box), 0);
    EXPECT_TRUE(box3::contains(box, 1, 5, 0));
    EXPECT_FALSE(box3::contains(box, 1, 5, std::nan("")));
    EXPECT_EQ(box3::biggestSide(box), 3);

    const Box3 neighbour = box3::fromCornersStrict({3, 2, 0}, {4, 5, 0});
    EXPECT_TRUE(box3::intersects(box, neighbour));
    EXPECT_FALSE(box3::intersects(box, box3::fromCornersStrict({3.1, 2, 0}, {4, 5, 0})));

    EXPECT_EQ(box3::center(box)[0], 2);
    box3::translate(box, {1, 0, 0});
    EXPECT_EQ(box3::center(box)[0], 3);

    const Box3 nan = box3::fromCornersStrict({std::nan(""), 0, 0.0}, {1, 1, -0.0});
    EXPECT_TRUE(std::isnan(nan.min[0]) && std::isnan(nan.max[0]));
    EXPECT_TRUE(std::signbit(nan.min[2]));
    EXPECT_TRUE(std::isnan(box3::biggestSide(nan)));

    const Box3 text = box3::fromCornersStrict({0, 0, 0}, {1, 2, 3});
    EXPECT_EQ(text.toText(), QStringLiteral("0.0:0.0:0.0:1.0:2.0:3.0"));
    EXPECT_EQ(box3::fromText(text.toText()), text);
    EXPECT_FALSE(box3::fromText(QStringLiteral("1:2:3")).has_value());
}

namespace {

PointCloudCuboid sampleCuboid(double yaw)
{
    PointCloudCuboid::Fields f;
    f.px = 3;
    f.dx = 2;
    f.dy = 1;
    f.dz = 1.5;
    f.qz = std::sin(yaw / 2);
    f.qw = std::cos(yaw / 2);
    return PointCloudCuboid(f);
}

Eigen::Vector3d lookDirection(const OrthographicCamera &camera)
{
    return camera.rotation * Eigen::Vector3d(0, 0, -1);
}

} // namespace

TEST(SideViewCamera, LeftViewFitsFrustumAndLooksAcross)
{
    const PointCloudCuboid cuboid = sampleCuboid(std::numbers::pi / 2);
    CameraRenderingInfo info;
    info.aspectRatio = 2;
    orthographic_camera_utils::positionCuboidCuboidSideView(info, cuboid, SideViewType::left);
    const OrthographicCamera &c = info.camera;
    EXPECT_NEAR(c.top, 0.975, 1e-12);
    EXPECT_NEAR(c.bottom, -0.975, 1e-12);
    EXPECT_NEAR(c.left, -1.95, 1e-12);
    EXPECT_NEAR(c.right, 1.95, 1e-12);
    EXPECT_NEAR(c.nearPlane, 4.49, 1e-12);
    EXPECT_NEAR(c.farPlane, 5.51, 1e-12);
    const Eigen::Vector3d left = cuboid.worldLeftVector().cast<double>();
    EXPECT_TRUE(lookDirection(c).isApprox(-left, 1e-6));
    EXPECT_TRUE(
        (c.position - cuboid.getWorldThreePosition().cast<double>()).isApprox(5 * left, 1e-6));
    EXPECT_NEAR(c.projectionMatrix(0, 0), 2 / 3.9, 1e-12);
}

TEST(SideViewCamera, BackAndTopViewsLookAlongTheirAxes)
{
    const PointCloudCuboid cuboid = sampleCuboid(0.3);
    CameraRenderingInfo info;
    orthographic_camera_utils::setUpBackSideViewCamera(info, cuboid);
    EXPECT_TRUE(
        lookDirection(info.camera).isApprox(cuboid.worldForwardVector().cast<double>(), 1e-6));
    // Screen up is the cuboid's top.
    EXPECT_TRUE((info.camera.rotation * Eigen::Vector3d::UnitY())
                    .isApprox(cuboid.worldTopVector().cast<double>(), 1e-6));

    orthographic_camera_utils::setUpTopViewCamera(info, cuboid);
    EXPECT_TRUE(lookDirection(info.camera).isApprox(-cuboid.worldTopVector().cast<double>(), 1e-6));
    EXPECT_TRUE((info.camera.rotation * Eigen::Vector3d::UnitX())
                    .isApprox(-cuboid.worldForwardVector().cast<double>(), 1e-6));

    CameraRenderingInfo deep;
    orthographic_camera_utils::applyFrustumBounds(deep, 1, 1, 12);
    EXPECT_LT(deep.camera.nearPlane, 0);
}
