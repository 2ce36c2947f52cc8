// The editor ray caster: the ray under a screen point, its hits on objects and planes, and the
// navigation ray casting built on it.

#include "annotation_editor/editor_3d/raycasting/camera_focus_point_finder.h"
#include "annotation_editor/editor_3d/raycasting/editor_raycaster.h"
#include "annotation_editor/editor_3d/raycasting/navigation_raycasting.h"
#include "editor_3d_test_cameras.h"
#include "scene/core/geometry_builders.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/mesh.h"

#include <gtest/gtest.h>

using namespace annotation_editor;
using editor_3d_test::TestCamerasProvider;

namespace {

const QPointF kViewportCentre(50, 50);
const QPointF kOutsideEveryViewport(500, 500);

// A 2 x 2 plane at height z facing up, under the test camera; the centre ray passes through
// one of its triangles, away from their shared diagonal.
std::shared_ptr<scene::Mesh> groundTile(float z)
{
    auto mesh = std::make_shared<scene::Mesh>(scene::makePlaneGeometry(2, 2),
                                              std::make_shared<scene::MeshBasicMaterial>());
    mesh->setPosition(0.3f, 0.1f, z);
    mesh->updateMatrixWorld();
    return mesh;
}

} // namespace

TEST(EditorRaycaster, IntersectsHorizontalPlanesAtMinusZ)
{
    TestCamerasProvider cameras;
    EditorRaycaster raycaster;
    raycaster.setCameraProvider(&cameras);

    const auto ground = raycaster.findIntersectionWithXY(kViewportCentre);
    ASSERT_TRUE(ground);
    EXPECT_TRUE(ground->isApprox(scene::Vec3(0, 0, 0), 1e-4f)) << ground->transpose();

    // The plane of constant 1000 holds z = -1000, below the camera.
    const auto deep = raycaster.findIntersectionWithXY(kViewportCentre, 1000);
    ASSERT_TRUE(deep);
    EXPECT_NEAR(deep->z(), -1000, 1e-2);

    // The plane of constant -20 is z = 20, above the camera looking down: no hit.
    EXPECT_FALSE(raycaster.findIntersectionWithXY(kViewportCentre, -20));

    XYPlaneNavigationRaycasting navigation(2.5f);
    const auto hit = navigation.raycast(raycaster, QPointF(30, 60));
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->z(), 2.5f);
    EXPECT_FALSE(NoNavigationRaycasting().raycast(raycaster, kViewportCentre));
}

TEST(EditorRaycaster, OutsideEveryViewportTheRayRunsFromTheOriginDown)
{
    TestCamerasProvider cameras;
    EditorRaycaster raycaster;
    raycaster.setCameraProvider(&cameras);
    EXPECT_TRUE(raycaster.pointIsInAnyCameraViewport(kViewportCentre));
    EXPECT_TRUE(raycaster.pointIsInPrimaryCameraViewport(QPointF(100, 100)));
    EXPECT_FALSE(raycaster.pointIsInAnyCameraViewport(kOutsideEveryViewport));
    EXPECT_FALSE(raycaster.pointIsInPrimaryCameraViewport(kOutsideEveryViewport));

    const scene::Ray &ray = raycaster.getRay(kOutsideEveryViewport);
    EXPECT_EQ(ray.origin, scene::Vec3(0, 0, 0));
    EXPECT_EQ(ray.direction, scene::Vec3(0, 0, -1));

    // Without a camera provider (before the scene exists) the same fallback applies.
    EditorRaycaster unbound;
    EXPECT_EQ(unbound.getRay(kViewportCentre).direction, scene::Vec3(0, 0, -1));
    EXPECT_FALSE(unbound.pointIsInAnyCameraViewport(kViewportCentre));
}

TEST(EditorRaycaster, GetRayHandsOutItsOwnRayOverwrittenByTheNextCall)
{
    TestCamerasProvider cameras;
    EditorRaycaster raycaster;
    raycaster.setCameraProvider(&cameras);
    const scene::Ray &first = raycaster.getRay(QPointF(0, 50));
    const scene::Ray &second = raycaster.getRay(QPointF(100, 50));
    EXPECT_EQ(&first, &second);
    EXPECT_GT(first.direction.x(), 0) << "holds the second position's ray";
    EXPECT_EQ(&raycaster.getRaycaster(kViewportCentre).ray, &first);
    EXPECT_EQ(raycaster.getRaycaster(kViewportCentre).lineThreshold,
              EditorRaycaster::kLineThreshold);
}

TEST(EditorRaycaster, HitsObjectsNearestFirstAndSkipsDisabledLayersButNotTheirChildren)
{
    TestCamerasProvider cameras;
    EditorRaycaster raycaster;
    raycaster.setCameraProvider(&cameras);

    EXPECT_FALSE(raycaster.intersectsAny(kViewportCentre, {}));
    EXPECT_TRUE(raycaster.getIntersections(QPointF(0, 0), {groundTile(0)}).empty())
        << "the corner ray misses a small tile";

    const auto low = groundTile(0);
    const auto high = groundTile(5);
    const auto hits = raycaster.getIntersections(kViewportCentre, {low, high});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object, high.get());
    EXPECT_EQ(hits[1].object, low.get());

    // A parent on layer 1 (the ray caster sees layer 0) with a child on layer 0.
    auto parent = groundTile(3);
    parent->layers.set(1);
    auto child = groundTile(0);
    parent->add(child);
    parent->updateMatrixWorld();
    const auto layered = raycaster.getIntersections(kViewportCentre, {parent});
    ASSERT_EQ(layered.size(), 1u);
    EXPECT_EQ(layered[0].object, child.get());
    EXPECT_TRUE(raycaster.intersectsAny(kViewportCentre, {parent}));
    child->layers.set(2);
    EXPECT_FALSE(raycaster.intersectsAny(kViewportCentre, {parent}));
}

TEST(CameraFocusPointFinder, FindsNothingBeforeTheSceneAndTheNavigationHitAfter)
{
    TestCamerasProvider cameras;
    CameraFocusPointFinder finder;
    EXPECT_FALSE(finder.getFocusPoint(kViewportCentre));
    finder.onSceneInitialized(&cameras, std::make_shared<XYPlaneNavigationRaycasting>(1.0f));
    const auto focus = finder.getFocusPoint(kViewportCentre);
    ASSERT_TRUE(focus);
    EXPECT_TRUE(focus->isApprox(scene::Vec3(0, 0, 1), 1e-4f));
}
