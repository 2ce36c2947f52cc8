#include "annotation_editor/lidar/utils/cuboid_annotations_mesh_manager.h"
#include "annotation_editor/lidar/utils/cuboid_scene_objects.h"
#include "annotation_editor/editor_3d/visualization/visualization_settings.h"
#include "annotation_editor/tests/lidar_cuboid_test_support.h"

#include "scene/core/raycaster.h"
#include "scene/materials/line_basic_material.h"
#include "scene/objects/line.h"

#include <gtest/gtest.h>

#include <set>

namespace lidar_cuboid_edited_tests {

using annotation_editor::CuboidAnnotationsMeshManager;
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

struct EditedCuboidFixture
{
    explicit EditedCuboidFixture(bool isolateSelected = false)
        : manager({frame(0), frame(1), frame(2)}, true, isolateSelected, std::nullopt, {}, {},
                  {.onHiddenCuboidUidsChange = [this](const QSet<QUuid> &hidden) {
                      reports.push_back(hidden);
                  }})
    {
        manager.stageAllFrames();
        annotation_editor::SceneInteractionsProvider provider;
        provider.addToScene = [this](const SceneObjects &objects) {
            for (const auto &object : objects)
                inScene.insert(object.get());
        };
        provider.removeFromScene = [this](const SceneObjects &objects) {
            for (const auto &object : objects)
                inScene.erase(object.get());
        };
        (void)manager.joinScene(provider, {});
        std::vector<kestrum::common::LidarFrame> frames;
        for (int i = 0; i < 3; ++i)
            frames.push_back(kestrum::common::LidarFrame::withKey(frame(i)));
        manager.sequence = kestrum::common::LidarSequence(frames);
    }

    void load(const LidarFrameKey &key, const std::vector<CuboidSpec> &specs)
    {
        annotation_editor::CuboidsPerFrame cuboids;
        for (const auto &spec : specs)
            cuboids[key].push_back(makeCuboid(spec));
        manager.onLoadFrameCuboids(cuboids);
    }

    std::set<const scene::Object3D *> inScene;
    std::vector<QSet<QUuid>> reports;
    CuboidAnnotationsMeshManager manager;
};

} // namespace

TEST(CuboidStandaloneObjects, SameColourCuboidsShareOneGroupWithCentres)
{
    EditedCuboidFixture fixture;
    const PointCloudCuboidRenderInfo infos[] = {
        {makeCuboid({.id = 1, .label = QStringLiteral("car")}),
         CuboidRaycastInfo{frame(0), objectId(1)}},
        {makeCuboid({.id = 2, .x = 10, .label = QStringLiteral("car")}),
         CuboidRaycastInfo{frame(0), objectId(2)}},
    };
    const auto objects = fixture.manager.createCuboidsObject3d(infos, true);
    ASSERT_EQ(objects.size(), 4u);
    const auto *line = dynamic_cast<scene::LineSegments *>(objects[2].get());
    const auto *faces = dynamic_cast<scene::Mesh *>(objects[3].get());
    ASSERT_TRUE(line && faces);
    EXPECT_EQ(line->geometry->attribute("position")->count(), 56u);
    EXPECT_EQ(faces->geometry->attribute("position")->count(), 12u);
    EXPECT_EQ(faces->layers.mask(), 2u);
    const auto &centers = *line->geometry->attribute("cuboidCenter");
    EXPECT_TRUE(centers.vec3(27).isZero());
    EXPECT_TRUE(centers.vec3(28).isApprox(scene::Vec3(10, 0, 0)));
    EXPECT_FALSE(objects[0]->visible);
    EXPECT_TRUE(line->visible);
    const auto picked =
        dynamic_cast<const annotation_editor::CuboidInteractionSubject &>(*objects[1])
            .cuboidRaycastInfo({});
    EXPECT_EQ(picked, (CuboidRaycastInfo{frame(0), objectId(2)}));
    EXPECT_TRUE(objects[1]->position().isApprox(scene::Vec3(10, 0, 0)));
    EXPECT_TRUE(objects[1]->scale().isApprox(scene::Vec3(2, 1, 1)));

    // Invisible objects, drawn above everything: no depth test.
    const auto hidden = fixture.manager.createCuboidsObject3d(infos, false, true);
    for (const auto &object : hidden)
        EXPECT_FALSE(object->visible);
    EXPECT_FALSE(static_cast<scene::LineSegments &>(*hidden[2]).material->depthTest);
}

