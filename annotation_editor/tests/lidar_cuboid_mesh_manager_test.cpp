#include "annotation_editor/editor_3d/interactions/editor_3d_content_interactions_cubit.h"
#include "annotation_editor/lidar/utils/cuboid_annotations_mesh_manager.h"
#include "annotation_editor/lidar/utils/cuboid_frame_batch.h"
#include "annotation_editor/editor_3d/visualization/visualization_settings.h"
#include "annotation_editor/tests/lidar_cuboid_test_support.h"

#include "scene/core/geometry_builders.h"
#include "scene/core/raycaster.h"
#include "scene/materials/mesh_basic_material.h"

#include <gtest/gtest.h>

#include <set>

namespace lidar_cuboid_mesh_manager_tests {

using annotation_editor::CuboidAnnotationsMeshManager;
using annotation_editor::CuboidFrameBatch;
using annotation_editor::CuboidRaycastInfo;
using annotation_editor::PointCloudCuboidRenderInfo;
using annotation_editor::SceneObjects;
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

// A manager joined to a recorded scene: what it added and removed, by object.
struct CuboidManagerFixture
{
    explicit CuboidManagerFixture(std::vector<LidarFrameKey> frames = {frame(0), frame(1)},
                                  CuboidAnnotationsMeshManager::Options options = {})
        : manager(frames, true, false, std::nullopt, {}, {}, withDefaults(std::move(options)))
    {
        manager.stageAllFrames();
        annotation_editor::SceneInteractionsProvider provider;
        provider.addToScene = [this](const SceneObjects &objects) {
            for (const auto &object : objects)
                inScene.insert(object.get());
        };
        provider.removeFromScene = [this](const SceneObjects &objects) {
            for (const auto &object : objects) {
                inScene.erase(object.get());
                removed.push_back(object.get());
            }
        };
        (void)manager.joinScene(provider, {});
    }

    CuboidAnnotationsMeshManager::Options
    withDefaults(CuboidAnnotationsMeshManager::Options options)
    {
        if (!options.onHiddenCuboidUidsChange)
            options.onHiddenCuboidUidsChange = [this](const QSet<QUuid> &hidden) {
                reports.push_back(hidden);
            };
        return options;
    }

    void load(const LidarFrameKey &key, const std::vector<CuboidSpec> &specs)
    {
        annotation_editor::CuboidsPerFrame cuboids;
        for (const auto &spec : specs)
            cuboids[key].push_back(makeCuboid(spec));
        manager.onLoadFrameCuboids(cuboids);
    }

    [[nodiscard]] const CuboidFrameBatch *batch(const LidarFrameKey &key) const
    {
        const auto found = manager.batches().find(key);
        return found == manager.batches().end() ? nullptr : found->second.get();
    }

    std::set<const scene::Object3D *> inScene;
    std::vector<const scene::Object3D *> removed;
    std::vector<QSet<QUuid>> reports;
    CuboidAnnotationsMeshManager manager;
};

std::vector<CuboidSpec> cuboidSpecs(int count)
{
    std::vector<CuboidSpec> specs;
    for (int i = 0; i < count; ++i)
        specs.push_back({.id = i + 1, .x = static_cast<float>(i * 5)});
    return specs;
}

scene::Vec3 vertexOf(const scene::BufferAttribute &attribute, std::size_t vertex)
{
    return attribute.vec3(vertex);
}

void expectVertex(const scene::BufferAttribute &attribute, std::size_t vertex,
                  const scene::Vec3 &expected)
{
    SCOPED_TRACE(testing::Message() << "vertex " << vertex);
    EXPECT_TRUE(vertexOf(attribute, vertex).isApprox(expected, 1e-5f))
        << vertexOf(attribute, vertex).transpose();
}

} // namespace

