// Distance-from-ego barriers: one instanced wall and ring per barrier, instances placed at the
// frames' sensors and shown only for staged frames; the point filter distance they imply.

#include "annotation_editor/lidar/utils/distance_from_ego_barriers.h"
#include "annotation_editor/lidar/utils/points_based_point_cloud_visualizer.h"
#include "lidar_scene_manager_test_support.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/instanced_mesh.h"

#include <gtest/gtest.h>

using namespace annotation_editor;
using namespace lidar_scene_testing;

namespace {

DistanceBarrier rulerBarrier(const char *id, double distance, bool enabled,
                             std::uint32_t color = 0xFF00FF00)
{
    return {QString::fromLatin1(id), distance, enabled, color};
}

DistanceFromEgoRulerCubitState rulerState(std::vector<DistanceBarrier> barriers,
                                          bool globalEnabled = true, bool showPointsOutside = true)
{
    DistanceFromEgoRulerCubitState state;
    state.barriers = std::move(barriers);
    state.globalBarriersEnabled = globalEnabled;
    state.showPointsOutside = showPointsOutside;
    return state;
}

// x and y scale of instance i of the mesh.
float barrierInstanceScale(const scene::InstancedMesh &mesh, int i)
{
    return mesh.matrixAt(static_cast<std::size_t>(i))(0, 0);
}

// Frames 10..14; frames 10 to 12 loaded with their sensors at x = 100 * index.
class BarriersTest : public ::testing::Test
{
protected:
    DistanceFromEgoBarrierAnnotationsManager
    makeManager(const DistanceFromEgoRulerCubitState &state, std::set<int> staged)
    {
        std::vector<kestrum::common::LidarFrameKey> stagedKeys;
        for (const int index : staged)
            stagedKeys.push_back(frameKey(index));
        return {frameKeys(10, 14), state, {10, 14}, stagedKeys};
    }
    static void loadFrames(DistanceFromEgoBarrierAnnotationsManager &manager)
    {
        manager.onFramesLoaded({frameWithSensor(10, {1000, 0, 0}),
                                frameWithSensor(11, {1100, 0, 0}),
                                frameWithSensor(12, {1200, 0, 0})});
    }
};

} // namespace

