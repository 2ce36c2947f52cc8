// The 3D viewer's cameras: viewport layout, projection switches and the top-down region.

#include "annotation_editor/editor_3d/camera/camera_rendering_info.h"
#include "annotation_editor/editor_3d/camera/camera_state.h"
#include "annotation_editor/editor_3d/camera/cameras_manager.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_client.h"
#include "kestrum_common/cuboid/point_cloud_cuboid.h"
#include "scene/core/orthographic_camera.h"
#include "scene/core/perspective_camera.h"
#include "scene/core/scene_root.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace annotation_editor;

namespace {

std::unique_ptr<CamerasManager> makeCamerasManagerForTest()
{
    auto manager =
        std::make_unique<CamerasManager>([] { return nullptr; }, std::make_shared<scene::Scene>());
    manager->onWidgetRectChanged(QRectF(10, 20, 1000, 600));
    return manager;
}

// Aims the primary perspective camera (up +Z unless given) and returns the manager.
void aimPrimaryCamera(CamerasManager &manager, const scene::Vec3 &from, const scene::Vec3 &to,
                      const scene::Vec3 &up = scene::Vec3(0, 0, 1))
{
    auto &camera = *manager.perspectiveCamera();
    camera.setPosition(from);
    camera.setUp(up);
    camera.lookAt(to);
    camera.updateMatrixWorld();
}

} // namespace

TEST(CamerasManagerLayout, SideViewsNarrowThePrimaryViewAndStackAtTheRight)
{
    auto manager = makeCamerasManagerForTest();
    const auto &primary = manager->primaryCamera()->viewportInfo;
    EXPECT_DOUBLE_EQ(primary.width(), 1000);
    EXPECT_EQ(manager->getActiveCameras().size(), 1u);
    EXPECT_FLOAT_EQ(manager->perspectiveCamera()->aspect, 1000.0f / 600.0f);

    manager->showCuboidSideViews(nullptr, true);
    EXPECT_DOUBLE_EQ(primary.width(), 700);
    const auto active = manager->getActiveCameras();
    ASSERT_EQ(active.size(), 4u);
    EXPECT_EQ(active[0], manager->primaryCamera());
    for (int k = 0; k < 3; ++k) {
        const auto &side = active[static_cast<std::size_t>(k + 1)]->viewportInfo;
        EXPECT_DOUBLE_EQ(side.left(), 10 + 700);
        EXPECT_NEAR(side.top(), 20 + 0.9 * k / 3.0 * 600, 1e-9);
        EXPECT_NEAR(side.width(), 300, 1e-9);
        EXPECT_NEAR(side.height(), 180, 1e-9);
    }
    const auto clients = manager->getAllReusable3dCanvasClients();
    ASSERT_EQ(clients.size(), 4u);
    for (const auto &client : clients)
        EXPECT_TRUE(client->enabled);

    // Edges belong to a viewport; the lowest tenth of the side column to none.
    EXPECT_EQ(manager->getCameraThatContainsScreenPoint({710, 20}), manager->primaryCamera());
    EXPECT_EQ(manager->getCameraThatContainsScreenPoint({1010, 200}), active[1]);
    EXPECT_EQ(manager->getCameraThatContainsScreenPoint({900, 20 + 570}), nullptr);

    manager->showCuboidSideViews(nullptr, false);
    EXPECT_DOUBLE_EQ(primary.width(), 1000);
    EXPECT_EQ(manager->getActiveCameras().size(), 1u);
}

TEST(CamerasManagerLayout, BeforeTheFirstRectEveryAspectIsUndefined)
{
    CamerasManager manager([] { return nullptr; }, std::make_shared<scene::Scene>());
    EXPECT_TRUE(std::isnan(manager.primaryCamera()->viewportInfo.aspect()));
    EXPECT_TRUE(std::isnan(manager.perspectiveCamera()->aspect));
}

TEST(CamerasManagerLayout, SideViewCamerasAreConvertedFromTheCuboidHelpers)
{
    auto manager = makeCamerasManagerForTest();
    kestrum::common::pointcloud::PointCloudCuboid::Fields fields;
    fields.px = 5;
    fields.py = 6;
    fields.pz = 1;
    fields.dx = 4;
    fields.dy = 2;
    fields.dz = 1.5;
    const kestrum::common::pointcloud::PointCloudCuboid cuboid(fields);
    manager->showCuboidSideViews(&cuboid, true);
    for (const auto &info : manager->getActiveCameras()) {
        if (info == manager->primaryCamera())
            continue;
        const auto &camera = static_cast<const scene::OrthographicCamera &>(*info->camera);
        // Each side camera stands 5 units off the cuboid and looks at it.
        EXPECT_NEAR((camera.position() - scene::Vec3(5, 6, 1)).norm(), 5, 1e-3);
        const scene::Vec3 toCuboid = (scene::Vec3(5, 6, 1) - camera.position()).normalized();
        EXPECT_NEAR(camera.worldDirection().dot(toCuboid), 1, 1e-4);
        EXPECT_GT(camera.right - camera.left, 0);
        EXPECT_GT(camera.top - camera.bottom, 0);
    }
}