TEST(CuboidMeshManager, OneCuboidFillsGoldenBuffersAndSmallestPickingMesh)
{
    CuboidManagerFixture fixture;
    fixture.load(frame(0), {{.id = 1, .x = 10, .dx = 4, .dy = 2, .dz = 2}});
    const auto *batch = fixture.batch(frame(0));
    ASSERT_NE(batch, nullptr);
    const auto &wire = *batch->wireframe()->geometry->attribute("position");
    const auto &faces = *batch->frontFaces()->geometry->attribute("position");
    EXPECT_EQ(wire.values<float>().size(), 84u);
    EXPECT_EQ(batch->wireframe()->geometry->attribute("color")->values<float>().size(), 84u);
    EXPECT_EQ(faces.values<float>().size(), 18u);
    EXPECT_EQ(batch->frontFaces()->geometry->attribute("color")->values<float>().size(), 18u);
    EXPECT_EQ(batch->raycastCapacity(), 8u);
    EXPECT_EQ(batch->interactionMesh()->count(), 1u);
    EXPECT_FALSE(batch->interactionMesh()->visible);

    // Edge (0,1) of the bottom ring, the first upright (0,4), the heading mark.
    expectVertex(wire, 0, {8, -1, -1});
    expectVertex(wire, 1, {12, -1, -1});
    expectVertex(wire, 16, {8, -1, -1});
    expectVertex(wire, 17, {8, -1, 1});
    expectVertex(wire, 24, {8, -1, 1});
    expectVertex(wire, 25, {12, 0, 1});
    expectVertex(wire, 26, {8, 1, 1});
    expectVertex(wire, 27, {12, 0, 1});
    // Front face (+x): corners 2, 1, 5 then 2, 6, 5.
    expectVertex(faces, 0, {12, 1, -1});
    expectVertex(faces, 1, {12, -1, -1});
    expectVertex(faces, 2, {12, -1, 1});
    expectVertex(faces, 4, {12, 1, 1});
    // Every vertex carries the cuboid's colour; all three objects are in the scene.
    const auto colors = batch->wireframe()->geometry->attribute("color")->values<float>();
    const auto expected = fixture.manager.cuboidColor(makeCuboid({.id = 1}));
    EXPECT_FLOAT_EQ(colors[27 * 3], expected.r);
    EXPECT_FLOAT_EQ(colors[27 * 3 + 2], expected.b);
    for (const auto &object : batch->objects())
        EXPECT_TRUE(fixture.inScene.contains(object.get()));
}

TEST(CuboidMeshManager, OffsetFaceCuboidFacesPlusYWithHeadingMarkFromCorners5And4)
{
    CuboidManagerFixture fixture;
    fixture.load(frame(0), {{.id = 1, .dx = 2, .dy = 2, .dz = 2, .offsetFace = true}});
    const auto &wire = *fixture.batch(frame(0))->wireframe()->geometry->attribute("position");
    const auto &faces = *fixture.batch(frame(0))->frontFaces()->geometry->attribute("position");
    expectVertex(wire, 24, {1, -1, 1});
    expectVertex(wire, 25, {0, 1, 1});
    expectVertex(wire, 26, {-1, -1, 1});
    expectVertex(wire, 27, {0, 1, 1});
    // Corners 3, 2, 6 then 3, 7, 6: every face vertex lies on y = +1.
    for (std::size_t vertex = 0; vertex < 6; ++vertex)
        EXPECT_FLOAT_EQ(faces.vec3(vertex).y(), 1.0f);
    expectVertex(faces, 0, {-1, 1, -1});
    expectVertex(faces, 4, {-1, 1, 1});
}

