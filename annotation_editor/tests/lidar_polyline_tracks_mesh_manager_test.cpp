// The 3D polyline track manager: static, edited and active objects per staged frame, hidden
// and isolated tracks with the revision counter, picks in staging order, objects kept across
// replacements, and the tool's guideline, marker and cross-frame move previews.

#include "annotation_editor/editor_3d/visualization/visualization_settings.h"
#include "annotation_editor/lidar/utils/polyline_3d_annotations_mesh_manager.h"
#include "annotation_editor/tests/lidar_polyline_test_support.h"
#include "scene/core/raycaster.h"
#include "scene/core/scene_root.h"
#include "scene/materials/material.h"
#include "scene/objects/instanced_mesh.h"
#include "scene/objects/line.h"
#include "scene/objects/points.h"

#include <gtest/gtest.h>

using namespace annotation_editor;
using namespace lidar_polyline_test;
using kestrum::common::LidarFrameKey;

namespace {

const LidarFrameKey kF0{QStringLiteral("f0"), 0};
const LidarFrameKey kF1{QStringLiteral("f1"), 1};
const LidarFrameKey kF2{QStringLiteral("f2"), 2};
const LidarFrameKey kUndisplayable{QStringLiteral("f9"), 9};

// A track with a segment along x at height y in each listed frame.
Polyline3dTrackPtr makeTrack(const QUuid &uid, const std::vector<LidarFrameKey> &frames,
                             double y = 0)
{
    auto track = std::make_shared<Polyline3dTrack>();
    for (const auto &frameKey : frames)
        track->frames.emplace_back(frameKey, makePolyline({{-1, y, 0}, {1, y, 0}}, {0, 1}, uid));
    return track;
}

// Frames f0, f1, f2 displayable, f0 and f1 staged; joined to a scene; two tracks A (y 0) and
// B (y 4) in all frames and f9.
class PolylineTracksManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PolylineInteractionSubjectsSink sink;
        sink.replace = [this](const SceneObjects &objects) { subjects = objects; };
        manager = std::make_unique<Polyline3dAnnotationsMeshManager>(
            kestrum::common::AnnotationColorMode::object, std::vector{kF0, kF1, kF2}, sink,
            std::vector{kF0, kF1}, PointCloudPolylineRenderingSettingsCubitState{});
        for (const auto &object : manager->joinScene(SceneInteractionsProvider::forScene(root), {}))
            root.add(object);
        trackA = makeTrack(uidA, {kF0, kF1, kF2, kUndisplayable});
        trackB = makeTrack(uidB, {kF0, kF1, kF2}, 4);
        manager->replaceAllPolylines({trackA, trackB});
    }

    [[nodiscard]] int inSceneOfTrack(const QUuid &uid) const
    {
        int count = 0;
        for (const auto &child : root.children()) {
            if (const auto *object = dynamic_cast<const PolylineObject3d *>(child.get()))
                count += object->trackingUid() == uid;
        }
        return count;
    }

    scene::Scene root;
    std::unique_ptr<Polyline3dAnnotationsMeshManager> manager;
    QUuid uidA = QUuid::createUuid();
    QUuid uidB = QUuid::createUuid();
    Polyline3dTrackPtr trackA;
    Polyline3dTrackPtr trackB;
    SceneObjects subjects;
};

} // namespace

TEST_F(PolylineTracksManagerTest, StaticObjectsOfDisplayableFramesOnlyStagedOnesInTheScene)
{
    EXPECT_EQ(manager->staticObjects().size(), 3u);
    EXPECT_FALSE(manager->staticObjects().contains(kUndisplayable));
    EXPECT_EQ(inSceneOfTrack(uidA), 2);
    EXPECT_EQ(inSceneOfTrack(uidB), 2);
    EXPECT_EQ(subjects.size(), 4u);
}

TEST_F(PolylineTracksManagerTest, EditedTrackHasNoStaticObjectAndTheActiveFrameNoEditedOne)
{
    manager->replacePolylineThatIsBeingEdited(trackA, kF1);
    manager->replaceAllPolylines({trackA, trackB});
    for (const auto &[frameKey, objects] : manager->staticObjects()) {
        for (const auto &object : objects)
            EXPECT_NE(object->trackingUid(), uidA);
    }
    EXPECT_TRUE(manager->editedObjects().contains(kF0));
    EXPECT_TRUE(manager->editedObjects().contains(kF2));
    EXPECT_FALSE(manager->editedObjects().contains(kF1));
    ASSERT_TRUE(manager->activeObject());
    EXPECT_NE(manager->activeObject()->vertexDiscs(), nullptr);
    EXPECT_EQ(inSceneOfTrack(uidA), 2) << "edited in f0, active in f1";
    EXPECT_EQ(subjects.size(), 2u) << "edited and active objects are never subjects";

    manager->replacePolylineThatIsBeingEdited(nullptr, std::nullopt);
    EXPECT_EQ(inSceneOfTrack(uidA), 0) << "until the next replacement";
    EXPECT_FALSE(manager->activeObject());
    manager->replaceAllPolylines({trackA, trackB});
    EXPECT_EQ(inSceneOfTrack(uidA), 2);
}

