#include "scene/gl/render_list.h"

#include "scene/core/geometry_builders.h"
#include "scene/core/perspective_camera.h"
#include "scene/core/scene_root.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/lights.h"
#include "scene/objects/mesh.h"

#include <gtest/gtest.h>

#include <limits>

namespace scene {
namespace {

class SceneRenderList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        camera.setPosition(0, 0, 10);
        camera.updateMatrixWorld();
    }

    std::shared_ptr<Mesh> add(float z, int renderOrder, bool transparent, float x = 0)
    {
        auto material = std::make_shared<MeshBasicMaterial>();
        material->transparent = transparent;
        auto mesh = std::make_shared<Mesh>(makePlaneGeometry(1, 1), material);
        mesh->setPosition(x, 0, z);
        mesh->renderOrder = renderOrder;
        root.add(mesh);
        return mesh;
    }

    std::vector<const Renderable *> build(bool transparent)
    {
        root.updateMatrixWorld();
        list.build(root, camera);
        std::vector<const Renderable *> out;
        for (const RenderItem &item : transparent ? list.transparent() : list.opaque())
            out.push_back(item.object);
        return out;
    }

    Scene root;
    PerspectiveCamera camera{50.0f, 1.0f, 0.1f, 100.0f};
    RenderList list;
};

TEST_F(SceneRenderList, OpaqueSortsByRenderOrderThenFrontToBack)
{
    const auto far = add(-5, 0, false);
    const auto near = add(5, 0, false);
    const auto last = add(6, 1000, false);
    const auto first = add(-50, -100, false);
    // Same material for near and far would sort by material first; here each has its own, so
    // give them one to see the depth order.
    near->material = far->material;
    EXPECT_EQ(build(false),
              (std::vector<const Renderable *>{first.get(), near.get(), far.get(), last.get()}));
}

TEST_F(SceneRenderList, TransparentSortsByRenderOrderThenBackToFront)
{
    const auto near = add(5, 0, true);
    const auto far = add(-5, 0, true);
    const auto overlay = add(-20, 1, true);
    add(0, 0, false);
    EXPECT_EQ(build(true), (std::vector<const Renderable *>{far.get(), near.get(), overlay.get()}));
    EXPECT_EQ(list.opaque().size(), 1u);
}

TEST_F(SceneRenderList, CullsHiddenOffLayerOutOfViewAndInvisibleMaterials)
{
    add(0, 0, false)->visible = false;
    add(0, 0, false)->layers.set(5);
    add(0, 0, false, 500.0f);
    add(0, 0, false)->material->visible = false;
    const auto notCulled = add(0, 0, false, 500.0f);
    notCulled->frustumCulled = false;
    add(20, 0, false); // behind the camera
    EXPECT_EQ(build(false), (std::vector<const Renderable *>{notCulled.get()}));
}

TEST_F(SceneRenderList, CollectsLights)
{
    auto ambient = std::make_shared<AmbientLight>();
    ambient->color = Color{1, 0.5f, 0, 1};
    ambient->intensity = 0.5f;
    root.add(ambient);
    auto sun = std::make_shared<DirectionalLight>();
    sun->setPosition(0, 0, 10);
    root.add(sun);
    build(false);
    EXPECT_FLOAT_EQ(list.ambientLight().r, 0.5f);
    EXPECT_FLOAT_EQ(list.ambientLight().g, 0.25f);
    ASSERT_EQ(list.directionalLights().size(), 1u);
    EXPECT_TRUE(list.directionalLights()[0].directionToLight.isApprox(Vec3(0, 0, 1)));
}

} // namespace
} // namespace scene

namespace scene {
namespace {

TEST(SceneRenderListCamera, ACameraWithoutAspectYetSortsWithoutFault)
{
    Scene root;
    for (int i = 0; i < 50; ++i) {
        auto mesh =
            std::make_shared<Mesh>(makePlaneGeometry(1, 1), std::make_shared<MeshBasicMaterial>());
        mesh->setPosition(0, 0, -float(i));
        root.add(mesh);
    }
    PerspectiveCamera camera(50.0f, std::numeric_limits<float>::quiet_NaN(), 0.1f, 100.0f);
    root.updateMatrixWorld();
    camera.updateMatrixWorld();
    RenderList list;
    list.build(root, camera);
    EXPECT_LE(list.opaque().size(), 50u);
}

} // namespace
} // namespace scene