TEST(CuboidMeshManager, PickingMeshGrowsByDoublingAndBuffersFitTheCount)
{
    struct Case
    {
        const char *name;
        int before;
        int after;
        std::size_t capacityBefore;
        std::size_t capacityAfter;
        bool newMesh;
    };
    const Case cases[] = {
        {"20 reused at 11", 10, 11, 20, 20, false},
        {"10 grows to 22 at 11", 5, 11, 10, 22, true},
        {"shrink keeps capacity", 10, 3, 20, 20, false},
        {"equal count", 4, 4, 8, 8, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CuboidManagerFixture fixture;
        fixture.load(frame(0), cuboidSpecs(c.before));
        const auto *batch = fixture.batch(frame(0));
        ASSERT_EQ(batch->raycastCapacity(), c.capacityBefore);
        const auto *oldMesh = batch->interactionMesh().get();
        const auto *oldPositions = batch->wireframe()->geometry->attribute("position");

        annotation_editor::CuboidRenderInfosPerFrame infos;
        for (const auto &spec : cuboidSpecs(c.after))
            infos[frame(0)].push_back({makeCuboid(spec), std::nullopt});
        fixture.manager.replaceAllCuboids(infos);

        batch = fixture.batch(frame(0));
        EXPECT_EQ(batch->raycastCapacity(), c.capacityAfter);
        EXPECT_EQ(batch->interactionMesh()->count(), static_cast<std::size_t>(c.after));
        EXPECT_EQ(batch->interactionMesh().get() != oldMesh, c.newMesh);
        EXPECT_EQ(batch->wireframe()->geometry->attribute("position")->count(),
                  28u * static_cast<std::size_t>(c.after));
        EXPECT_EQ(batch->frontFaces()->geometry->attribute("position")->count(),
                  6u * static_cast<std::size_t>(c.after));
        EXPECT_EQ(batch->wireframe()->geometry->attribute("position") == oldPositions,
                  c.before == c.after);
        // A replaced picking mesh leaves the scene; its successor enters with the show.
        EXPECT_EQ(fixture.inScene.contains(oldMesh), !c.newMesh);
        EXPECT_TRUE(fixture.inScene.contains(batch->interactionMesh().get()));
    }
}

TEST(CuboidMeshManager, FrameWithEveryCuboidHiddenLosesItsBatch)
{
    CuboidManagerFixture fixture;
    fixture.load(frame(0), {{.id = 1}});
    fixture.load(frame(1), {{.id = 2}});
    const auto objects = fixture.batch(frame(0))->objects();
    fixture.manager.changeCuboidVisibility(objectId(1), false);
    EXPECT_EQ(fixture.batch(frame(0)), nullptr);
    EXPECT_NE(fixture.batch(frame(1)), nullptr);
    for (const auto &object : objects)
        EXPECT_FALSE(fixture.inScene.contains(object.get()));
    ASSERT_EQ(fixture.reports.size(), 1u);
    EXPECT_EQ(fixture.reports.back(), QSet<QUuid>{objectId(1)});

    fixture.manager.changeCuboidVisibility(objectId(1), true);
    ASSERT_NE(fixture.batch(frame(0)), nullptr);
    EXPECT_TRUE(fixture.inScene.contains(fixture.batch(frame(0))->wireframe().get()));
    EXPECT_EQ(fixture.reports.back(), QSet<QUuid>{});
}

TEST(CuboidMeshManager, LoadingSkipsUndisplayableFramesAndEqualCuboidsRewriteNothing)
{
    CuboidManagerFixture fixture({frame(0)});
    fixture.load(frame(5), {{.id = 1}});
    EXPECT_TRUE(fixture.manager.storedCuboids().empty());

    fixture.load(frame(0), {{.id = 1}, {.id = 2, .x = 5}});
    const auto version =
        fixture.batch(frame(0))->wireframe()->geometry->attribute("position")->version();
    fixture.load(frame(0), {{.id = 2, .x = 5}});
    EXPECT_EQ(fixture.batch(frame(0))->wireframe()->geometry->attribute("position")->version(),
              version);

    // A moved cuboid replaces its stored entry; a new id is appended.
    fixture.load(frame(0), {{.id = 2, .x = 7}, {.id = 3}});
    const auto &stored = fixture.manager.storedCuboids().at(frame(0));
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_DOUBLE_EQ(stored[1].frameBasedPx(), 7.0);
    EXPECT_EQ(stored[2].trackingUid(), objectId(3));
}

TEST(CuboidMeshManager, PickingNamesFrameAndObjectAndRefusesIndicesPastTheList)
{
    CuboidManagerFixture fixture;
    fixture.load(frame(1), {{.id = 7, .x = 5}, {.id = 8, .x = 10}});
    auto &mesh = *fixture.batch(frame(1))->interactionMesh();
    mesh.updateMatrixWorld();
    const scene::Raycaster caster(scene::Vec3(10, 0, 10), scene::Vec3(0, 0, -1));
    const auto hits = caster.intersectObject(mesh);
    ASSERT_FALSE(hits.empty());
    const auto info = annotation_editor::cuboidRaycastInfoFromIntersection(hits.front());
    ASSERT_TRUE(info);
    EXPECT_EQ(*info, (CuboidRaycastInfo{frame(1), objectId(8)}));

    scene::Intersection pastEnd = hits.front();
    pastEnd.instanceId = static_cast<int>(mesh.raycastInfos().size());
    EXPECT_FALSE(annotation_editor::cuboidRaycastInfoFromIntersection(pastEnd));
    pastEnd.instanceId = -1;
    EXPECT_FALSE(annotation_editor::cuboidRaycastInfoFromIntersection(pastEnd));
}

TEST(CuboidMeshManager, ShowRegistersOnlyTheShownFramesPickingMeshes)
{
    annotation_editor::Editor3dContentInteractionsCubit interactions;
    CuboidManagerFixture fixture({frame(0), frame(1)}, {.contentInteractions = &interactions});
    fixture.load(frame(0), {{.id = 1}});
    fixture.load(frame(1), {{.id = 2}});
    EXPECT_EQ(interactions.state().cuboidsInteractionSubjects->size(), 2u);
    fixture.manager.showFrameObjects(frame(1));
    ASSERT_EQ(interactions.state().cuboidsInteractionSubjects->size(), 1u);
    EXPECT_EQ(interactions.state().cuboidsInteractionSubjects->front(),
              fixture.batch(frame(1))->interactionMesh());
}

TEST(CuboidFrameBatchLimits, FrameBeyondThePickingLimitIsDrawnButNotPickable)
{
    // The real limit is 2^20 instances; a small one shows the same rule.
    constexpr std::size_t kLimit = 16;
    auto box = scene::makeBoxGeometry(1, 1, 1);
    auto material = std::make_shared<scene::MeshBasicMaterial>();
    CuboidFrameBatch batch(box, material, true, kLimit);
    CuboidFrameBatch::Scratch scratch;
    const auto colorOf = [](const PointCloudCuboid &) { return scene::Color{}; };
    std::vector<PointCloudCuboidRenderInfo> infos(
        kLimit + 1, {makeCuboid({.id = 1}), CuboidRaycastInfo{frame(0), objectId(1)}});
    EXPECT_FALSE(batch.setCuboids(infos, colorOf, scratch, true));
    EXPECT_EQ(batch.raycastCapacity(), kLimit);
    EXPECT_EQ(batch.interactionMesh()->count(), 0u);
    EXPECT_TRUE(batch.interactionMesh()->raycastInfos().empty());
    EXPECT_EQ(batch.wireframe()->geometry->attribute("position")->count(), 28u * infos.size());
    // Back under the limit the same mesh picks again.
    const auto *mesh = batch.interactionMesh().get();
    infos.erase(infos.begin() + 3, infos.end());
    EXPECT_TRUE(batch.setCuboids(infos, colorOf, scratch, true));
    EXPECT_EQ(batch.interactionMesh().get(), mesh);
    EXPECT_EQ(batch.interactionMesh()->count(), 3u);
}

TEST(CuboidMeshManager, CalibrationRestartsFromIdentityOnEveryCall)
{
    CuboidManagerFixture fixture;
    fixture.load(frame(0), {{.id = 1}});
    std::vector<kestrum::common::LidarFrame> frames(1);
    frames[0].frameKey = frame(0);
    frames[0].index = 0;
    frames[0].data.sensor = kestrum::common::LidarSensor(
        Eigen::Vector3d(1, 0, 0), Eigen::Vector3d(1, 0, 0), Eigen::Quaterniond::Identity(),
        Eigen::Quaterniond::Identity());
    const auto &wireframe = *fixture.batch(frame(0))->wireframe();

    // Before the sequence is known nothing moves.
    annotation_editor::LidarToLidarCalibrationByFrame turned;
    turned[0].rotation = Eigen::Quaterniond(Eigen::AngleAxisd(M_PI / 2, Eigen::Vector3d::UnitZ()));
    turned[0].positionDelta = Eigen::Vector3d(0, 0, 2);
    fixture.manager.updateLidarToLidarCalibration(turned, {});
    EXPECT_TRUE(wireframe.position().isZero());

    fixture.manager.sequence = kestrum::common::LidarSequence(frames);
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        fixture.manager.updateLidarToLidarCalibration(turned, {});
        // The origin turns about the sensor at (1, 0, 0), then rises by 2.
        EXPECT_TRUE(wireframe.position().isApprox(scene::Vec3(1, -1, 2), 1e-5f))
            << wireframe.position().transpose();
        EXPECT_TRUE(wireframe.quaternion().isApprox(turned[0].rotation.cast<float>(), 1e-5f));
    }
    fixture.manager.updateLidarToLidarCalibration(std::nullopt, turned);
    EXPECT_TRUE(wireframe.position().isZero(1e-5f));
    EXPECT_TRUE(wireframe.quaternion().isApprox(scene::Quat::Identity(), 1e-5f));
}

