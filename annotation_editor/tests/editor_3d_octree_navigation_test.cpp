// Navigation ray casting over the frames' octree approximations.

#include "annotation_editor/editor_3d/navigation/asynchronous_octree_creator.h"
#include "annotation_editor/editor_3d/navigation/octree_flat_marshaller.h"
#include "annotation_editor/editor_3d/navigation/octree_navigation_raycasting.h"
#include "annotation_editor/editor_3d/navigation/point_cloud_approximation_octree.h"
#include "annotation_editor/editor_3d/navigation/point_cloud_to_octree_converter.h"
#include "annotation_editor/editor_3d/raycasting/editor_raycaster.h"

#include "kestrum_binary/half_float_utils.h"
#include "kestrum_binary/typed_array.h"

#include "scene/objects/instanced_mesh.h"

#include "testing/task_runner.h"
#include "testing/test_helpers.h"

#include <gtest/gtest.h>

using namespace annotation_editor;
using kestrum::binary::HalfFloatUtils;
using kestrum::common::LidarFrameKey;

namespace {

std::shared_ptr<kestrum::binary::TypedArray>
navigationPositions(const std::vector<std::array<double, 3>> &points)
{
    auto array =
        kestrum::binary::TypedArray::create(kestrum::binary::KestrumBinaryType::float16LikeArray,
                                            static_cast<qint64>(points.size() * 3));
    auto codes = array->as<std::uint16_t>();
    std::size_t i = 0;
    for (const auto &point : points)
        for (const double value : point)
            codes[i++] = HalfFloatUtils::toHalfFloat(value);
    return array;
}

PointCloudApproximationOctree navigationOctree(const std::vector<std::array<double, 3>> &points,
                                               const OctreeVector &sensor = {0, 0, 0})
{
    const auto positions = navigationPositions(points);
    const auto tree = PointCloudToOctreeConverter::approximatePointCloudWithOctree(
        8, positions->as<std::uint16_t>(), sensor);
    return PointCloudApproximationOctree(
        OctreePointCloudApproximationNodeFlatMarshaller::unmarshalBytes(
            OctreePointCloudApproximationNodeFlatMarshaller::marshal(tree)));
}

kestrum::common::LidarFrame navigationFrame(int index,
                                            const std::vector<std::array<double, 3>> &points)
{
    kestrum::common::LidarFrame frame;
    frame.index = index;
    frame.frameKey = LidarFrameKey{QStringLiteral("frame-%1").arg(index), index};
    frame.data.points = navigationPositions(points);
    return frame;
}

scene::Ray navigationRay(const scene::Vec3 &origin, const scene::Vec3 &direction)
{
    return scene::Ray{origin, direction.normalized()};
}

} // namespace

