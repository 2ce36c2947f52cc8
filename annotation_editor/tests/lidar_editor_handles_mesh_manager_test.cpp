#include "annotation_editor/editor_3d/interactions/editor_3d_content_interactions_cubit.h"
#include "annotation_editor/editor_3d/interactions/editor_3d_content_interactions_watcher.h"
#include "annotation_editor/lidar/utils/editor_handles_mesh_manager.h"
#include "annotation_editor/editor_3d/visualization/visualization_settings.h"
#include "annotation_editor/tests/lidar_cuboid_test_support.h"
#include "annotation_editor/tools/common/handles_3d.h"
#include "annotation_editor/tools/common/handles_3d_lidar_cuboid.h"

#include "scene/core/perspective_camera.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/mesh.h"

#include <gtest/gtest.h>

#include <set>

namespace lidar_editor_handles_tests {

using annotation_editor::Editor3dContentInteractionsCubit;
using annotation_editor::EditorHandlesMeshManager;
using annotation_editor::HandlePtr;
using annotation_editor::HandleStatusInSimilarHandlesGroup;
using annotation_editor::InvisiblePolylineVertexHandle;
using annotation_editor::MoveCuboidForward3dHandle;
using annotation_editor::MoveCuboidUp3dHandle;
using annotation_editor::MoveFace3dHandleLidarTopFace;
using annotation_editor::MoveOnXYPlane3dHandle;
using annotation_editor::RotateObject3dHandleLidar;
using annotation_editor::SceneInteractionsProvider;
using annotation_editor::SceneObjects;
using annotation_editor::UpAxisRotateObject3dHandleLidar;
using cuboid_testing::CuboidSpec;
using cuboid_testing::frame;
using cuboid_testing::LidarFrameKey;
using cuboid_testing::makeAnswer;
using cuboid_testing::makeCuboid;
using cuboid_testing::makeStation;
using cuboid_testing::makeTrack;
using cuboid_testing::objectId;
using cuboid_testing::PointCloudCuboid;

namespace {

struct HandlesFixture
{
    HandlesFixture() : manager({frame(0), frame(1)}, interactions)
    {
        manager.stageAllFrames();
        SceneInteractionsProvider provider;
        provider.addToScene = [this](const SceneObjects &objects) {
            for (const auto &object : objects)
                inScene.insert(object.get());
        };
        provider.removeFromScene = [this](const SceneObjects &objects) {
            for (const auto &object : objects)
                inScene.erase(object.get());
        };
        (void)manager.joinScene(provider, {});
        QObject::connect(&interactions, &Editor3dContentInteractionsCubit::stateChanged, &context,
                         [this] { ++interactionUpdates; });
    }

    [[nodiscard]] std::size_t registeredHandles() const
    {
        return interactions.state().handlesInteractionSubjects->size();
    }

