// Camera orientation and state values, projection modes, viewports and the camera's view of
// its viewport.

#include "annotation_editor/editor_3d/camera/active_cameras_provider.h"
#include "annotation_editor/editor_3d/camera/camera_projection_mode.h"
#include "annotation_editor/editor_3d/camera/camera_rendering_info.h"
#include "annotation_editor/editor_3d/camera/camera_state.h"
#include "kestrum_common/cuboid/point_cloud_cuboid.h"
#include "scene/core/orthographic_camera.h"
#include "scene/core/perspective_camera.h"
#include "scene/core/pinhole_camera.h"
#include "scene/core/raycaster.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

using namespace annotation_editor;

namespace {

void expectQuaternionNear(const Eigen::Quaterniond &actual, const Eigen::Quaterniond &expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-12);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-12);
    EXPECT_NEAR(actual.z(), expected.z(), 1e-12);
    EXPECT_NEAR(actual.w(), expected.w(), 1e-12);
}

} // namespace

TEST(CameraRotation, QuaternionFollowsYawPitchRollInXyzwOrder)
{
    expectQuaternionNear(Rotation{}.asQuaternion(), quaterniondXyzw(0, 0, 0, 1));
    const double half = std::sqrt(0.5);
    // Pitch lands in x, yaw in y and roll in z (the scene camera's Euler order).
    expectQuaternionNear(Rotation{std::numbers::pi / 2, 0, 0}.asQuaternion(),
                         quaterniondXyzw(half, 0, 0, half));
    expectQuaternionNear(Rotation{0, std::numbers::pi / 2, 0}.asQuaternion(),
                         quaterniondXyzw(0, half, 0, half));
    expectQuaternionNear(Rotation{0, 0, std::numbers::pi / 2}.asQuaternion(),
                         quaterniondXyzw(0, 0, half, half));
    // Mixed angles, worked out from the half-angle products.
    const double c = std::cos(0.25), s = std::sin(0.25);
    expectQuaternionNear(Rotation{0.5, 0.5, 0}.asQuaternion(),
                         quaterniondXyzw(s * c, c * s, -s * s, c * c));

    const Rotation a{0.1, 0.2, 0.3};
    const Rotation b{0.1, 0.2, 0.3};
    EXPECT_EQ(a, b);
    expectQuaternionNear(a.asQuaternion(), b.asQuaternion());
    EXPECT_EQ((Rotation{0.25, 0.5, 1} + Rotation{0.5, 1, 2}), (Rotation{0.75, 1.5, 3}));
    EXPECT_EQ((Rotation{0.5, 1, 2} - Rotation{0.5, 1, 2}), Rotation{});
    EXPECT_EQ(a.copyWith(std::nullopt, 5.0), (Rotation{0.1, 5.0, 0.3}));
}

TEST(CameraState, WorldSpaceRotationNeedsTheInitialRotation)
{
    CameraState state;
    state.rotation = Rotation{0.3, 0, 0};
    EXPECT_FALSE(state.worldSpaceRotation());
    EXPECT_EQ(state.primaryPerspectiveCameraFOV, 50);

    state = state.copyWith(std::nullopt, std::nullopt, std::nullopt, Rotation{0.1, 0.2, 0});
    const auto world = state.worldSpaceRotation();
    ASSERT_TRUE(world);
    EXPECT_NEAR(world->pitch, 0.4, 1e-12);
    EXPECT_NEAR(world->yaw, 0.2, 1e-12);
    EXPECT_EQ(world->roll, 0);

    // Not passing an initial rotation keeps it: it cannot be cleared.
    const auto moved = state.copyWith(Eigen::Vector3d(1, 2, 3));
    EXPECT_EQ(moved.initialRotation, state.initialRotation);
    EXPECT_EQ(moved.position, Eigen::Vector3d(1, 2, 3));
}