TEST_F(PolylineTracksManagerTest, HiddenIsolatedTracksAndTheRevisionCounter)
{
    std::vector<int> revisions;
    manager->onVisibilityRevisionChanged(
        [&revisions](int revision) { revisions.push_back(revision); });
    manager->changePolylineVisibility(uidA, false);
    EXPECT_EQ(inSceneOfTrack(uidA), 0);
    EXPECT_FALSE(manager->isTrackVisibleForCameraOverlay(uidA));
    EXPECT_TRUE(manager->isTrackVisibleForCameraOverlay(std::nullopt));

    manager->isolatePolyline3d(uidA);
    EXPECT_EQ(root.children().size(), 0u) << "a hidden isolated track shows nothing";
    EXPECT_TRUE(manager->isTrackVisibleForCameraOverlay(uidA));
    EXPECT_FALSE(manager->isTrackVisibleForCameraOverlay(uidB));

    manager->isolatePolyline3d(uidB);
    manager->changePolylineVisibility(uidA, true);
    EXPECT_EQ(inSceneOfTrack(uidA), 0) << "isolation kept";
    EXPECT_EQ(inSceneOfTrack(uidB), 2);

    manager->showAllPolylines();
    EXPECT_EQ(inSceneOfTrack(uidA), 2);
    EXPECT_EQ(inSceneOfTrack(uidB), 2);
    // Showing a track while another is isolated isolates it again: two raises.
    EXPECT_EQ(revisions, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(manager->visibilityRevision(), 6);
}

TEST_F(PolylineTracksManagerTest, WhileDisabledIsolationEmptiesSubjectsAndPicksNothing)
{
    manager->setEnabled(false);
    EXPECT_EQ(root.children().size(), 0u);
    subjects = {nullptr};
    manager->isolatePolyline3d(uidA);
    EXPECT_TRUE(subjects.empty());
    EXPECT_EQ(manager->visibilityRevision(), 0);
    scene::Raycaster ray({0, 0, 10}, {0, 0, -1});
    ray.lineThreshold = 0.3f;
    EXPECT_FALSE(manager->raycastAnyStaticPolyline(ray));
}

TEST_F(PolylineTracksManagerTest, TheFrameStagedFirstWinsAPick)
{
    manager->onFramesVisibilityChanged(
        FrameVisibilityList({0, 2}, kestrum::common::FrameVisibility::hidden));
    manager->stageFrame(kF1);
    manager->stageFrame(kF0);
    scene::Raycaster ray({0, 0, 10}, {0, 0, -1});
    ray.lineThreshold = 0.3f;
    const auto hit = manager->raycastAnyStaticPolyline(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->frameKey, kF1);
    EXPECT_EQ(hit->trackingUid, uidA);
}

TEST_F(PolylineTracksManagerTest, UnchangedTracksKeepTheirObjectsAcrossAReplacement)
{
    const auto objectA = manager->staticObjects().at(kF0)[0];
    const auto objectB = manager->staticObjects().at(kF0)[1];
    const auto equalCopyOfA = std::make_shared<Polyline3dTrack>(*trackA);
    const auto changedB = makeTrack(uidB, {kF0, kF1, kF2}, 4);
    manager->replaceAllPolylines({equalCopyOfA, changedB});
    EXPECT_EQ(manager->staticObjects().at(kF0)[0], objectA);
    EXPECT_NE(manager->staticObjects().at(kF0)[1], objectB);
    EXPECT_EQ(inSceneOfTrack(uidA), 2);
    EXPECT_EQ(inSceneOfTrack(uidB), 2);
    EXPECT_EQ(root.children().size(), 4u);

    // Two tracks sharing a tracking uid: all their objects leave with the next replacement.
    manager->replaceAllPolylines({trackA, makeTrack(uidA, {kF0}, 2), trackB});
    EXPECT_EQ(inSceneOfTrack(uidA), 3);
    manager->replaceAllPolylines({trackB});
    EXPECT_EQ(inSceneOfTrack(uidA), 0);
    EXPECT_EQ(root.children().size(), 2u);
}

TEST_F(PolylineTracksManagerTest, MovePreviewsReplaceStagedEditedObjectsAndAreTranslucentElsewhere)
{
    manager->replacePolylineThatIsBeingEdited(trackA, kF1);
    manager->replaceAllPolylines({trackA, trackB});
    const auto moved = makePolyline({{-1, 1, 0}, {1, 1, 0}}, {0, 1}, uidA);
    manager->showCrossFrameMovePreviews({{kF0, moved}, {kF1, moved}, {kF2, moved}});
    EXPECT_FALSE(manager->editedObjects().contains(kF0));
    EXPECT_TRUE(manager->editedObjects().contains(kF2)) << "f2 is not staged";
    ASSERT_EQ(manager->movePreviews().size(), 3u);
    EXPECT_FLOAT_EQ(manager->movePreviews().at(kF0)[0]->edges().material->opacity, 1.0f);
    EXPECT_FLOAT_EQ(manager->movePreviews().at(kF0)[0]->walls().material->opacity, 0.5f);
    EXPECT_FLOAT_EQ(manager->movePreviews().at(kF2)[0]->walls().material->opacity, 0.3f);
    EXPECT_FLOAT_EQ(manager->movePreviews().at(kF2)[0]->edges().material->opacity, 0.3f);

    // An edit arriving during the drag does not bring the replaced edited object back.
    manager->replacePolylineThatIsBeingEdited(trackA, kF1);
    EXPECT_FALSE(manager->editedObjects().contains(kF0));

    manager->clearCrossFrameMovePreviews();
    EXPECT_TRUE(manager->movePreviews().empty());
    EXPECT_TRUE(manager->editedObjects().contains(kF0));
    EXPECT_FALSE(manager->editedObjects().contains(kF1)) << "the active object draws it";
    EXPECT_EQ(inSceneOfTrack(uidA), 2);

    manager->showCrossFrameMovePreviews({{kF0, moved}});
    manager->replacePolylineThatIsBeingEdited(nullptr, std::nullopt);
    manager->clearCrossFrameMovePreviews();
    EXPECT_TRUE(manager->editedObjects().empty());
    EXPECT_EQ(inSceneOfTrack(uidA), 0);
}

TEST_F(PolylineTracksManagerTest, GuidelineAndMarker)
{
    manager->setEgoGuideline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    ASSERT_TRUE(manager->guideline());
    ASSERT_TRUE(manager->guidelinePoints());
    EXPECT_EQ(manager->guideline()->geometry->index()->count(), 4u);
    EXPECT_FLOAT_EQ(manager->guideline()->material->opacity, 0.3f);
    const auto line = manager->guideline();

    manager->setEgoGuideline({{0, 0, 0}});
    EXPECT_FALSE(manager->guideline());
    EXPECT_FALSE(manager->guidelinePoints());
    const auto &children = root.children();
    EXPECT_EQ(std::find(children.begin(), children.end(), line), children.end());

    manager->setEgoActiveFrameMarker(Eigen::Vector3f(1, 2, 3));
    ASSERT_TRUE(manager->activeFrameMarker());
    EXPECT_FLOAT_EQ(manager->activeFrameMarker()->material->opacity, 0.6f);
    manager->setEgoActiveFrameMarker(std::nullopt);
    EXPECT_FALSE(manager->activeFrameMarker());

    manager->setEnabled(false);
    manager->setEgoGuideline({{0, 0, 0}, {1, 0, 0}});
    EXPECT_FALSE(manager->guideline());
    manager->setEnabled(true);
    EXPECT_FALSE(manager->guideline()) << "only the next guideline call draws it";
}

TEST_F(PolylineTracksManagerTest, DisposeEmptiesTheSceneAndTheSubjects)
{
    manager->replacePolylineThatIsBeingEdited(trackA, kF1);
    manager->setEgoGuideline({{0, 0, 0}, {1, 0, 0}});
    manager->setEgoActiveFrameMarker(Eigen::Vector3f(0, 0, 0));
    manager->showCrossFrameMovePreviews({{kF2, trackA->frames[2].second}});
    ASSERT_FALSE(root.children().empty());
    subjects = {nullptr};
    manager->dispose();
    EXPECT_TRUE(root.children().empty());
    EXPECT_TRUE(subjects.empty());
}

TEST_F(PolylineTracksManagerTest, SettingsReachEveryLiveObject)
{
    manager->replacePolylineThatIsBeingEdited(trackA, kF1);
    PointCloudPolylineRenderingSettingsCubitState settings;
    settings.wallConfig.wallOpacity = 0.9;
    manager->applyRenderingSettings(settings);
    EXPECT_FLOAT_EQ(manager->activeObject()->walls().material->opacity, 0.9f);
    EXPECT_FLOAT_EQ(manager->editedObjects().at(kF0)[0]->walls().material->opacity, 0.9f);
    EXPECT_FLOAT_EQ(manager->staticObjects().at(kF2)[0]->walls().material->opacity, 0.9f);
}
