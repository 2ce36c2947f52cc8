#include "scene/core/pinhole_camera.h"
#include "scene/core/raycaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace scene {
namespace {

// Device coordinates of the whole image for a pixel (u right, v down).
Vec2 pinholeTestNdcOfPixel(double u, double v, double width, double height)
{
    return {float(2 * u / width - 1), float(1 - 2 * v / height)};
}

// A camera whose optical frame is rotated into a Z-up world: it looks along +X, image right is
// -Y and image down is -Z.
Quat pinholeTestLookAlongX()
{
    Mat3 axes;
    axes.col(0) = Vec3(0, -1, 0);
    axes.col(1) = Vec3(0, 0, -1);
    axes.col(2) = Vec3(1, 0, 0);
    return Quat(axes);
}

TEST(ScenePinholeCamera, ProjectsCameraFramePointsOntoTheirPixels)
{
    PinholeCamera camera(1000, 500, 400, 200, 800, 700);
    camera.updateMatrixWorld();
    EXPECT_TRUE(camera.isPerspective());
    EXPECT_FLOAT_EQ(camera.aspect, 2.0f);

    struct Case
    {
        const char *name;
        Vec3 point;
    };
    const Case cases[] = {
        {"on the optical axis", {0, 0, 10}},
        {"right and down", {1.5f, 0.5f, 6}},
        {"left and up, far", {-40, -25, 900}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 ndc = camera.project(c.point);
        const double u = 800.0 * c.point.x() / c.point.z() + 400;
        const double v = 700.0 * c.point.y() / c.point.z() + 200;
        const Vec2 expected = pinholeTestNdcOfPixel(u, v, 1000, 500);
        EXPECT_NEAR(ndc.x(), expected.x(), 1e-5);
        EXPECT_NEAR(ndc.y(), expected.y(), 1e-5);
    }

    EXPECT_NEAR(camera.project(Vec3(0, 0, 0.1f)).z(), -1.0, 1e-4);
    EXPECT_NEAR(camera.project(Vec3(0, 0, 2000)).z(), 1.0, 1e-4);
    const Vec4 behind = camera.projectionMatrix() * Vec4(0, 0, -5, 1);
    EXPECT_FLOAT_EQ(behind.w(), -5.0f) << "w is the camera-frame depth";

    // A field-of-view refresh (aspect or zoom changes) still gives the pinhole projection.
    const Mat4 before = camera.projectionMatrix();
    camera.aspect = 0.3f;
    camera.zoom = 4;
    camera.updateProjectionMatrix();
    EXPECT_TRUE(camera.projectionMatrix().isApprox(before));
}

TEST(ScenePinholeCamera, ViewOffsetShowsARegionWithTheWholeImagesAlignment)
{
    PinholeCamera camera(1000, 500, 500, 250, 800, 800);
    camera.updateMatrixWorld();
    const auto none = camera.getViewportPixelRegion();
    EXPECT_EQ(none, (std::array<double, 4>{0, 0, 1000, 500}));
    EXPECT_EQ(camera.getViewportTransformParams(), (std::array<double, 4>{1, 1, 0, 0}));
    const Mat4 whole = camera.projectionMatrix();

    // The left half of the image, given in screen units of a 100 x 50 view.
    camera.setViewOffset({100, 50, 0, 0, 50, 50});
    EXPECT_TRUE(camera.viewOffsetEnabled());
    EXPECT_EQ(camera.getViewportPixelRegion(), (std::array<double, 4>{0, 0, 500, 500}));
    EXPECT_EQ(camera.getViewportTransformParams(), (std::array<double, 4>{2, 1, 0.5, 0}));
    // The image's left edge stays at -1, its vertical centre line moves to +1.
    const float leftEdgeX = -500.0f / 800.0f;
    EXPECT_NEAR(camera.project(Vec3(leftEdgeX, 0, 1)).x(), -1.0, 1e-5);
    EXPECT_NEAR(camera.project(Vec3(0, 0, 10)).x(), 1.0, 1e-5);
    EXPECT_TRUE(camera.getEntireViewportProjectionMatrix().isApprox(whole));

    // The whole view as the region: the projection without an offset.
    camera.setViewOffset({100, 50, 0, 0, 100, 50});
    EXPECT_TRUE(camera.viewOffsetEnabled());
    EXPECT_EQ(camera.getViewportTransformParams(), (std::array<double, 4>{1, 1, 0, 0}));
    EXPECT_TRUE(camera.projectionMatrix().isApprox(whole));

    // A region without area cannot be shown: the whole image stays.
    camera.setViewOffset({100, 50, 10, 10, 0, 20});
    EXPECT_FALSE(camera.viewOffsetEnabled());
    EXPECT_TRUE(camera.projectionMatrix().allFinite());
    EXPECT_TRUE(camera.projectionMatrix().isApprox(whole));

    camera.setViewOffset({100, 50, 0, 0, 50, 50});
    camera.clearViewOffset();
    EXPECT_FALSE(camera.viewOffsetEnabled());
    EXPECT_TRUE(camera.projectionMatrix().isApprox(whole));
    EXPECT_EQ(camera.projectionSizeAsRect(), QRectF(0, 0, 1000, 500));
}

TEST(ScenePinholeCamera, UnprojectIgnoresTheViewOffsetAndFeedsRayCasting)
{
    PinholeCamera camera(640, 480, 300, 260, 500, 520);
    // A non-normalised quaternion still gives the same rotation.
    const Quat along = pinholeTestLookAlongX();
    camera.setExtrinsicParameters(Vec3(1, 2, 3), Quat(along.coeffs() * 3.0f));
    camera.updateMatrixWorld();
    EXPECT_NEAR(camera.quaternion().norm(), 1.0, 1e-6);

    const Vec3 world(21, -2, 1); // 20 ahead, 4 right, 2 down of the camera
    const Vec3 ndc = camera.project(world);
    const Vec2 pixelNdc =
        pinholeTestNdcOfPixel(500.0 * 4 / 20 + 300, 520.0 * 2 / 20 + 260, 640, 480);
    EXPECT_NEAR(ndc.x(), pixelNdc.x(), 1e-5);
    EXPECT_NEAR(ndc.y(), pixelNdc.y(), 1e-5);
    EXPECT_TRUE(camera.unproject(ndc).isApprox(world, 1e-4f));

    const Vec3 probe(0.25f, -0.4f, 0.5f);
    const Vec3 withoutOffset = camera.unproject(probe);
    camera.setViewOffset({64, 48, 10, 5, 20, 30});
    EXPECT_TRUE(camera.unproject(probe).isApprox(withoutOffset, 1e-5f));

    // The ray through a pixel leaves the camera towards that pixel's point.
    Raycaster raycaster;
    raycaster.setFromCamera(Vec2(ndc.x(), ndc.y()), camera);
    EXPECT_TRUE(raycaster.ray.origin.isApprox(Vec3(1, 2, 3), 1e-5f));
    EXPECT_TRUE(raycaster.ray.direction.isApprox((world - Vec3(1, 2, 3)).normalized(), 1e-4f));
}

} // namespace
} // namespace scene