    Editor3dContentInteractionsCubit interactions;
    EditorHandlesMeshManager manager;
    QObject context;
    std::set<const scene::Object3D *> inScene;
    int interactionUpdates = 0;
};

HandlePtr forwardArrows(
    double x,
    HandleStatusInSimilarHandlesGroup status = HandleStatusInSimilarHandlesGroup::noneActive,
    std::optional<LidarFrameKey> frameKey = frame(0))
{
    return std::make_shared<MoveCuboidForward3dHandle>(
        makeCuboid({.id = 1, .x = static_cast<float>(x), .dx = 4, .dy = 2, .dz = 1.5}), status,
        frameKey);
}

HandlePtr pickSphereAt(const QVector3D &position)
{
    return std::make_shared<InvisiblePolylineVertexHandle>(QStringLiteral("vertex"), position);
}

} // namespace

TEST(EditorHandlesMeshManager, EqualValuesKeepTheirObjectsAndChangedOnesAreRebuiltAndReleased)
{
    HandlesFixture fixture;
    fixture.manager.replaceAllHandles({forwardArrows(0)});
    const auto first = fixture.manager.objectOf(forwardArrows(0));
    ASSERT_TRUE(first);
    EXPECT_TRUE(fixture.inScene.contains(first.get()));
    EXPECT_EQ(fixture.registeredHandles(), 1u);
    const int updates = fixture.interactionUpdates;

    fixture.manager.replaceAllHandles({forwardArrows(0)});
    EXPECT_EQ(fixture.manager.objectOf(forwardArrows(0)), first);
    EXPECT_EQ(fixture.interactionUpdates, updates);

    // The cuboid moved: a new object, the old one leaves the scene and gives back its material.
    auto queue = std::make_shared<scene::DisposalQueue>();
    auto &arrowMesh = static_cast<scene::Mesh &>(*first->children().front()->children().front());
    arrowMesh.material->attachDisposalQueue(queue);
    arrowMesh.geometry->attachDisposalQueue(queue);
    fixture.manager.replaceAllHandles({forwardArrows(1)});
    const auto second = fixture.manager.objectOf(forwardArrows(1));
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_FALSE(fixture.inScene.contains(first.get()));
    EXPECT_TRUE(fixture.inScene.contains(second.get()));
    EXPECT_EQ(fixture.registeredHandles(), 1u);
    EXPECT_EQ(fixture.interactions.state().handlesInteractionSubjects->front(), second);
    // The material was the arrow's own; the shaft shape is shared and stays.
    EXPECT_EQ(queue->ids, std::vector<std::uint64_t>{arrowMesh.material->id()});

    fixture.manager.replaceAllHandles({});
    EXPECT_TRUE(fixture.manager.handleObjects().empty());
    EXPECT_FALSE(fixture.inScene.contains(second.get()));
    EXPECT_EQ(fixture.registeredHandles(), 0u);
}

TEST(EditorHandlesMeshManager, HandlesOfUndisplayableFramesGetNoObjects)
{
    HandlesFixture fixture;
    fixture.manager.replaceAllHandles(
        {forwardArrows(0, HandleStatusInSimilarHandlesGroup::noneActive, frame(7)),
         pickSphereAt({1, 2, 3})});
    ASSERT_EQ(fixture.manager.handleObjects().size(), 1u);
    EXPECT_EQ(fixture.manager.handleObjects().front().first,
              EditorHandlesMeshManager::frameIndependentHandlesFrameKey());
    EXPECT_EQ(fixture.registeredHandles(), 1u);
}

TEST(EditorHandlesMeshManager, ActiveDragsReplaceArrowsAndOtherRingsByEmptyObjects)
{
    using Status = HandleStatusInSimilarHandlesGroup;
    const auto ring = [](Status status) {
        RotateObject3dHandleLidar::Placement placement;
        placement.size = 4;
        placement.status = status;
        placement.activeFrame = frame(0);
        return HandlePtr(std::make_shared<UpAxisRotateObject3dHandleLidar>(placement));
    };
    const auto face = [](Status status) {
        return HandlePtr(std::make_shared<MoveFace3dHandleLidarTopFace>(makeCuboid({.id = 1}),
                                                                        status, frame(0)));
    };
    struct Case
    {
        const char *name;
        HandlePtr handle;
        bool drawn;
    };
    const Case cases[] = {
        {"arrows, none active", forwardArrows(0, Status::noneActive), true},
        {"arrows, current active", forwardArrows(0, Status::currentActive), false},
        {"arrows, other active", forwardArrows(0, Status::otherActive), false},
        {"face, other active", face(Status::otherActive), false},
        {"ring, current active", ring(Status::currentActive), true},
        {"ring, other active", ring(Status::otherActive), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        HandlesFixture fixture;
        fixture.manager.replaceAllHandles({c.handle});
        const auto object = fixture.manager.objectOf(c.handle);
        ASSERT_TRUE(object);
        const bool drawn =
            !object->children().empty() || object->kind() != scene::ObjectKind::Object;
        EXPECT_EQ(drawn, c.drawn);
    }
}

TEST(EditorHandlesMeshManager, AxisArrowOfA4MetreCuboidRunsFrom4To5125Metres)
{
    HandlesFixture fixture;
    fixture.manager.replaceAllHandles({forwardArrows(0)});
    const auto pair = fixture.manager.objectOf(forwardArrows(0));
    ASSERT_EQ(pair->children().size(), 2u);
    const auto &front = *pair->children()[0];
    pair->updateMatrixWorld();
    EXPECT_TRUE(front.worldPosition().isApprox(scene::Vec3(4, 0, 0), 1e-5f));
    EXPECT_TRUE(front.localToWorld({0, 0, 1.125f}).isApprox(scene::Vec3(5.125f, 0, 0), 1e-5f));
    EXPECT_TRUE(pair->children()[1]
                    ->localToWorld({0, 0, 1.125f})
                    .isApprox(scene::Vec3(-5.125f, 0, 0), 1e-5f));
    // Every pickable part names its handle; the pair itself does not.
    const auto &head = *front.children()[1];
    EXPECT_EQ(annotation_editor::handle3dFromUserData(head), forwardArrows(0));
    EXPECT_FALSE(annotation_editor::handle3dFromUserData(*pair));

    // Up arrows stand straight above and below the cuboid.
    const HandlePtr up = std::make_shared<MoveCuboidUp3dHandle>(
        makeCuboid({.id = 1, .dx = 4, .dy = 2, .dz = 1.5, .yaw = 0.7}),
        HandleStatusInSimilarHandlesGroup::noneActive, frame(0));
    fixture.manager.replaceAllHandles({up});
    const auto upPair = fixture.manager.objectOf(up);
    upPair->updateMatrixWorld();
    const auto tips = std::set<float>{upPair->children()[0]->localToWorld({0, 0, 1.125f}).z(),
                                      upPair->children()[1]->localToWorld({0, 0, 1.125f}).z()};
    EXPECT_NEAR(*tips.begin(), -2.625f, 1e-4f);
    EXPECT_NEAR(*tips.rbegin(), 2.625f, 1e-4f);
}

TEST(EditorHandlesMeshManager, PickSpheresKeepTheirScreenSize)
{
    HandlesFixture fixture;
    const HandlePtr near = pickSphereAt({0, 0, -2});
    const HandlePtr far = std::make_shared<InvisiblePolylineVertexHandle>(QStringLiteral("far"),
                                                                          QVector3D(0, 0, -10));
    const HandlePtr behind = std::make_shared<InvisiblePolylineVertexHandle>(
        QStringLiteral("behind"), QVector3D(0, 0, 3));
    fixture.manager.replaceAllHandles({near, far, behind, forwardArrows(0)});
    scene::PerspectiveCamera camera(60.0f, 1.0f, 0.1f, 100.0f);
    camera.updateProjectionMatrix();
    camera.updateMatrixWorld();
    const scene::Mat4 viewProjection = camera.projectionMatrix() * camera.matrixWorld().inverse();
    fixture.manager.onCameraUpdate(viewProjection, camera);
    EXPECT_NEAR(fixture.manager.objectOf(near)->scale().x(), 0.0288675f, 1e-6f);
    EXPECT_FLOAT_EQ(fixture.manager.objectOf(far)->scale().x(), 0.1f);
    EXPECT_FLOAT_EQ(fixture.manager.objectOf(behind)->scale().x(), 0.0f);
    EXPECT_FLOAT_EQ(fixture.manager.objectOf(forwardArrows(0))->scale().x(), 1.0f);
}

TEST(EditorHandlesMeshManager, PlaneDiscsSitOneMetreBeyondTheCuboidInTheirPlane)
{
    HandlesFixture fixture;
    const HandlePtr xy = std::make_shared<MoveOnXYPlane3dHandle>(
        makeCuboid({.id = 1, .dx = 4, .dy = 2, .dz = 1.5}),
        HandleStatusInSimilarHandlesGroup::noneActive, frame(1));
    fixture.manager.replaceAllHandles({xy});
    const auto disc = fixture.manager.objectOf(xy);
    ASSERT_TRUE(disc);
    EXPECT_TRUE(disc->position().isApprox(scene::Vec3(3, 2, 0), 1e-5f));
    EXPECT_TRUE(disc->worldDirection().isApprox(scene::Vec3(0, 0, 1), 1e-4f));
    const auto &material = *static_cast<scene::Mesh &>(*disc).material;
    EXPECT_FALSE(material.depthWrite);
    EXPECT_EQ(static_cast<const scene::MeshBasicMaterial &>(material).color,
              (scene::Color{1, 1, 0, 1}));
}

} // namespace lidar_editor_handles_tests
