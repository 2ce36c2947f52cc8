// The point-cloud polyline manager: hidden polylines across replacements, isolation, single
// visibility changes, interaction subjects, list-order picks and the settings it follows.

#include "annotation_editor/editor_3d/visualization/visualization_settings.h"
#include "annotation_editor/lidar/bloc/point_cloud_polyline_rendering_settings_cubit.h"
#include "annotation_editor/lidar/utils/polyline_annotations_3d_objects_manager.h"
#include "annotation_editor/tests/editor_3d_counting_repository.h"
#include "annotation_editor/tests/lidar_polyline_test_support.h"
#include "kestrum_core/time/clock.h"
#include "scene/core/raycaster.h"
#include "scene/core/scene_root.h"
#include "scene/objects/instanced_mesh.h"

#include <gtest/gtest.h>

using namespace annotation_editor;
using namespace lidar_polyline_test;

namespace {

// A manager joined to a scene, with three parallel polylines along x at y 0, 2 and 4 (z 0),
// recording hidden reports, interaction subjects and hide-points calls.
class PolylineObjectsManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settingsCubit =
            std::make_unique<PointCloudPolylineRenderingSettingsCubit>(settings.repository, clock);
        PolylineAnnotations3dObjectsManager::Callbacks callbacks;
        callbacks.onHiddenPolylineObjects3dChange = [this](const auto &hidden) {
            hiddenReports.push_back(hidden.size());
        };
        callbacks.onHidePointsUnderPolylinesChanged = [this](bool hide) {
            hidePointsCalls.push_back(hide);
        };
        PolylineInteractionSubjectsSink sink;
        sink.replace = [this](const SceneObjects &objects) { subjects = objects; };
        manager = std::make_unique<PolylineAnnotations3dObjectsManager>(
            kestrum::common::AnnotationColorMode::object, sink, *settingsCubit, visible, callbacks);
        for (int i = 0; i < 3; ++i)
            uids.push_back(QUuid::createUuid());
        manager->replaceNonSelectedPolylines(items());
        (void)manager->joinScene(SceneInteractionsProvider::forScene(root), {});
    }

    std::vector<PolylineAnnotations3dObjectsManager::Item> items() const
    {
        std::vector<PolylineAnnotations3dObjectsManager::Item> list;
        for (int i = 0; i < 3; ++i)
            list.push_back({makeFigure(makePolyline({{-1, 2.0 * i, 0}, {1, 2.0 * i, 0}}, {0, 1},
                                                    uids[static_cast<std::size_t>(i)])),
                            true});
        return list;
    }

    [[nodiscard]] bool inScene(const std::shared_ptr<scene::Object3D> &object) const
    {
        const auto &children = root.children();
        return std::find(children.begin(), children.end(), object) != children.end();
    }
    [[nodiscard]] std::size_t polylinesInScene() const { return root.children().size(); }

    editor_3d_test::TempSettings settings;
    kestrum::core::ManualClock clock;
    std::unique_ptr<PointCloudPolylineRenderingSettingsCubit> settingsCubit;
    scene::Scene root;
    bool visible = true;
    std::unique_ptr<PolylineAnnotations3dObjectsManager> manager;
    std::vector<QUuid> uids;
    std::vector<std::size_t> hiddenReports;
    std::vector<bool> hidePointsCalls;
    SceneObjects subjects;
};

scene::Raycaster polylineManagerRay(float x, float y)
{
    scene::Raycaster raycaster({x, y, 10}, {0, 0, -1});
    raycaster.lineThreshold = 0.3f;
    return raycaster;
}

} // namespace

TEST_F(PolylineObjectsManagerTest, JoiningPutsTheVisiblePolylinesInAndOpensThemToInteraction)
{
    EXPECT_EQ(polylinesInScene(), 3u);
    EXPECT_EQ(subjects.size(), 3u);
}

TEST_F(PolylineObjectsManagerTest, HiddenPolylinesStayHiddenAcrossAReplacement)
{
    manager->replaceNonSelectedPolylines(items());
    EXPECT_TRUE(hiddenReports.empty()) << "nothing hidden, nothing reported";

    manager->changePolylineVisibility(*manager->nonSelected()[1]->figure(), false);
    ASSERT_EQ(hiddenReports, (std::vector<std::size_t>{1}));
    manager->replaceNonSelectedPolylines(items());
    ASSERT_EQ(hiddenReports, (std::vector<std::size_t>{1, 1}));
    ASSERT_EQ(manager->hidden().size(), 1u);
    EXPECT_EQ(manager->hidden()[0]->trackingUid(), uids[1]);
    EXPECT_EQ(manager->hidden()[0], manager->nonSelected()[1]) << "the new object is hidden";
    EXPECT_FALSE(inScene(manager->nonSelected()[1]));
    EXPECT_EQ(polylinesInScene(), 2u);
}

TEST_F(PolylineObjectsManagerTest, HidingOnePolylineKeepsItAnInteractionSubject)
{
    manager->changePolylineVisibility(*makeFigure(makeSquare()), false);
    EXPECT_TRUE(hiddenReports.empty()) << "unknown tracking uid";

    manager->changePolylineVisibility(*manager->nonSelected()[0]->figure(), false);
    EXPECT_FALSE(inScene(manager->nonSelected()[0]));
    EXPECT_EQ(subjects.size(), 3u);
    manager->changePolylineVisibility(*manager->nonSelected()[0]->figure(), true);
    EXPECT_TRUE(inScene(manager->nonSelected()[0]));
    EXPECT_TRUE(manager->hidden().empty());

    manager->hideAllPolylineObjects3d();
    EXPECT_TRUE(subjects.empty());
    EXPECT_EQ(polylinesInScene(), 0u);
    EXPECT_EQ(manager->hidden().size(), 3u);
}

