// The closest-point searches over the loaded lidar points: one ray with its limit and
// fallback, several rays at once, and the order rules across frames walked at once.

#include "annotation_editor/tests/lidar_point_cloud_test_support.h"
#include "annotation_editor/tests/lidar_visible_points_test_support.h"
#include "annotation_editor/tools/common/visible_point_cloud_points_iterator.h"
#include "annotation_editor/utils/closest_point_finder_cpu.h"

#include <gtest/gtest.h>

using namespace annotation_editor;
using namespace visible_points_testing;
using scene::Ray;
using scene::Vec3;

namespace {

const Vec3 kDown(0, 0, -1);

ClosestPointFinderCpu finderOver(const WalkScene &scene)
{
    return ClosestPointFinderCpu(
        std::make_shared<VisiblePointCloudPointsIterator>(scene.sequence, scene.manager.get()));
}

} // namespace

TEST(ClosestPointFinderCpu, OneRayPrefersTheLowestPointWithinReach)
{
    // The ray comes down the line x = 0, y = 0. All stored values are exact in half floats.
    const std::vector<WalkFrameSpec> frames = {
        {0, {}, {{0.5f, 0, 3}, {0, 0.25f, 1}, {3, 0, -5}, {0.75f, 0, 1}, {0, 0, 20}}},
        {1, {10, 0, 0}, {{-10, 0.5f, 0.5f}, {-10, 0.5f, 1}}},
        {2, {}, {{0.125f, 0.25f, 1}}},
    };
    struct Case
    {
        const char *name;
        std::optional<kestrum::common::LidarFrameKey> filter;
        Ray ray;
        bool fallback;
        float maxDistance;
        std::optional<Vec3> expected;
    };
    const Case cases[] = {
        {"lowest within the limit, across frames",
         std::nullopt,
         {{0, 0, 10}, kDown},
         false,
         1,
         Vec3(0, 0.5f, 0.5f)},
        {"first of two at the same height",
         WalkScene::key(0),
         {{0, 0, 10}, kDown},
         false,
         1,
         Vec3(0, 0.25f, 1)},
        {"the first frame's point wins a tie with a later frame",
         std::nullopt,
         {{0, 0.25f, 10}, kDown},
         false,
         0.2f,
         Vec3(0, 0.25f, 1)},
        {"none within, no fallback", std::nullopt, {{0, 0, 10}, kDown}, false, 0.2f, std::nullopt},
        {"none within, the nearest as fallback",
         WalkScene::key(0),
         {{2, 0, 10}, kDown},
         true,
         0.5f,
         Vec3(3, 0, -5)},
        // Every point lies behind the origin of an upward ray: each is measured to the origin.
        {"behind the origin",
         WalkScene::key(0),
         {{0, 0, 20.5f}, {0, 0, 1}},
         false,
         0.6f,
         Vec3(0, 0, 20)},
        {"another frame only",
         WalkScene::key(1),
         {{0, 0, 10}, kDown},
         false,
         1,
         Vec3(0, 0.5f, 0.5f)},
    };
    WalkScene scene(frames);
    auto finder = finderOver(scene);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            finder.closestPointWithMinZValue(c.filter, true, c.ray, c.fallback, c.maxDistance),
            c.expected);
    }
    // The interface's answer is the same, already finished.
    auto future = finder.getClosestPointWithMinZValue(std::nullopt, true, cases[0].ray, false, 1);
    ASSERT_TRUE(future.isFinished());
    EXPECT_EQ(future.result(), cases[0].expected);
}

TEST(ClosestPointFinderCpu, OneRayWithoutPointsGivesNothingWhateverTheFlags)
{
    WalkScene scene(std::vector<WalkFrameSpec>{{0, {}, {}}});
    auto finder = finderOver(scene);
    for (const bool includeAll : {false, true}) {
        for (const bool fallback : {false, true}) {
            EXPECT_EQ(finder.closestPointWithMinZValue(std::nullopt, includeAll,
                                                       {{0, 0, 10}, kDown}, fallback, 100),
                      std::nullopt);
        }
    }
}

TEST(ClosestPointFinderCpu, VisiblePointsOnlyLeavesHiddenPointsOut)
{
    WalkScene scene({{0, {}, {{0, 0, -1}, {0, 0, 2}}}});
    scene.manager->onLabelsChanged(
        {{WalkScene::key(0), point_cloud_testing::makeSegmentation({1, 1}, {5, 6})}});
    scene.manager->onHiddenInstancesChanged({5});
    auto finder = finderOver(scene);
    const Ray ray{{0, 0, 10}, kDown};
    EXPECT_EQ(finder.closestPointWithMinZValue(std::nullopt, false, ray, false, 1), Vec3(0, 0, 2));
    EXPECT_EQ(finder.closestPointWithMinZValue(std::nullopt, true, ray, false, 1), Vec3(0, 0, -1));
}

TEST(ClosestPointFinderCpu, ManyRaysEachTakeTheLowestPointCloserThanOne)
{
    WalkScene scene({{0, {}, {{0, 0, 2}, {0.5f, 0, 1}, {5, 0, 0}}},
                     {1, {}, {{0, 0.5f, -1}, {10, 1, 0}, {5, 0.5f, 0}}}});
    // Hidden points count: this search walks every point.
    scene.manager->onLabelsChanged(
        {{WalkScene::key(1), point_cloud_testing::makeSegmentation({1, 1, 1}, {1, 1, 1})}});
    scene.manager->onHiddenInstancesChanged({1});
    auto finder = finderOver(scene);
    const std::vector<Ray> rays = {
        // The lowest of three, the last of them in a later frame.
        {{0, 0, 10}, kDown},
        // The nearest point is exactly 1 away: not closer than 1.
        {{10, 0, 10}, kDown},
        // Two at the same height within reach: the first walked.
        {{5, 0.25f, 10}, kDown},
        {{-50, 0, 10}, kDown},
    };
    const std::vector<std::optional<Vec3>> expected = {Vec3(0, 0.5f, -1), std::nullopt,
                                                       Vec3(5, 0, 0), std::nullopt};
    EXPECT_EQ(finder.getClosestPointsWithMinZValueForRays(std::nullopt, rays), expected);
    const std::vector<std::optional<Vec3>> frameZero = {Vec3(0.5f, 0, 1), std::nullopt,
                                                        Vec3(5, 0, 0), std::nullopt};
    EXPECT_EQ(finder.getClosestPointsWithMinZValueForRays(WalkScene::key(0), rays), frameZero);
    EXPECT_TRUE(finder.getClosestPointsWithMinZValueForRays(std::nullopt, {}).empty());
}

TEST(ClosestPointFinderFactory, MakesTheCpuFinder)
{
    WalkScene scene({{0, {}, {{0, 0, 0}}}});
    auto iterator = std::make_shared<VisiblePointCloudPointsIterator>(scene.sequence, nullptr);
    const auto finder = ClosestPointFinderFactory::createInstance(iterator);
    auto *cpu = dynamic_cast<ClosestPointFinderCpu *>(finder.get());
    ASSERT_NE(cpu, nullptr);
    EXPECT_EQ(&cpu->iterator(), iterator.get());
}