TEST(CuboidMeshManager, IsolationGroupIsolationAndActiveOnlyDecideTheHiddenSet)
{
    CuboidManagerFixture fixture;
    fixture.load(frame(0), {{.id = 1}, {.id = 2, .x = 5}});
    fixture.load(frame(1), {{.id = 3}});

    fixture.manager.isolateCuboid(objectId(2));
    EXPECT_EQ(fixture.manager.hiddenCuboidUids(), (QSet<QUuid>{objectId(1), objectId(3)}));
    EXPECT_EQ(fixture.batch(frame(1)), nullptr);
    fixture.manager.setNonActiveCuboidsShown(true);
    EXPECT_FALSE(fixture.manager.isolatedCuboidUid());
    EXPECT_TRUE(fixture.manager.hiddenCuboidUids().isEmpty());

    fixture.manager.setGroupIsolation({});
    EXPECT_EQ(fixture.manager.userHiddenCuboidUids(),
              (QSet<QUuid>{objectId(1), objectId(2), objectId(3)}));
    EXPECT_TRUE(fixture.manager.batches().empty());
    fixture.manager.setGroupIsolation({objectId(3)});
    EXPECT_EQ(fixture.manager.hiddenCuboidUids(), (QSet<QUuid>{objectId(1), objectId(2)}));

    fixture.manager.showAllCuboids();
    EXPECT_TRUE(fixture.manager.hiddenCuboidUids().isEmpty());
    fixture.manager.setNonActiveCuboidsShown(false);
    // Only the active cuboid is drawn, and there is none.
    EXPECT_EQ(fixture.manager.hiddenCuboidUids().size(), 3);
    EXPECT_TRUE(fixture.manager.batches().empty());
    // Every report is a real change.
    for (std::size_t i = 1; i < fixture.reports.size(); ++i)
        EXPECT_NE(fixture.reports[i], fixture.reports[i - 1]);
}

