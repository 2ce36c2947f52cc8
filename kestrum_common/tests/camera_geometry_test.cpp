#include "kestrum_common/camera/camera_unprojection.h"
#include "kestrum_common/camera/lidar_calibration.h"
#include "kestrum_common/camera/pinhole_camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kestrum::common {
namespace {

Eigen::Vector4f clip(const PinholeCamera &camera, const Eigen::Vector3f &p)
{
    return camera.projectionMatrix() * Eigen::Vector4f(p.x(), p.y(), p.z(), 1.0f);
}

TEST(CameraPinhole, OpticalAxisProjectsToPrincipalPointWithDepthRange)
{
    PinholeCamera camera(1000, 500, 400, 200, 800, 700);
    for (const float z : {0.1f, 50.0f, 2000.0f}) {
        SCOPED_TRACE(z);
        const Eigen::Vector4f h = clip(camera, {0, 0, z});
        EXPECT_NEAR(h.w(), z, 1e-4);
        const double u = (h.x() / h.w() + 1.0) / 2.0 * 1000.0;
        const double v = (1.0 - h.y() / h.w()) / 2.0 * 500.0;
        EXPECT_NEAR(u, 400.0, 1e-3);
        EXPECT_NEAR(v, 200.0, 1e-3);
        if (z == 0.1f) {
            EXPECT_NEAR(h.z() / h.w(), -1.0, 1e-3);
        }
        if (z == 2000.0f) {
            EXPECT_NEAR(h.z() / h.w(), 1.0, 1e-3);
        }
    }
    // Off-axis: u = fx X / Z + cx, v = fy Y / Z + cy.
    const Eigen::Vector4f h = clip(camera, {1, -1, 10});
    EXPECT_NEAR((h.x() / h.w() + 1.0) / 2.0 * 1000.0, 480.0, 1e-2);
    EXPECT_NEAR((1.0 - h.y() / h.w()) / 2.0 * 500.0, 130.0, 1e-2);
}

TEST(CameraPinhole, PointBehindCameraIsOutsideClipVolume)
{
    PinholeCamera camera(1000, 500, 500, 250, 800, 800);
    const Eigen::Vector4f h = clip(camera, {0, 0, -5});
    EXPECT_LT(h.w(), 0.0f);
    const bool inside =
        std::abs(h.x()) <= h.w() && std::abs(h.y()) <= h.w() && std::abs(h.z()) <= h.w();
    EXPECT_FALSE(inside);
}

TEST(CameraPinhole, ViewOffsetRegionAndTransform)
{
    PinholeCamera camera(1000, 500, 500, 250, 800, 800);
    auto region = camera.getViewportPixelRegion();
    EXPECT_EQ(region, (std::array<double, 4>{0, 0, 1000, 500}));
    EXPECT_EQ(camera.getViewportTransformParams(), (std::array<double, 4>{1, 1, 0, 0}));

    camera.setViewOffset(100, 50, 0, 0, 50, 50);
    EXPECT_TRUE(camera.viewOffsetEnabled());
    EXPECT_EQ(camera.getViewportPixelRegion(), (std::array<double, 4>{0, 0, 500, 500}));
    const auto t = camera.getViewportTransformParams();
    EXPECT_DOUBLE_EQ(t[0], 2.0);
    EXPECT_DOUBLE_EQ(t[1], 1.0);
    EXPECT_DOUBLE_EQ(t[2], 0.5);
    EXPECT_DOUBLE_EQ(t[3], 0.0);
    EXPECT_DOUBLE_EQ(t[0] * (-1.0 + t[2]), -1.0); // left edge stays
    EXPECT_DOUBLE_EQ(t[0] * (0.0 + t[2]), 1.0);   // centre line moves to the right edge

    // The projection matrix agrees with the transform parameters.
    const Eigen::Vector4f full =
        camera.getEntireViewportProjectionMatrix() * Eigen::Vector4f(0.3f, 0.2f, 5, 1);
    const Eigen::Vector4f offset = clip(camera, {0.3f, 0.2f, 5});
    EXPECT_NEAR(offset.x() / offset.w(), t[0] * (full.x() / full.w() + t[2]), 1e-5);
    EXPECT_NEAR(offset.y() / offset.w(), t[1] * (full.y() / full.w() + t[3]), 1e-5);
}

TEST(CameraPinhole, WholeViewOffsetEqualsNoOffsetAndRebuildsOnce)
{
    PinholeCamera camera(640, 480, 320, 240, 500, 500);
    const Eigen::Matrix4f before = camera.projectionMatrix();
    const auto revision = camera.projectionRevision();
    camera.setViewOffset(1280, 960, 0, 0, 1280, 960);
    EXPECT_TRUE(camera.viewOffsetEnabled());
    EXPECT_EQ(camera.getViewportTransformParams(), (std::array<double, 4>{1, 1, 0, 0}));
    EXPECT_TRUE(camera.projectionMatrix().isApprox(before, 1e-6f));
    EXPECT_EQ(camera.projectionRevision(), revision + 1);
    camera.setViewOffset(1280, 960, 0, 0, 1280, 960);
    EXPECT_EQ(camera.projectionRevision(), revision + 1);
    camera.clearViewOffset();
    EXPECT_FALSE(camera.viewOffsetEnabled());
    EXPECT_EQ(camera.projectionRevision(), revision + 2);
}

TEST(CameraPinhole, ZeroSizeViewOffsetIsIgnored)
{
    PinholeCamera camera(640, 480, 320, 240, 500, 500);
    camera.setViewOffset(640, 480, 10, 10, 100, 100);
    const Eigen::Matrix4f before = camera.projectionMatrix();
    const auto revision = camera.projectionRevision();
    struct Case
    {
        double fw, fh, w, h;
    };
    for (const Case c : {Case{640, 480, 0, 100}, Case{640, 480, 100, 0}, Case{0, 480, 100, 100},
                         Case{640, 480, std::nan(""), 100}}) {
        camera.setViewOffset(c.fw, c.fh, 0, 0, c.w, c.h);
    }
    EXPECT_EQ(camera.projectionRevision(), revision);
    EXPECT_TRUE(camera.projectionMatrix().allFinite());
    EXPECT_EQ(camera.projectionMatrix(), before);
}

TEST(CameraPinhole, UnprojectIgnoresViewOffsetAndUsesWorldPose)
{
    PinholeCamera camera(1000, 500, 500, 250, 800, 800);
    camera.setExtrinsicParameters(
        {1, 2, 3}, Eigen::Quaternionf(Eigen::AngleAxisf(0.5f, Eigen::Vector3f::UnitY())));
    camera.updateMatrixWorld();
    const Eigen::Vector3f a = camera.unproject({0.2f, -0.1f, 0.5f});
    camera.setViewOffset(1000, 500, 100, 100, 300, 200);
    const Eigen::Vector3f b = camera.unproject({0.2f, -0.1f, 0.5f});
    EXPECT_TRUE(a.isApprox(b, 1e-6f));
    // The point re-projects to the same NDC.
    const Eigen::Vector4f back = camera.getEntireViewportProjectionMatrix() *
                                 camera.matrixWorldInverse() *
                                 Eigen::Vector4f(a.x(), a.y(), a.z(), 1);
    EXPECT_NEAR(back.x() / back.w(), 0.2, 1e-3);
    EXPECT_NEAR(back.y() / back.w(), -0.1, 1e-3);
}

TEST(CameraUnprojection, PinholeWithoutDistortion)
{
    EXPECT_TRUE(unprojectPixelPinhole(100, 50, 200, 300, 0, 0, 0, 0, 0, 0, 300, 50)
                    .isApprox(Eigen::Vector3d(1, 0, 1)));
    EXPECT_TRUE(unprojectPixelPinhole(100, 50, 200, 300, 0, 0, 0, 0, 0, 0, 100, 50)
                    .isApprox(Eigen::Vector3d(0, 0, 1)));
}

TEST(CameraUnprojection, PinholeStrongDistortionIsEighthIterate)
{
    const double k1 = 2.0;
    const double x0 = 1.0;
    double x = x0;
    for (int i = 0; i < 8; ++i) {
        x = x0 / (1 + k1 * x * x);
    }
    const Eigen::Vector3d ray = unprojectPixelPinhole(0, 0, 1, 1, k1, 0, 0, 0, 0, 0, 1, 0);
    EXPECT_DOUBLE_EQ(ray.x(), x);
    EXPECT_DOUBLE_EQ(ray.y(), 0.0);
    // Forward distortion of a converged ray gives the pixel back (mild distortion).
    const Eigen::Vector3d r =
        unprojectPixelPinhole(0, 0, 1, 1, 0.05, 0.01, 0, 0, 0.001, 0.002, 0.3, 0.2);
    const double r2 = r.x() * r.x() + r.y() * r.y();
    const double radial = 1 + 0.05 * r2 + 0.01 * r2 * r2;
    EXPECT_NEAR(r.x() * radial + 2 * 0.001 * r.x() * r.y() + 0.002 * (r2 + 2 * r.x() * r.x()), 0.3,
                1e-6);
}

TEST(CameraUnprojection, DoubleSphereAcceptsAndRejects)
{
    const auto centre = unprojectPixelDoubleSphere(0, 100, 100, 50, 50, 100, 100, 0);
    ASSERT_TRUE(centre);
    EXPECT_TRUE(centre->isApprox(Eigen::Vector3d(0, 0, 1)));
    const auto side = unprojectPixelDoubleSphere(0, 100, 100, 50, 50, 140, 80, 0);
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->norm(), 1.0, 1e-12);
    const auto wide = unprojectPixelDoubleSphere(0.3, 100, 100, 50, 50, 120, 90, 0.4);
    ASSERT_TRUE(wide);
    EXPECT_NEAR(wide->norm(), 1.0, 1e-12);

