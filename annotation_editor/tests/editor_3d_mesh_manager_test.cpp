// How a scene mesh manager joins a scene, changes it and leaves it.

#include "annotation_editor/editor_3d/scene_objects/three_mesh_manager.h"
#include "annotation_editor/editor_3d/visualization/visualization_settings.h"
#include "scene/core/object3d.h"
#include "scene/core/scene_root.h"

#include <gtest/gtest.h>

using namespace annotation_editor;

namespace {

class MarkerMeshManagerForTest final : public ThreeMeshManager
{
public:
    SceneObjects createInitialScene(const VisualizationSettings &) override { return {initial}; }
    void showExtra() { addToScene({extra}); }
    void hideExtra() { removeFromScene({extra}); }

    std::shared_ptr<scene::Object3D> initial = std::make_shared<scene::Group>();
    std::shared_ptr<scene::Object3D> extra = std::make_shared<scene::Group>();
};

} // namespace

TEST(ThreeMeshManager, ChangesBeforeJoiningTouchNoScene)
{
    MarkerMeshManagerForTest manager;
    manager.showExtra();
    EXPECT_EQ(manager.extra->parent(), nullptr);
    EXPECT_FALSE(manager.initialized());
    EXPECT_FALSE(manager.sceneInitialized().isFinished());
}

TEST(ThreeMeshManager, JoinAddOnceRemoveDisposeAndJoinAgain)
{
    scene::Scene scene;
    MarkerMeshManagerForTest manager;
    const auto initial = manager.joinScene(SceneInteractionsProvider::forScene(scene), {});
    ASSERT_EQ(initial.size(), 1u);
    EXPECT_TRUE(manager.initialized());
    EXPECT_TRUE(manager.sceneInitialized().isFinished());

    manager.showExtra();
    manager.showExtra();
    EXPECT_EQ(scene.children().size(), 1u);
    manager.hideExtra();
    EXPECT_TRUE(scene.children().empty());

    const auto firstJoin = manager.sceneInitialized();
    manager.dispose();
    EXPECT_FALSE(manager.initialized());
    EXPECT_FALSE(manager.sceneInteractionsProvider().has_value());
    manager.showExtra();
    EXPECT_TRUE(scene.children().empty());

    (void)manager.joinScene(SceneInteractionsProvider::forScene(scene), {});
    EXPECT_TRUE(firstJoin.isFinished());
    EXPECT_TRUE(manager.sceneInitialized().isFinished());
    manager.showExtra();
    EXPECT_EQ(scene.children().size(), 1u);
}