TEST(CuboidMeshManager, LimitToActiveFrameKeepsOnlyThatFramesObjectsInTheScene)
{
    CuboidManagerFixture fixture;
    fixture.load(frame(0), {{.id = 1}});
    fixture.load(frame(1), {{.id = 2}});
    fixture.manager.setActiveFrameForPathColor(frame(1));
    fixture.manager.setLimitCuboidsToActiveFrame(true);
    EXPECT_FALSE(fixture.inScene.contains(fixture.batch(frame(0))->wireframe().get()));
    EXPECT_TRUE(fixture.inScene.contains(fixture.batch(frame(1))->wireframe().get()));
    fixture.manager.setLimitCuboidsToActiveFrame(false);
    EXPECT_TRUE(fixture.inScene.contains(fixture.batch(frame(0))->wireframe().get()));
}

TEST(CuboidMeshManager, ReplaceWithoutDisplayAddsNothingButEmptiedFramesLeave)
{
    CuboidManagerFixture fixture;
    fixture.load(frame(0), {{.id = 1}});
    const auto oldObjects = fixture.batch(frame(0))->objects();
    annotation_editor::CuboidRenderInfosPerFrame infos;
    infos[frame(1)].push_back({makeCuboid({.id = 2}), std::nullopt});
    fixture.manager.replaceAllCuboids(infos, false);
    EXPECT_EQ(fixture.batch(frame(0)), nullptr);
    for (const auto &object : oldObjects)
        EXPECT_FALSE(fixture.inScene.contains(object.get()));
    ASSERT_NE(fixture.batch(frame(1)), nullptr);
    EXPECT_FALSE(fixture.inScene.contains(fixture.batch(frame(1))->wireframe().get()));
}