TEST(CameraProjectionMode, EqualityAndPointOfInterestAxes)
{
    EXPECT_EQ(CameraProjectionMode(PerspectiveCameraProjectionMode{}),
              CameraProjectionMode(PerspectiveCameraProjectionMode{}));

    OrthographicCameraProjectionModeWithPoi poi;
    poi.poiPosition = scene::Vec3(1, 2, 3);
    poi.poiSize = 4;
    EXPECT_EQ(poi, poi.copyWith(1));
    EXPECT_NE(poi, poi.copyWith(2));
    EXPECT_NE(CameraProjectionMode(poi), CameraProjectionMode(PerspectiveCameraProjectionMode{}));

    EXPECT_TRUE(poi.poiForwardVector().isApprox(scene::Vec3(1, 0, 0)));
    EXPECT_TRUE(poi.poiLeftVector().isApprox(scene::Vec3(0, 1, 0)));
    EXPECT_TRUE(poi.poiUpVector().isApprox(scene::Vec3(0, 0, 1)));

    // A quarter turn about Z, built from (x, y, z, w).
    poi.poiQuaternion = scene::quatXyzw(0, 0, std::sqrt(0.5f), std::sqrt(0.5f));
    EXPECT_TRUE(poi.poiForwardVector().isApprox(scene::Vec3(0, 1, 0), 1e-6f));
    EXPECT_TRUE(poi.poiLeftVector().isApprox(scene::Vec3(-1, 0, 0), 1e-6f));

    kestrum::common::pointcloud::PointCloudCuboid::Fields fields;
    fields.px = 1;
    fields.py = 2;
    fields.pz = 3;
    fields.dx = 3;
    fields.dy = 4;
    fields.dz = 12;
    fields.qz = std::sqrt(0.5);
    fields.qw = std::sqrt(0.5);
    const kestrum::common::pointcloud::PointCloudCuboid cuboid(fields);
    const auto forCuboid = OrthographicCameraProjectionModeWithPoi::forCuboid(cuboid);
    EXPECT_TRUE(forCuboid.poiPosition.isApprox(scene::Vec3(1, 2, 3)));
    EXPECT_TRUE(forCuboid.poiForwardVector().isApprox(scene::Vec3(0, 1, 0), 1e-6f));
    EXPECT_EQ(forCuboid.poiSize, cuboid.biggestDiagonal());
    EXPECT_EQ(forCuboid.zoom, 1);

    TopDownOrthographicCameraProjectionMode topDown;
    topDown.topPoi = scene::Vec3(0, 10, 0);
    EXPECT_EQ(topDown.copyWith(3).topPoi, topDown.topPoi);
    EXPECT_NE(topDown, topDown.copyWith(3));
}