TEST_F(BarriersTest, InitialRulerStateHasOneHiddenPairAndTheGroupJoinsTheSceneOnce)
{
    const auto initial = rulerState({rulerBarrier("a", 250, false)}, false, true);
    auto manager = makeManager(initial, {10, 11});
    scene::Scene scene;
    joinScene(manager, scene);
    ASSERT_EQ(scene.children().size(), 1u);
    EXPECT_EQ(scene.children().front(), manager.barriers());
    loadFrames(manager);

    const auto &pairs = manager.barriers()->meshPairs();
    ASSERT_EQ(pairs.size(), 1u);
    const auto &pair = pairs.begin()->second;
    EXPECT_EQ(manager.barriers()->children().size(), 2u);
    EXPECT_EQ(pair.wall->count(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(barrierInstanceScale(*pair.wall, i), 0.0f);
        EXPECT_EQ(barrierInstanceScale(*pair.ring, i), 0.0f);
    }
    EXPECT_EQ(PointsBasedPointCloudVisualizer::distanceSquaredUniform(initial), -1.0f);
}

TEST_F(BarriersTest, EnabledBarrierShowsAroundTheSensorsOfStagedFramesOnly)
{
    auto manager = makeManager(rulerState({rulerBarrier("a", 250, false)}, false), {10, 12});
    loadFrames(manager);
    manager.onDistanceFromEgoRulerCubitStateChanged(
        rulerState({rulerBarrier("a", 250, false)}, true));
    const auto pair = manager.barriers()->meshPairs().at("a");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(barrierInstanceScale(*pair.wall, i), 0.0f) << i;

    manager.onDistanceFromEgoRulerCubitStateChanged(
        rulerState({rulerBarrier("a", 250, true)}, true));
    const auto &shown = manager.barriers()->meshPairs().at("a");
    const float expectedWall[] = {250, 0, 250, 0, 0};
    const float expectedRing[] = {1, 0, 1, 0, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(barrierInstanceScale(*shown.wall, i), expectedWall[i]) << i;
        EXPECT_EQ(shown.wall->matrixAt(static_cast<std::size_t>(i))(1, 1), expectedWall[i]) << i;
        EXPECT_EQ(barrierInstanceScale(*shown.ring, i), expectedRing[i]) << i;
    }
    EXPECT_EQ(shown.wall->matrixAt(2)(0, 3), 1200.0f);
    EXPECT_EQ(shown.wall->matrixAt(2)(2, 2), 1.0f);

    // Staging moves the shown instances; unstaged frames never show one.
    manager.onFramesVisibilityChanged(visibleOnly(10, 14, {11}));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(barrierInstanceScale(*shown.wall, i), i == 1 ? 250.0f : 0.0f) << i;
    // A frame loaded later is placed at its sensor and shown while staged.
    manager.onFramesVisibilityChanged(visibleOnly(10, 14, {13}));
    manager.onFramesLoaded({frameWithSensor(13, {1300, 5, 0})});
    EXPECT_EQ(barrierInstanceScale(*shown.wall, 3), 250.0f);
    EXPECT_EQ(shown.ring->matrixAt(3)(1, 3), 5.0f);

    manager.onDistanceFromEgoRulerCubitStateChanged(
        rulerState({rulerBarrier("a", 250, true)}, false));
    EXPECT_EQ(barrierInstanceScale(*shown.wall, 3), 0.0f);
}

TEST_F(BarriersTest, ColourRebuildsAPairEnabledOnlyRefreshesAndRemovalReleases)
{
    auto manager =
        makeManager(rulerState({rulerBarrier("a", 30, true), rulerBarrier("b", 50, false)}), {10});
    loadFrames(manager);
    const auto a = manager.barriers()->meshPairs().at("a");
    const auto b = manager.barriers()->meshPairs().at("b");

    manager.onDistanceFromEgoRulerCubitStateChanged(
        rulerState({rulerBarrier("a", 30, true), rulerBarrier("b", 50, true)}));
    EXPECT_EQ(manager.barriers()->meshPairs().at("b").wall, b.wall);
    EXPECT_EQ(barrierInstanceScale(*b.wall, 0), 50.0f);

    manager.onDistanceFromEgoRulerCubitStateChanged(
        rulerState({rulerBarrier("a", 30, true, 0xFFFF0000), rulerBarrier("b", 50, true)}));
    const auto &recoloured = manager.barriers()->meshPairs().at("a");
    EXPECT_NE(recoloured.wall, a.wall);
    EXPECT_EQ(a.wall->parent(), nullptr);
    EXPECT_EQ(static_cast<const scene::MeshBasicMaterial &>(*recoloured.ring->material).color,
              scene::Color::fromHex(0xFF0000));
    EXPECT_EQ(barrierInstanceScale(*recoloured.wall, 0), 30.0f);
    EXPECT_EQ(recoloured.wall->matrixAt(0)(0, 3), 1000.0f);

    manager.onDistanceFromEgoRulerCubitStateChanged(rulerState({rulerBarrier("b", 50, true)}));
    EXPECT_EQ(manager.barriers()->meshPairs().size(), 1u);
    EXPECT_EQ(manager.barriers()->children().size(), 2u);
    EXPECT_EQ(recoloured.wall->parent(), nullptr);
}

TEST(DistanceBarrierPointFilter, SquaredDistanceOfTheFarthestEnabledBarrier)
{
    struct Case
    {
        std::vector<DistanceBarrier> barriers;
        bool showPointsOutside;
        float expected;
    };
    const Case cases[] = {
        {{rulerBarrier("a", 30, true), rulerBarrier("b", 50, false)}, false, 900},
        {{rulerBarrier("a", 30, true), rulerBarrier("b", 50, true)}, false, 2500},
        {{rulerBarrier("a", 30, false), rulerBarrier("b", 50, false)}, false, 62500},
        {{rulerBarrier("a", 30, true)}, true, -1},
    };
    for (const auto &c : cases) {
        // The global barrier switch does not change the filter.
        for (const bool global : {false, true}) {
            EXPECT_EQ(PointsBasedPointCloudVisualizer::distanceSquaredUniform(
                          rulerState(c.barriers, global, c.showPointsOutside)),
                      c.expected);
        }
    }
}