TEST(CamerasManagerProjection, OrthographicAroundAPoiKeepsTheOnScreenSize)
{
    auto manager = makeCamerasManagerForTest();
    manager->updatePrimaryCameraPosition({0, 0, 0});
    OrthographicCameraProjectionModeWithPoi mode;
    mode.poiPosition = scene::Vec3(20, 0, 0);
    mode.poiSize = 3;
    mode.zoom = 2;
    manager->switchCameraForNewProjection(mode);
    const auto &ortho = *manager->orthographicCamera();
    EXPECT_EQ(manager->primaryCamera()->camera, manager->orthographicCamera());
    EXPECT_NEAR(ortho.top - ortho.bottom, 2 * 20 * std::tan(25 * std::numbers::pi / 180), 1e-4);
    EXPECT_NEAR(ortho.top - ortho.bottom, 18.65, 0.005);
    EXPECT_NEAR(ortho.right - ortho.left, (ortho.top - ortho.bottom) * 1000 / 600, 1e-3);
    EXPECT_FLOAT_EQ(ortho.near, 20 - 3 - 2);
    EXPECT_FLOAT_EQ(ortho.far, 20 + 3 + 5);
    EXPECT_FLOAT_EQ(ortho.zoom, 2);

    TopDownOrthographicCameraProjectionMode topDown;
    topDown.topPoi = scene::Vec3(0, 10, 0);
    topDown.bottomPoi = scene::Vec3(0, -2, 0);
    manager->switchCameraForNewProjection(topDown);
    EXPECT_FLOAT_EQ(ortho.top, 6);
    EXPECT_FLOAT_EQ(ortho.near, -500);
    EXPECT_FLOAT_EQ(ortho.far, 1000);

    manager->switchCameraForNewProjection(PerspectiveCameraProjectionMode{});
    EXPECT_EQ(manager->primaryCamera()->camera, manager->perspectiveCamera());
}

TEST(CamerasManagerProjection, CameraStateTurnsBothCamerasButNeverRolls)
{
    auto manager = makeCamerasManagerForTest();
    CameraState state;
    state.position = Eigen::Vector3d(1, 2, 3);
    state.rotation = Rotation{0.3, 0.5, 1.0};
    state.initialRotation = Rotation{};
    state.primaryPerspectiveCameraFOV = 40;
    const float yBefore = manager->perspectiveCamera()->rotation().y;
    manager->applyPrimaryCameraState(state);
    for (const scene::Camera *camera :
         {static_cast<scene::Camera *>(manager->perspectiveCamera().get()),
          static_cast<scene::Camera *>(manager->orthographicCamera().get())}) {
        EXPECT_FLOAT_EQ(camera->rotation().x, 0.3f);
        EXPECT_FLOAT_EQ(camera->rotation().y, yBefore);
        EXPECT_FLOAT_EQ(camera->rotation().z, 0.5f);
        EXPECT_EQ(camera->position(), scene::Vec3(1, 2, 3));
    }
    EXPECT_FLOAT_EQ(manager->perspectiveCamera()->fov, 40);
}

TEST(TopDownFromActiveCamera, RegionsByViewDirection)
{
    constexpr double kDeg = std::numbers::pi / 180;
    // Straight down from 10 m: both edges hit, the centre lies under the view's middle.
    {
        auto manager = makeCamerasManagerForTest();
        aimPrimaryCamera(*manager, {0, 0, 10}, {0, 0, 0}, {1, 0, 0});
        const auto mode = topDownModeFromActiveCamera(*manager, 0);
        const float edge = static_cast<float>(10 * std::tan(25 * kDeg));
        EXPECT_NEAR((mode.topPoi + mode.bottomPoi).norm(), 0, 1e-4);
        EXPECT_NEAR(mode.topPoi.norm(), edge, 1e-3);
        EXPECT_NEAR(mode.topPoi.z(), 0, 1e-4);
        EXPECT_EQ(mode.zoom, 1);
    }
    // Tilted 45 degrees down: the far edge is cut to 1.5 times the near edge's distance.
    {
        auto manager = makeCamerasManagerForTest();
        aimPrimaryCamera(*manager, {0, 0, 10}, {10, 0, 0});
        const auto mode = topDownModeFromActiveCamera(*manager, 0);
        const float nearEdge = static_cast<float>(10 / std::tan(70 * kDeg));
        EXPECT_NEAR(mode.bottomPoi.x(), nearEdge, 1e-3);
        EXPECT_NEAR(mode.topPoi.x(), 10 + 1.5f * (10 - nearEdge), 1e-3);
    }
    // Level view 2 m above ground at height 1: the lower edge is extrapolated, the upper
    // edge (which misses) is put 1.5 times beyond the centre.
    {
        auto manager = makeCamerasManagerForTest();
        aimPrimaryCamera(*manager, {0, 0, 3}, {10, 0, 3});
        const auto mode = topDownModeFromActiveCamera(*manager, 1);
        const float base = static_cast<float>(2 / std::tan(25 * kDeg));
        const float centre = base + 2 * base;
        EXPECT_NEAR(mode.bottomPoi.x(), base, 1e-3);
        EXPECT_NEAR(mode.bottomPoi.z(), 1, 1e-4);
        EXPECT_NEAR(mode.topPoi.x(), centre + 1.5f * (centre - base), 1e-2);
    }
    // No ground in sight (looking up), and a near-level view whose lower edge points above
    // the horizon: the fixed region.
    for (const auto &target : {scene::Vec3(0.1f, 0, 20), scene::Vec3(10, 0, 10 + 5.3f)}) {
        auto manager = makeCamerasManagerForTest();
        aimPrimaryCamera(*manager, {0, 0, 10}, target);
        const auto mode = topDownModeFromActiveCamera(*manager, 0);
        EXPECT_EQ(mode.bottomPoi, scene::Vec3(-50, 0, 0));
        EXPECT_EQ(mode.topPoi, scene::Vec3(50, 0, 0));
    }
}