TEST(OctreeRayQueries, RayBoxPointEntersOrLeavesFromInside)
{
    const scene::Box3 box{scene::Vec3(-1, -1, -1), scene::Vec3(1, 1, 1)};
    struct Case
    {
        const char *name;
        scene::Ray ray;
        std::optional<scene::Vec3> expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"enters from above", navigationRay({0, 0, 5}, {0, 0, -1}), scene::Vec3(0, 0, 1)},
        {"leaves from inside", navigationRay({0, 0, 0}, {1, 0, 0}), scene::Vec3(1, 0, 0)},
        {"behind the origin", navigationRay({0, 0, 5}, {0, 0, 1}), std::nullopt},
        {"passes beside", navigationRay({3, 0, 5}, {0, 0, -1}), std::nullopt},
        {"parallel on a face", navigationRay({1, -5, 0}, {0, 1, 0}), scene::Vec3(1, -1, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto point = octreeRayBoxPoint(c.ray, box);
        ASSERT_EQ(point.has_value(), c.expected.has_value());
        if (point) {
            EXPECT_TRUE(point->isApprox(*c.expected, 1e-5f)) << point->transpose();
        }
    }
    const scene::Box3 nanBox{scene::Vec3(nan, nan, nan), scene::Vec3(nan, nan, nan)};
    EXPECT_FALSE(octreeRayBoxPoint(navigationRay({0, 0, 5}, {0, 0, -1}), nanBox));
    // A flat box is hit at its height.
    const scene::Box3 flat{scene::Vec3(0, 0, 2), scene::Vec3(4, 4, 2)};
    const auto onFlat = octreeRayBoxPoint(navigationRay({1, 1, 10}, {0, 0, -1}), flat);
    ASSERT_TRUE(onFlat);
    EXPECT_FLOAT_EQ(onFlat->z(), 2);
}

TEST(OctreeRayQueries, PrimaryContentHitsTheGrownLeafBoxesAndLeavesFromInside)
{
    PointCloudApproximationOctree octree = navigationOctree({{0, 0, 0}, {10, 10, 2}});
    const auto above = octree.intersectPrimaryContent(navigationRay({10, 10, 50}, {0, 0, -1}));
    ASSERT_TRUE(above);
    EXPECT_NEAR(above->z(), 2.1, 1e-4);

    // From inside the grown box around the first point: where the ray leaves it.
    const auto inside = octree.intersectPrimaryContent(navigationRay({0, 0, 0}, {1, 0, 0}));
    ASSERT_TRUE(inside);
    EXPECT_NEAR(inside->x(), 0.1, 1e-4);

    EXPECT_FALSE(octree.intersectPrimaryContent(navigationRay({5, 5, 50}, {0, 0, -1})));
}

TEST(OctreeRayQueries, ARayBetweenTheLeavesHitsTheColumnsFallbackBox)
{
    // Two points far apart: the cells at depth 5 are about 2.5 wide, their leaves about 0.3.
    PointCloudApproximationOctree octree = navigationOctree({{0, 0, 0}, {40, 40, 1}});
    const auto &boxes = octree.fallbackInteractionBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_FLOAT_EQ(boxes[0].min.z(), 0);
    EXPECT_FLOAT_EQ(boxes[0].max.z(), 0);
    EXPECT_NEAR(boxes[0].max.x() - boxes[0].min.x(), 40.001 / 16, 1e-3);
    EXPECT_FLOAT_EQ(boxes[1].min.z(), 1);

    const scene::Ray between = navigationRay({1.5f, 1.5f, 30}, {0, 0, -1});
    EXPECT_FALSE(octree.intersectPrimaryContent(between));
    const auto fallback = octree.intersectFallbackInteractionBoxes(between);
    ASSERT_TRUE(fallback);
    EXPECT_TRUE(fallback->isApprox(scene::Vec3(1.5f, 1.5f, 0), 1e-4f)) << fallback->transpose();
}

TEST(OctreeRayQueries, AFrameWithoutPointsGivesNoHitAndNoFallbackBox)
{
    PointCloudApproximationOctree octree = navigationOctree({});
    const scene::Ray down = navigationRay({0, 0, 10}, {0, 0, -1});
    EXPECT_FALSE(octree.intersectPrimaryContent(down));
    EXPECT_TRUE(octree.fallbackInteractionBoxes().empty());
    EXPECT_TRUE(octree.primaryContentBoxesForDebugging().empty());
}

TEST(OctreeRayQueries, TheCandidateNearestToTheRayWinsAndTheEarlierOnATie)
{
    const scene::Ray ray = navigationRay({0, 0, 10}, {0, 0, -1});
    NearestToRaySelection selection(ray);
    selection.offer(scene::Vec3(1, 0, 0));
    selection.offer(std::nullopt);
    selection.offer(scene::Vec3(0, 1, 0)); // as far: the earlier stays
    EXPECT_EQ(*selection.best(), scene::Vec3(1, 0, 0));
    selection.offer(scene::Vec3(0.5f, 0, -100)); // nearer to the ray, farther along it
    EXPECT_EQ(*selection.best(), scene::Vec3(0.5f, 0, -100));
    // Behind the origin the distance is taken to the origin.
    selection.offer(scene::Vec3(0, 0, 10.6f));
    EXPECT_EQ(*selection.best(), scene::Vec3(0.5f, 0, -100));
}

TEST(OctreeNavigationRaycasting, AnswersFromTheStagedFramesOnceTheirTreesArrived)
{
    const kestrum::common::LidarSequence sequence(
        {navigationFrame(0, {{0, 0, -5}}), navigationFrame(1, {{0, 0, -2}})});
    OctreePointCloudApproximationForNavigationRaycasting navigation(false, {1}, sequence);
    EditorRaycaster raycaster; // no cameras: the ray runs from the origin along -Z
    EXPECT_FALSE(navigation.raycast(raycaster, QPointF(1, 1)));

    ASSERT_TRUE(testing_support::waitUntil([&] { return navigation.pendingBuildCount() == 0; }));
    ASSERT_TRUE(navigation.octree(sequence.frames()[1].frameKey));
    // Frame 1 is left out: only frame 0's point answers.
    const auto hit = navigation.raycast(raycaster, QPointF(1, 1));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->z(), -4.9, 1e-4);

    navigation.stageAllFrames();
    const auto nearer = navigation.raycast(raycaster, QPointF(1, 1));
    ASSERT_TRUE(nearer);
    // Both hits lie on the ray; the first frame's candidate wins the tie.
    EXPECT_NEAR(nearer->z(), -4.9, 1e-4);
    navigation.dispose();
}