    // alpha 0.6: r^2 >= 5 rejected; r^2 just below accepted only if z > 0.01.
    EXPECT_FALSE(unprojectPixelDoubleSphere(0.6, 0, 0, 1, 1, std::sqrt(5.0), 0, 0));
    EXPECT_FALSE(unprojectPixelDoubleSphere(0.6, 0, 0, 1, 1, 3, 0, 0));
    // Valid formula, but the ray points sideways/backwards: alpha 0, xi 0, r large -> z tiny.
    const double r = 1000.0;
    EXPECT_FALSE(unprojectPixelDoubleSphere(0.0, 0, 0, 1, 1, r, 0, 0));
    // Through the same routine from the image record.
    CameraImageIntrinsics image;
    image.model = CameraModel::doubleSphere;
    image.cx = 100;
    image.cy = 100;
    image.fx = 50;
    image.fy = 50;
    EXPECT_TRUE(unprojectPixelToCameraSpace(image, 100, 100)->isApprox(Eigen::Vector3d(0, 0, 1)));
    image.model = CameraModel::pinhole;
    EXPECT_TRUE(unprojectPixelToCameraSpace(image, 150, 100)->isApprox(Eigen::Vector3d(1, 0, 1)));
}

api::LidarCalibrationData calibration(double dx, double dy, double dz, double qx, double qy,
                                      double qz, double qw)
{
    api::LidarCalibrationData c;
    c.dx = dx;
    c.dy = dy;
    c.dz = dz;
    c.qx = qx;
    c.qy = qy;
    c.qz = qz;
    c.qw = qw;
    return c;
}

