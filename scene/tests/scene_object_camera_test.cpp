#include "scene/core/orthographic_camera.h"
#include "scene/core/perspective_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace scene {
namespace {

constexpr float kSceneObjectCameraPi = std::numbers::pi_v<float>;

TEST(SceneObject, WorldMatricesFollowTheParentChain)
{
    auto parent = std::make_shared<Group>();
    auto child = std::make_shared<Object3D>();
    parent->add(child);
    parent->setPosition(10, 0, 0);
    parent->setRotation(0, 0, kSceneObjectCameraPi / 2);
    parent->setScale(2);
    child->setPosition(1, 0, 0);
    parent->updateMatrixWorld();
    EXPECT_TRUE(child->worldPosition().isApprox(Vec3(10, 2, 0), 1e-5f));
    EXPECT_TRUE(child->worldScale().isApprox(Vec3(2, 2, 2), 1e-5f));
    EXPECT_TRUE(child->worldToLocal(Vec3(10, 4, 0)).isApprox(Vec3(1, 0, 0), 1e-5f));
    EXPECT_TRUE(child->localToWorld(Vec3(0, 1, 0)).isApprox(Vec3(8, 2, 0), 1e-5f));

    // updateWorldMatrix from a leaf brings its ancestors up to date first.
    parent->setPosition(0, 0, 5);
    child->updateWorldMatrix(true, false);
    EXPECT_TRUE(child->worldPosition().isApprox(Vec3(0, 2, 5), 1e-5f));
}

TEST(SceneObject, TreeEditsKeepOneParentAndRefuseCycles)
{
    auto a = std::make_shared<Group>();
    auto b = std::make_shared<Group>();
    auto c = std::make_shared<Object3D>();
    EXPECT_TRUE(a->add(c));
    EXPECT_TRUE(b->add(c));
    EXPECT_TRUE(a->children().empty());
    EXPECT_EQ(c->parent(), b.get());
    EXPECT_TRUE(a->add(b));
    EXPECT_FALSE(b->add(a)) << "an ancestor cannot become a child";
    EXPECT_FALSE(a->add(a));
    c->removeFromParent();
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_TRUE(b->children().empty());

    b->add(c);
    b->visible = false;
    int all = 0, visible = 0;
    a->traverse([&](Object3D &) { ++all; });
    a->traverseVisible([&](Object3D &) { ++visible; });
    EXPECT_EQ(all, 3);
    EXPECT_EQ(visible, 1);
    c->name = QStringLiteral("leaf");
    EXPECT_EQ(a->findByName(QStringLiteral("leaf")), c.get());
}

TEST(SceneObject, RotationKeepsEulerAnglesAndQuaternionInStep)
{
    Object3D object;
    object.setRotationOrder(EulerOrder::ZYX);
    object.setRotation(0.1f, 0.2f, 0.3f);
    EXPECT_FLOAT_EQ(object.rotation().y, 0.2f) << "angles as set are kept";
    const Quat expected = Euler{0.1f, 0.2f, 0.3f, EulerOrder::ZYX}.toQuaternion();
    EXPECT_NEAR(std::abs(object.quaternion().dot(expected)), 1.0f, 1e-6f);
    object.setQuaternion(quatXyzw(0, 0, std::sin(0.25f), std::cos(0.25f)));
    EXPECT_NEAR(object.rotation().z, 0.5f, 1e-5f);
    EXPECT_NEAR(object.rotation().x, 0.0f, 1e-5f);
}

TEST(SceneObject, LookAtTurnsCamerasAndObjectsOppositeWays)
{
    Object3D::setDefaultUp(Vec3(0, 0, 1));
    PerspectiveCamera camera;
    Object3D marker;
    Object3D::setDefaultUp(Vec3(0, 1, 0));
    EXPECT_EQ(camera.up(), Vec3(0, 0, 1));
    camera.setRotationOrder(EulerOrder::ZYX);
    camera.lookAt(Vec3(1, 0, 0));
    camera.updateMatrixWorld();
    EXPECT_TRUE(camera.worldDirection().isApprox(Vec3(1, 0, 0), 1e-5f));
    // With +Z up the camera's own up is world +Z.
    EXPECT_TRUE((camera.quaternion() * Vec3(0, 1, 0)).isApprox(Vec3(0, 0, 1), 1e-5f));
    marker.lookAt(Vec3(0, 5, 0));
    marker.updateMatrixWorld();
    EXPECT_TRUE(marker.worldDirection().isApprox(Vec3(0, 1, 0), 1e-5f));
}

TEST(SceneCamera, PerspectiveProjectsAndUnprojects)
{
    PerspectiveCamera camera(90.0f, 2.0f, 1.0f, 100.0f);
    camera.updateMatrixWorld();
    // At distance 1 with a 90 degree vertical view the top edge is y = 1, the right x = 2.
    EXPECT_TRUE(camera.project(Vec3(2, 1, -1)).head<2>().isApprox(Vec2(1, 1), 1e-5f));
    EXPECT_NEAR(camera.project(Vec3(0, 0, -1)).z(), -1.0f, 1e-5f);
    EXPECT_NEAR(camera.project(Vec3(0, 0, -100)).z(), 1.0f, 1e-4f);
    EXPECT_TRUE(camera.unproject(camera.project(Vec3(0.3f, -0.2f, -7)))
                    .isApprox(Vec3(0.3f, -0.2f, -7), 1e-3f));
    camera.zoom = 2.0f;
    camera.updateProjectionMatrix();
    EXPECT_TRUE(camera.project(Vec3(1, 0.5f, -1)).head<2>().isApprox(Vec2(1, 1), 1e-5f));
}

TEST(SceneCamera, ViewOffsetShowsThePartOfTheFullView)
{
    struct Case
    {
        const char *name;
        std::shared_ptr<Camera> camera;
    };
    const Case cases[] = {
        {"perspective", std::make_shared<PerspectiveCamera>(50.0f, 2.0f, 0.1f, 100.0f)},
        {"orthographic", std::make_shared<OrthographicCamera>(-4, 4, 2, -2, 0.1f, 100.0f)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Camera &camera = *c.camera;
        camera.updateMatrixWorld();
        // A point at full-view pixel (300, 50) of 400 x 200 is at (100, 50) of the sub-view
        // whose top-left is (200, 0) and size 200 x 100.
        const float fullX = 300.0f / 400.0f * 2 - 1;
        const float fullY = 1 - 50.0f / 200.0f * 2;
        const Vec3 world = camera.unproject(Vec3(fullX, fullY, 0.3f));
        camera.setViewOffset(ViewOffset{400, 200, 200, 0, 200, 100});
        const Vec3 ndc = camera.project(world);
        EXPECT_NEAR(ndc.x(), 100.0f / 200.0f * 2 - 1, 1e-4f);
        EXPECT_NEAR(ndc.y(), 1 - 50.0f / 100.0f * 2, 1e-4f);
        camera.clearViewOffset();
        EXPECT_NEAR(camera.project(world).x(), fullX, 1e-4f);
    }
}

TEST(SceneCamera, OrthographicZoomShrinksTheVisibleBox)
{
    OrthographicCamera camera(-2, 2, 1, -1, 0.1f, 10.0f);
    camera.setPosition(0, 0, 5);
    camera.updateMatrixWorld();
    EXPECT_TRUE(camera.project(Vec3(2, 1, 0)).head<2>().isApprox(Vec2(1, 1), 1e-5f));
    camera.zoom = 2;
    camera.updateProjectionMatrix();
    EXPECT_TRUE(camera.project(Vec3(1, 0.5f, 0)).head<2>().isApprox(Vec2(1, 1), 1e-5f));
    EXPECT_TRUE(camera.worldDirection().isApprox(Vec3(0, 0, -1)));
}

} // namespace
} // namespace scene