TEST(CuboidPath, MarkerScaleIsAQuarterOfTheLargestSideClamped)
{
    struct Case
    {
        const char *name;
        double dx, dy, dz;
        float scale;
    };
    const Case cases[] = {
        {"long car clamps to 1", 4.8, 2.0, 1.6, 1.0f},
        {"tiny box clamps to 0.1", 0.3, 0.3, 0.3, 0.1f},
        {"half", 2.0, 1.0, 1.0, 0.5f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EditedCuboidFixture fixture;
        fixture.manager.replaceCuboidThatIsBeingEdited(makeTrack(
            QStringLiteral("car"), {{frame(0), {.id = 1, .dx = c.dx, .dy = c.dy, .dz = c.dz}}}));
        const auto &path = fixture.manager.selectedCuboidPath();
        ASSERT_TRUE(path);
        ASSERT_EQ(path->markers.size(), 1u);
        EXPECT_FLOAT_EQ(path->markers.begin()->second->scale().x(), c.scale);
        // One frame: a marker but no line.
        EXPECT_FALSE(path->line->visible);
        EXPECT_TRUE(path->visible);
    }
}

TEST(CuboidPath, LineRunsThroughCentresInFrameOrderAndSwitchesOff)
{
    EditedCuboidFixture fixture;
    // Frame 9 is not a frame of the sequence: no marker, no point.
    const auto track = makeTrack(
        QStringLiteral("car"),
        {{frame(2), {.id = 1, .x = 2}}, {frame(0), {.id = 1}}, {frame(9), {.id = 1, .x = 50}}});
    fixture.manager.replaceCuboidThatIsBeingEdited(track);
    const auto path = fixture.manager.selectedCuboidPath();
    ASSERT_TRUE(path);
    EXPECT_TRUE(fixture.inScene.contains(path.get()));
    EXPECT_EQ(path->markers.size(), 2u);
    const auto &points = *path->line->geometry->attribute("position");
    ASSERT_EQ(points.count(), 2u);
    EXPECT_TRUE(points.vec3(0).isZero());
    EXPECT_TRUE(points.vec3(1).isApprox(scene::Vec3(2, 0, 0)));
    EXPECT_TRUE(path->line->visible);

    fixture.manager.changeCuboidPathAndCenterVisibility(true, false);
    for (const auto &[key, marker] : path->markers)
        EXPECT_FALSE(marker->visible);
    EXPECT_TRUE(path->visible);

    fixture.manager.changeCuboidPathAndCenterVisibility(false, false);
    EXPECT_FALSE(fixture.manager.selectedCuboidPath());
    EXPECT_FALSE(fixture.inScene.contains(path.get()));
}

TEST(CuboidEditedTrack, EditedTrackLeavesTheBatchesAndReturnsWhenCleared)
{
    EditedCuboidFixture fixture;
    fixture.load(frame(0), {{.id = 1}, {.id = 2, .x = 5}});
    const auto track = makeTrack(QStringLiteral("car"), {{frame(0), {.id = 1, .x = 1}}});
    fixture.manager.replaceCuboidThatIsBeingEdited(track);
    const auto &edited = fixture.manager.editedCuboidObjects();
    ASSERT_EQ(edited.size(), 1u);
    for (const auto &object : edited.at(frame(0)))
        EXPECT_TRUE(fixture.inScene.contains(object.get()));
    // The batch still holds both cuboids until its next refresh.
    EXPECT_EQ(fixture.manager.batches().at(frame(0))->interactionMesh()->count(), 2u);
    fixture.manager.showAllCuboids();
    EXPECT_EQ(fixture.manager.batches().at(frame(0))->interactionMesh()->count(), 1u);

    // An update rewrites the same objects in place.
    const auto *line = edited.at(frame(0))[0].get();
    fixture.manager.replaceCuboidThatIsBeingEdited(
        makeTrack(QStringLiteral("car"), {{frame(0), {.id = 1, .x = 3}}}));
    EXPECT_EQ(fixture.manager.editedCuboidObjects().at(frame(0))[0].get(), line);
    const auto &positions =
        *static_cast<const scene::LineSegments *>(line)->geometry->attribute("position");
    EXPECT_FLOAT_EQ(positions.vec3(0).x(), 2.0f);

    fixture.manager.replaceCuboidThatIsBeingEdited(std::nullopt);
    EXPECT_TRUE(fixture.manager.editedCuboidObjects().empty());
    EXPECT_FALSE(fixture.inScene.contains(line));
    EXPECT_EQ(fixture.manager.batches().at(frame(0))->interactionMesh()->count(), 2u);
}

TEST(CuboidEditedTrack, ActiveOnlyModeHidesAllButTheEditedTrackAndReportsOnce)
{
    EditedCuboidFixture fixture(true);
    fixture.load(frame(0), {{.id = 1}, {.id = 2, .x = 5}});
    fixture.reports.clear();
    fixture.manager.replaceCuboidThatIsBeingEdited(
        makeTrack(QStringLiteral("car"), {{frame(0), {.id = 1}}}));
    ASSERT_EQ(fixture.reports.size(), 1u);
    EXPECT_EQ(fixture.reports.back(), QSet<QUuid>{objectId(2)});
    fixture.manager.replaceCuboidThatIsBeingEdited(std::nullopt);
    ASSERT_EQ(fixture.reports.size(), 2u);
    EXPECT_EQ(fixture.reports.back(), (QSet<QUuid>{objectId(1), objectId(2)}));
}

TEST(CuboidEditedTrack, ClearingWhenNothingIsEditedRewritesNoBatch)
{
    EditedCuboidFixture fixture;
    fixture.load(frame(0), {{.id = 1}});
    const auto *positions =
        fixture.manager.batches().at(frame(0))->wireframe()->geometry->attribute("position");
    const auto version = positions->version();
    fixture.manager.replaceCuboidThatIsBeingEdited(std::nullopt);
    EXPECT_EQ(positions->version(), version);
}

} // namespace lidar_cuboid_edited_tests