TEST(ScreenSpaceViewportInfo, MapsCornersAndIncludesItsEdges)
{
    ScreenSpaceViewportInfo viewport;
    EXPECT_TRUE(std::isnan(viewport.aspect())) << "empty before the first layout";

    viewport.updateFromPointAndSize(100, 50, 200, 100);
    EXPECT_EQ(viewport.aspect(), 2);
    EXPECT_TRUE(viewport.normalizedDeviceCoordinates({100, 50}).isApprox(scene::Vec2(-1, 1)));
    EXPECT_TRUE(viewport.normalizedDeviceCoordinates({300, 150}).isApprox(scene::Vec2(1, -1)));
    EXPECT_TRUE(viewport.normalizedDeviceCoordinates({200, 100}).isZero());

    struct Case
    {
        const char *name;
        QPointF point;
        bool inside;
    };
    const Case cases[] = {
        {"top-left corner", {100, 50}, true},   {"right edge", {300, 100}, true},
        {"bottom edge", {200, 150}, true},      {"just right of it", {300.01, 100}, false},
        {"just above it", {200, 49.99}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(viewport.containsPoint(c.point), c.inside);
    }
    EXPECT_EQ(viewport.debugText(),
              QStringLiteral("ScreenSpaceViewportInfo LT: 100 x 50 WH: 200 x 100"));
}

TEST(CameraRenderingInfo, FollowsTheViewportAspectAndCropsToTheVisibleWindow)
{
    auto perspective = std::make_shared<scene::PerspectiveCamera>();
    CameraRenderingInfo info(perspective);
    info.updateFromRect(std::nullopt, QRectF(0, 0, 400, 200));
    info.onCameraAspectChanged();
    EXPECT_EQ(perspective->aspect, 2.0f);
    EXPECT_FALSE(perspective->viewOffset());

    // A board window showing only the right half of the viewport.
    info.updateFromRect(QRectF(200, -50, 500, 500), QRectF(0, 0, 400, 200));
    ASSERT_TRUE(perspective->viewOffset());
    const scene::ViewOffset expected{400, 200, 200, 0, 200, 200};
    EXPECT_EQ(*perspective->viewOffset(), expected);

    auto orthographic = std::make_shared<scene::OrthographicCamera>(-1, 1, 5, -5);
    CameraRenderingInfo orthoInfo(orthographic);
    orthoInfo.updateFromRect(std::nullopt, QRectF(0, 0, 300, 100));
    orthoInfo.onCameraAspectChanged();
    EXPECT_EQ(orthographic->left, -15.0f);
    EXPECT_EQ(orthographic->right, 15.0f);
    EXPECT_EQ(orthographic->top, 5.0f);
}

TEST(CameraRenderingInfo, ProjectsToOffsetsFromTheViewportCorner)
{
    auto camera = std::make_shared<scene::OrthographicCamera>(-1, 1, 1, -1);
    camera->setPosition(0, 0, 10);
    camera->updateMatrixWorld();
    camera->updateProjectionMatrix();
    CameraRenderingInfo info(camera);
    info.viewportInfo.updateFromPointAndSize(500, 500, 200, 100);
    const QPointF centre = info.project(scene::Vec3(0, 0, 0));
    EXPECT_NEAR(centre.x(), 100, 1e-4);
    EXPECT_NEAR(centre.y(), 50, 1e-4);
    const QPointF topLeft = info.project(scene::Vec3(-1, 1, 0));
    EXPECT_NEAR(topLeft.x(), 0, 1e-4);
    EXPECT_NEAR(topLeft.y(), 0, 1e-4);
}

TEST(CameraRenderingInfo, APinholeCameraCropsCastsRaysThroughItsPixelsAndRefusesProject)
{
    // A 1000 x 500 image shown in a 200 x 100 viewport at (50, 20); the camera looks along +Z.
    auto camera = std::make_shared<scene::PinholeCamera>(1000, 500, 500, 250, 800, 800);
    camera->updateMatrixWorld();
    CameraRenderingInfo info(camera);
    info.updateFromRect(std::nullopt, QRectF(50, 20, 200, 100));
    info.onCameraAspectChanged();
    EXPECT_EQ(camera->aspect, 2.0f);
    EXPECT_FALSE(camera->viewOffsetEnabled());

    // The screen point of pixel (900, 100): 5 screen pixels per image pixel.
    const QPointF screenPoint(50 + 900 / 5.0, 20 + 100 / 5.0);
    const scene::Vec3 towardsPixel =
        scene::Vec3((900 - 500) / 800.0f, (100 - 250) / 800.0f, 1).normalized();
    scene::Raycaster raycaster;
    info.setupRaycaster(screenPoint, raycaster);
    EXPECT_TRUE(raycaster.ray.origin.isApprox(scene::Vec3::Zero()));
    EXPECT_TRUE(raycaster.ray.direction.isApprox(towardsPixel, 1e-5f));

    // A board window showing the right half only: the same screen point still casts through
    // the same pixel.
    info.updateFromRect(QRectF(150, 0, 300, 300), QRectF(50, 20, 200, 100));
    info.onCameraAspectChanged();
    ASSERT_TRUE(camera->viewOffsetEnabled());
    EXPECT_EQ(camera->getViewportPixelRegion(), (std::array<double, 4>{500, 0, 500, 500}));
    info.setupRaycaster(screenPoint, raycaster);
    EXPECT_TRUE(raycaster.ray.direction.isApprox(towardsPixel, 1e-5f));

    try {
        (void)info.project(scene::Vec3(0, 0, 10));
        ADD_FAILURE() << "project with a pinhole camera must fail";
    } catch (const std::logic_error &error) {
        EXPECT_STREQ(error.what(), "PinholeCamera is not supported. Refactor to use implementation "
                                   "from _getPointProjectionCoords function in "
                                   "image_with_3d_overlay");
    }
}