TEST(OctreeNavigationRaycasting, AddingAFrameTwiceStagesItOnce)
{
    OctreePointCloudApproximationForNavigationRaycasting navigation(
        false, {}, kestrum::common::LidarSequence{});
    const auto frame = navigationFrame(4, {{1, 1, 1}});
    auto first = navigation.addFrame(frame);
    auto second = navigation.addFrame(frame);
    testing_support::runTask(std::move(first));
    testing_support::runTask(std::move(second));
    EXPECT_EQ(navigation.stagedFrameKeys(), std::vector<LidarFrameKey>{frame.frameKey});
    EXPECT_TRUE(navigation.octree(frame.frameKey));
    navigation.dispose();
}

TEST(OctreeNavigationRaycasting, TreesArrivingAfterDisposeAreDropped)
{
    const kestrum::common::LidarSequence sequence({navigationFrame(0, {{0, 0, -5}})});
    OctreePointCloudApproximationForNavigationRaycasting navigation(false, {}, sequence);
    navigation.dispose();
    ASSERT_TRUE(testing_support::waitUntil([&] { return navigation.pendingBuildCount() == 0; }));
    EXPECT_FALSE(navigation.octree(sequence.frames()[0].frameKey));
    EXPECT_FALSE(navigation.raycast(*std::make_unique<EditorRaycaster>(), QPointF()));
}

TEST(OctreeNavigationRaycasting, AFailingBuildLeavesTheFrameWithoutATree)
{
    const kestrum::common::LidarSequence sequence({navigationFrame(0, {{0, 0, -5}})});
    OctreePointCloudApproximationForNavigationRaycasting navigation(
        false, {}, sequence,
        std::make_unique<AsynchronousOctreeForApproximationCreator>(
            []() -> std::unique_ptr<AsyncOctreeForApproximationService> {
                throw std::runtime_error("no worker");
            }));
    ASSERT_TRUE(testing_support::waitUntil([&] { return navigation.pendingBuildCount() == 0; }));
    EXPECT_FALSE(navigation.octree(sequence.frames()[0].frameKey));
    navigation.dispose();
}

TEST(OctreeNavigationRaycasting, DebugObjectsAreOneInstancedMeshPerFrameWithTenColours)
{
    std::vector<std::array<double, 3>> points;
    for (int i = 0; i < 30; ++i)
        points.push_back({i * 1.5, (i % 7) * 2.0, 0.1 * i});
    const kestrum::common::LidarSequence sequence({navigationFrame(0, points)});
    OctreePointCloudApproximationForNavigationRaycasting navigation(true, {}, sequence);
    const auto key = sequence.frames()[0].frameKey;
    EXPECT_TRUE(navigation.getObjectsForDebugging({key}).empty());
    ASSERT_TRUE(testing_support::waitUntil([&] { return navigation.pendingBuildCount() == 0; }));

    const auto octree = navigation.octree(key);
    ASSERT_TRUE(octree);
    const std::size_t leaves = octree->primaryContentBoxesForDebugging().size();
    const std::size_t fallback = octree->fallbackInteractionBoxes().size();
    const auto objects = navigation.getObjectsForDebugging({key});
    ASSERT_EQ(objects.size(), 1u);
    const auto mesh = std::dynamic_pointer_cast<scene::InstancedMesh>(objects.front());
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->count(), leaves + fallback);
    ASSERT_GT(mesh->count(), 10u);
    for (std::size_t i = 10; i < mesh->count(); ++i)
        EXPECT_EQ(mesh->colorAt(i), mesh->colorAt(i - 10)) << i;
    // Cached: the same objects again.
    EXPECT_EQ(navigation.getObjectsForDebugging({key}).front(), objects.front());
    navigation.dispose();
}