TEST(CuboidMeshManager, BoundsFromCornersEqualBoundsFromEveryVertex)
{
    CuboidManagerFixture fixture;
    fixture.load(frame(0), {{.id = 1, .x = -3, .y = 2, .dx = 4, .dy = 2, .dz = 1.5, .yaw = 0.6},
                            {.id = 2, .x = 9, .z = 1, .offsetFace = true, .yaw = -2.0}});
    for (const auto &object : {fixture.batch(frame(0))->wireframe()->geometry,
                               fixture.batch(frame(0))->frontFaces()->geometry}) {
        const auto box = object->boundingBox();
        const auto sphere = object->boundingSphere();
        object->computeBounds();
        EXPECT_TRUE(box.min.isApprox(object->boundingBox().min, 1e-5f));
        EXPECT_TRUE(box.max.isApprox(object->boundingBox().max, 1e-5f));
        EXPECT_TRUE(sphere.center.isApprox(object->boundingSphere().center, 1e-5f));
        EXPECT_NEAR(sphere.radius, object->boundingSphere().radius, 1e-4f);
    }
}

TEST(CuboidMeshManager, ColourInputsTakeEffectAtTheNextRefresh)
{
    CuboidManagerFixture fixture;
    fixture.load(frame(0), {{.id = 1, .label = QStringLiteral("car")}, {.id = 2, .x = 5}});
    QColor palette(255, 0, 0);
    fixture.manager.colors().serverColorLookup = [&palette](const QString &) {
        return std::optional<QColor>(palette);
    };
    const auto colorOfSlot = [&fixture](std::size_t slot) {
        const auto colors =
            fixture.batch(frame(0))->frontFaces()->geometry->attribute("color")->values<float>();
        return scene::Vec3(colors[slot * 18], colors[slot * 18 + 1], colors[slot * 18 + 2]);
    };
    // Assigning changes nothing drawn yet.
    EXPECT_FALSE(colorOfSlot(0).isApprox(scene::Vec3(1, 0, 0)));
    fixture.manager.showAllCuboids();
    EXPECT_TRUE(colorOfSlot(0).isApprox(scene::Vec3(1, 0, 0)));
    EXPECT_TRUE(colorOfSlot(1).isApprox(scene::Vec3(1, 0, 0)));
    palette = QColor(0, 0, 255);
    fixture.manager.showAllCuboids();
    EXPECT_TRUE(colorOfSlot(1).isApprox(scene::Vec3(0, 0, 1)));
    fixture.manager.colors().colorMode = kestrum::common::AnnotationColorMode::trackingUid;
    fixture.manager.showAllCuboids();
    EXPECT_FALSE(colorOfSlot(0).isApprox(colorOfSlot(1)));
}

TEST(CuboidMeshManager, VisibilityToggleReachesEveryBatchButNotThePickingMesh)
{
    CuboidManagerFixture fixture;
    fixture.load(frame(0), {{.id = 1}});
    fixture.manager.onCuboidsVisibilityChanged(false);
    const auto *batch = fixture.batch(frame(0));
    EXPECT_FALSE(batch->wireframe()->visible);
    EXPECT_FALSE(batch->frontFaces()->visible);
    fixture.load(frame(1), {{.id = 2}});
    EXPECT_FALSE(fixture.batch(frame(1))->wireframe()->visible);
    fixture.manager.onCuboidsVisibilityChanged(true);
    EXPECT_TRUE(batch->wireframe()->visible);
    EXPECT_FALSE(batch->interactionMesh()->visible);
}

} // namespace lidar_cuboid_mesh_manager_tests