TEST(CameraCalibration, IdentityTest)
{
    struct Case
    {
        api::LidarCalibrationData c;
        bool identity;
    };
    const Case cases[] = {
        {calibration(0, 0, 0, 0, 0, 0, 1), true},
        {calibration(0, 0, 0, 0, 0, 0, 0), true},
        {calibration(9e-9, 0, 0, 0, 0, 0, 1), true},
        {calibration(1e-8, 0, 0, 0, 0, 0, 1), false},
        {calibration(0, 0, 0, 0, 0, 0, 1.00000001), false},
        {calibration(0, 0, 0, 0, 0, 1e-3, 1), false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(isIdentity(cases[i].c), cases[i].identity);
    }
}

TEST(CameraCalibration, ApplyToPositionAndHeading)
{
    const Eigen::Quaterniond heading(2, 0, 0, 0);
    const Eigen::Vector3d position(5, 6, 7);
    const auto [h0, p0] =
        applyCalibrationDataToPositionAndHeading(nullptr, heading, position, position);
    EXPECT_TRUE(h0.isApprox(Eigen::Quaterniond::Identity()));
    EXPECT_EQ(p0, position);

    const auto moved = calibration(1, 2, 3, 0, 0, 0, 1);
    const Eigen::Quaterniond turn(Eigen::AngleAxisd(0.3, Eigen::Vector3d::UnitZ()));
    const auto [h1, p1] =
        applyCalibrationDataToPositionAndHeading(&moved, turn, position, position);
    EXPECT_TRUE(p1.isApprox(Eigen::Vector3d(6, 8, 10), 1e-6));
    EXPECT_TRUE(h1.isApprox(turn, 1e-6));

    const Eigen::Quaterniond calRot(Eigen::AngleAxisd(0.2, Eigen::Vector3d::UnitX()));
    const auto rotated = calibration(1, 0, 0, calRot.x(), calRot.y(), calRot.z(), calRot.w());
    const auto [h2, p2] =
        applyCalibrationDataToPositionAndHeading(&rotated, turn, position, position);
    EXPECT_TRUE(p2.isApprox(Eigen::Vector3d(6, 6, 7), 1e-6));
    EXPECT_NEAR(std::abs(h2.dot(calRot * turn)), 1.0, 1e-6);
}

TEST(CameraCalibration, ColourConversions)
{
    const QColor c = sceneColorToUi({1.0f, 0.5f, 0.0f, 0.999f});
    EXPECT_EQ(c.red(), 255);
    EXPECT_EQ(c.green(), 127);
    EXPECT_EQ(c.blue(), 0);
    EXPECT_EQ(c.alpha(), 254);
    EXPECT_NEAR(uiColorToScene(QColor(255, 0, 0, 255)).x(), 1.0f, 1e-6f);
}

} // namespace
} // namespace kestrum::common