TEST_F(PolylineObjectsManagerTest, Isolation)
{
    manager->isolatePolylineObject3d(QUuid::createUuid());
    EXPECT_TRUE(hiddenReports.empty());
    EXPECT_EQ(polylinesInScene(), 3u);

    manager->isolatePolylineObject3d(uids[2]);
    EXPECT_EQ(hiddenReports, (std::vector<std::size_t>{2}));
    EXPECT_EQ(root.children().size(), 1u);
    EXPECT_TRUE(inScene(manager->nonSelected()[2]));
    EXPECT_EQ(subjects, (SceneObjects{manager->nonSelected()[2]}));

    const QUuid activeUid = QUuid::createUuid();
    manager->onFocusedPolylineChanged(makeFigure(makeSquare(0, activeUid)));
    manager->isolatePolylineObject3d(activeUid);
    EXPECT_EQ(manager->hidden().size(), 3u);
    EXPECT_TRUE(subjects.empty());
    EXPECT_EQ(root.children(),
              (std::vector<std::shared_ptr<scene::Object3D>>{manager->activeObject()}));
}

TEST_F(PolylineObjectsManagerTest, WhileNotVisibleShowAllAndIsolationStillFillTheScene)
{
    manager->onPolylinesVisibilityChanged(false);
    EXPECT_EQ(polylinesInScene(), 0u);
    EXPECT_TRUE(subjects.empty());
    manager->isolatePolylineObject3d(uids[0]);
    EXPECT_EQ(polylinesInScene(), 1u);
    manager->showAllPolylineObjects3d();
    EXPECT_EQ(polylinesInScene(), 3u);
    EXPECT_EQ(hiddenReports.back(), 0u);
    EXPECT_FALSE(manager->raycastNonSelectedPolyline(polylineManagerRay(0, 0), true))
        << "excluding hidden while not visible picks nothing";
}

TEST_F(PolylineObjectsManagerTest, PicksGoByListOrderAndMayReturnHiddenPolylines)
{
    root.updateMatrixWorld();
    for (const auto &object : manager->nonSelected())
        object->updateMatrixWorld();
    // A level ray along -y crossing polylines 2, 1 and 0 in that order.
    scene::Raycaster slanted({0, 10, 0.1f}, {0, -1, 0});
    slanted.lineThreshold = 0.3f;
    manager->changePolylineVisibility(*manager->nonSelected()[0]->figure(), false);
    const auto any = manager->raycastNonSelectedPolyline(slanted);
    ASSERT_TRUE(any);
    EXPECT_EQ(any->polyline().trackingUid(), uids[0]) << "list order, hidden included";
    const auto visibleOnly = manager->raycastNonSelectedPolyline(slanted, true);
    ASSERT_TRUE(visibleOnly);
    EXPECT_EQ(visibleOnly->polyline().trackingUid(), uids[1]) << "not the nearest";
    EXPECT_FALSE(manager->raycastNonSelectedPolyline(polylineManagerRay(50, 50)));
    EXPECT_EQ(manager->getPolylineFigureByUid(uids[0]), manager->nonSelected()[0]->figure());
}

TEST_F(PolylineObjectsManagerTest, FollowsTheSettingsHolder)
{
    settingsCubit->setWallHeight(3);
    EXPECT_TRUE(hidePointsCalls.empty());
    for (const auto &object : manager->nonSelected())
        EXPECT_EQ(object->renderingSettings().wallConfig.wallHeight, 3);
    settingsCubit->toggleHidePointsUnderPolylines();
    EXPECT_EQ(hidePointsCalls, (std::vector<bool>{true}));
    settingsCubit->setWallOpacity(0.9);
    EXPECT_EQ(hidePointsCalls.size(), 1u);

    manager->dispose();
    settingsCubit->toggleHidePointsUnderPolylines();
    EXPECT_EQ(hidePointsCalls.size(), 1u) << "no settings after dispose";
}

TEST_F(PolylineObjectsManagerTest, ActivePolylineAndPendingEdge)
{
    manager->onFocusedPolylineChanged(makeFigure(makeSquare()));
    ASSERT_TRUE(manager->activeObject());
    EXPECT_NE(manager->activeObject()->vertexDiscs(), nullptr);
    EXPECT_TRUE(inScene(manager->activeObject()));
    EXPECT_EQ(manager->knownPolylines().size(), 4u);
    EXPECT_EQ(manager->knownPolylines()[0], manager->activeObject()->figure());

    manager->onPendingEdgeOfFocusedPolylineChanged(PolylinePendingEdge3d{{0, 0, 0}, {1, 1, 1}});
    const auto edge = manager->pendingEdgeObject();
    ASSERT_TRUE(edge);
    manager->onPendingEdgeOfFocusedPolylineChanged(PolylinePendingEdge3d{{0, 0, 0}, {2, 2, 2}});
    EXPECT_EQ(manager->pendingEdgeObject(), edge) << "moved in place";
    EXPECT_EQ(edge->positions().vec3(1), Eigen::Vector3f(2, 2, 2));
    manager->onPendingEdgeOfFocusedPolylineChanged(std::nullopt);
    EXPECT_FALSE(manager->pendingEdgeObject());
    EXPECT_FALSE(inScene(edge));

    const auto previous = manager->activeObject();
    manager->onFocusedPolylineChanged(nullptr);
    EXPECT_FALSE(manager->activeObject());
    EXPECT_FALSE(inScene(previous));
}
