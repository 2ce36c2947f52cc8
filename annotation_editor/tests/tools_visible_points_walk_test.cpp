// The walk over the points the user sees and the lasso finder built on it: which points each
// filter leaves out, the frame order of parallel walks, and what a lasso selects through a
// fixed camera.

#include "annotation_editor/editor_3d/screen_areas/point_in_screen_area_checker.h"
#include "annotation_editor/tests/lidar_point_cloud_test_support.h"
#include "annotation_editor/tests/lidar_visible_points_test_support.h"
#include "annotation_editor/tools/common/lidar_points_in_selection_finder.h"
#include "annotation_editor/tools/common/visible_point_cloud_points_iterator.h"
#include "annotation_editor/utils/half_float_table_decoder.h"
#include "editor_3d_test_cameras.h"

#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <mutex>
#include <random>
#include <set>

using namespace annotation_editor;
using namespace visible_points_testing;
using kestrum::common::LidarFrameKey;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct WalkedPoint
{
    LidarFrameKey frame;
    int index;
    double x, y, z;
    bool operator==(const WalkedPoint &) const = default;
};

std::vector<WalkedPoint> walk(VisiblePointCloudPointsIterator &iterator, bool includeAllPoints,
                              const VisiblePointsWalkOptions &options = {})
{
    std::vector<WalkedPoint> points;
    LidarFrameKey current;
    iterator.forEachPoint(
        includeAllPoints,
        [&](const LidarPointIterationInfo &p) {
            points.push_back({current, p.pointIndex, p.x, p.y, p.z});
        },
        options, [&](const LidarFrameKey &key) { current = key; });
    return points;
}

std::vector<int> walkedIndices(VisiblePointCloudPointsIterator &iterator, bool includeAllPoints,
                               const VisiblePointsWalkOptions &options = {})
{
    std::vector<int> indices;
    for (const auto &point : walk(iterator, includeAllPoints, options))
        indices.push_back(point.index);
    return indices;
}

// Decodes with the table but says it is not thread safe, as the GPU decoders do, and notes
// the threads it ran on.
class CallingThreadOnlyDecoder final : public HalfFloatPointsDecoder
{
public:
    void decode(std::span<const std::uint16_t> values, std::span<float> out) override
    {
        {
            const std::lock_guard lock(mutex);
            threads.insert(QThread::currentThread());
        }
        table.decode(values, out);
    }
    [[nodiscard]] bool isThreadSafe() const override { return false; }

    HalfFloatTableDecoder table;
    std::mutex mutex;
    std::set<QThread *> threads;
};

// A lasso around the viewport's centre square 40..60 (the test camera sees about ±0.9 m
// around the world origin there).
const std::vector<QPointF> kCentreLasso = {{40, 40}, {60, 40}, {60, 60}, {40, 60}};

} // namespace

TEST(VisiblePointCloudPointsIterator, NonFinitePointsAreNeverVisited)
{
    WalkScene scene(
        {{0,
          {1, 2, 3},
          {{1, 1, 1}, {kNaN, 0, 0}, {0, kInfinity, 0}, {0, 0, -kInfinity}, {2, 2, 2}}}});
    VisiblePointCloudPointsIterator iterator(scene.sequence, scene.manager.get());
    for (const bool includeAll : {false, true}) {
        SCOPED_TRACE(includeAll);
        const auto points = walk(iterator, includeAll);
        ASSERT_EQ(points.size(), 2u);
        // World coordinates: the sensor position plus the stored point.
        EXPECT_EQ(points[0], (WalkedPoint{WalkScene::key(0), 0, 2, 3, 4}));
        EXPECT_EQ(points[1], (WalkedPoint{WalkScene::key(0), 4, 3, 4, 5}));
    }
}

TEST(VisiblePointCloudPointsIterator, DistanceFilterFollowsTheRulerAndUsesSensorCoordinates)
{
    // Far from the world origin, so only sensor-relative distances give these answers.
    const std::vector<WalkFrameSpec> frames = {
        {0,
         {5000, -3000, 10},
         {{99, 0, 0}, {0, 249, 0}, {250, 0, 0}, {0, 0, 251}, {-176, 176, 0}}}};
    auto barrierAt = [](double distance, bool enabled) {
        DistanceFromEgoRulerCubitState ruler = walkRulerHidingOutside();
        ruler.barriers.push_back({QStringLiteral("b"), distance, enabled, 0});
        return ruler;
    };
    DistanceFromEgoRulerCubitState showingOutside;
    showingOutside.showPointsOutside = true;
    struct Case
    {
        const char *name;
        DistanceFromEgoRulerCubitState ruler;
        bool includeAll;
        std::vector<int> expected;
    };
    // (-176, 176) lies 248.9 m away.
    const Case cases[] = {
        {"default 250 m: 249 in, exactly 250 and 251 out",
         walkRulerHidingOutside(),
         false,
         {0, 1, 4}},
        {"an enabled barrier sets the distance", barrierAt(100, true), false, {0}},
        {"a disabled barrier leaves the default", barrierAt(100, false), false, {0, 1, 4}},
        {"the ruler shows the points outside", showingOutside, false, {0, 1, 2, 3, 4}},
        {"every point asked for", walkRulerHidingOutside(), true, {0, 1, 2, 3, 4}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WalkScene scene(frames, c.ruler);
        VisiblePointCloudPointsIterator iterator(scene.sequence, scene.manager.get());
        EXPECT_EQ(walkedIndices(iterator, c.includeAll), c.expected);
    }
}

TEST(VisiblePointCloudPointsIterator, ChunkBoxAppliesInWorldCoordinatesOnlyWhenChecked)
{
    WalkScene scene({{0, {100, 0, 0}, {{0, 0, 0}, {5, 0, 0}, {-5, 0, 0}}}});
    // World x 95..101: the first point (100) and the third (95) lie inside.
    const kestrum::common::Box3 box{{95, -1, -1}, {101, 1, 1}};
    struct Case
    {
        const char *name;
        std::optional<kestrum::common::Box3> box;
        bool check;
        bool includeAll;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"box checked", box, true, false, {0, 2}},
        {"box not checked", box, false, false, {0, 1, 2}},
        {"no box", std::nullopt, true, false, {0, 1, 2}},
        {"every point asked for", box, true, true, {0, 1, 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        VisiblePointCloudPointsIterator iterator(scene.sequence, scene.manager.get(), c.box);
        VisiblePointsWalkOptions options;
        options.checkIfPointIsInChunk = c.check;
        EXPECT_EQ(walkedIndices(iterator, c.includeAll, options), c.expected);
    }
}

TEST(VisiblePointCloudPointsIterator, HiddenPointsAndLayersAreLeftOutUnlessAllAreAsked)
{
    WalkScene scene({{0, {}, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}}, {1, {}, {{4, 0, 0}}}});
    scene.manager->onLabelsChanged(
        {{WalkScene::key(0), point_cloud_testing::makeSegmentation({1, 1, 1}, {10, 11, 12})}});
    scene.manager->onHiddenInstancesChanged({11});
    scene.controller.hideLayersAndNotify({scene.layers[1]});
    VisiblePointCloudPointsIterator iterator(scene.sequence, scene.manager.get());

    const auto visible = walk(iterator, false);
    ASSERT_EQ(visible.size(), 2u);
    EXPECT_EQ(visible[0].index, 0);
    EXPECT_EQ(visible[1].index, 2);
    EXPECT_EQ(walk(iterator, true).size(), 4u);
}

TEST(VisiblePointCloudPointsIterator, FrameFilterAndPointIndicesChooseTheFrames)
{
    WalkScene scene({{0, {}, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}},
                     {1, {}, {{4, 0, 0}, {5, 0, 0}}},
                     {2, {}, {{6, 0, 0}}}});
    VisiblePointCloudPointsIterator iterator(scene.sequence, scene.manager.get());
    const PointIndicesPerFrame indices = {
        {WalkScene::key(0), {2, 0, 7, -1}},
        {WalkScene::key(1), {}},
        // Names no loaded frame: skipped.
        {{QStringLiteral("gone"), 9}, {0}},
        {WalkScene::key(2), {0}},
    };
    struct Case
    {
        const char *name;
        const PointIndicesPerFrame *indices;
        std::optional<LidarFrameKey> filter;
        std::vector<LidarFrameKey> framesStarted;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"every point",
         nullptr,
         std::nullopt,
         {WalkScene::key(0), WalkScene::key(1), WalkScene::key(2)},
         {0, 1, 2, 0, 1, 0}},
        {"one frame", nullptr, WalkScene::key(1), {WalkScene::key(1)}, {0, 1}},
        // Given order kept; indices outside the frame skipped; an empty list walks nothing.
        {"listed indices",
         &indices,
         std::nullopt,
         {WalkScene::key(0), WalkScene::key(2)},
         {2, 0, 0}},
        {"listed indices of the filtered frame only",
         &indices,
         WalkScene::key(2),
         {WalkScene::key(2)},
         {0}},
        {"a filter naming no loaded frame",
         nullptr,
         LidarFrameKey{QStringLiteral("gone"), 9},
         {},
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        VisiblePointsWalkOptions options;
        options.pointIndices = c.indices;
        options.frameFilter = c.filter;
        std::vector<LidarFrameKey> started;
        std::vector<LidarFrameKey> done;
        std::vector<int> walked;
        iterator.forEachPoint(
            false, [&](const LidarPointIterationInfo &p) { walked.push_back(p.pointIndex); },
            options, [&](const LidarFrameKey &key) { started.push_back(key); },
            [&](const LidarFrameKey &key) { done.push_back(key); });
        EXPECT_EQ(started, c.framesStarted);
        EXPECT_EQ(done, c.framesStarted);
        EXPECT_EQ(walked, c.expected);
    }
}

TEST(VisiblePointCloudPointsIterator, WalksNothingWithoutFramesOrPoints)
{
    VisiblePointCloudPointsIterator withoutSequence(nullptr, nullptr);
    EXPECT_TRUE(walk(withoutSequence, false).empty());
    WalkScene scene(std::vector<WalkFrameSpec>{{0, {}, {}}});
    VisiblePointCloudPointsIterator emptyFrame(scene.sequence, scene.manager.get());
    EXPECT_TRUE(walk(emptyFrame, true).empty());
}

// A random cloud around the origin over many frames: the finder's answer with frames decoded
// at once on worker threads equals the answer of a walk on the calling thread, index for
// index and in frame order.
TEST(LidarPointsInSelectionFinder, ParallelWalkEqualsSerialWalk)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-1.5f, 1.5f);
    std::vector<WalkFrameSpec> specs;
    for (int frame = 0; frame < 12; ++frame) {
        WalkFrameSpec spec{frame, {double(frame % 3) * 0.1, 0, 0}, {}};
        for (int i = 0; i < 3000; ++i)
            spec.points.push_back({spread(random), spread(random), spread(random)});
        specs.push_back(std::move(spec));
    }
    WalkScene scene(specs, walkRulerHidingOutside());
    editor_3d_test::TestCamerasProvider cameras;
    PointInScreenAreaChecker checker;
    checker.setCamerasProvider(&cameras);
    const std::vector<QPointF> lasso = {{20, 20}, {80, 30}, {50, 90}};

    LidarPointsInSelectionFinder parallel(std::nullopt, scene.manager.get(), scene.sequence,
                                          checker);
    ASSERT_TRUE(parallel.visiblePointsIterator().decodesInParallel());
    auto decoder = std::make_shared<CallingThreadOnlyDecoder>();
    LidarPointsInSelectionFinder serial(std::nullopt, scene.manager.get(), scene.sequence, checker,
                                        std::nullopt, decoder);

    const SelectionResult fromParallel = parallel.findPointsInSelection(lasso, true);
    const SelectionResult fromSerial = serial.findPointsInSelection(lasso, true);
    EXPECT_EQ(fromParallel, fromSerial);
    EXPECT_EQ(fromParallel.pointIndicesByFrame.size(), specs.size());
    EXPECT_EQ(decoder->threads, std::set<QThread *>{QThread::currentThread()})
        << "a decoder that is not thread safe runs on the calling thread only";
}

TEST(LidarPointsInSelectionFinder, SelectsVisiblePointsInsideTheLassoWithTheirWorldBox)
{
    // Both frames' sensors lie far off; their points land near the world origin, which the
    // camera sees at the viewport's centre.
    WalkScene scene(
        {{0, {-249, 0, 0}, {{249, 0, 0}, {249.5f, 0.25f, -0.5f}, {kNaN, 0, 0}, {260, 0, 0}}},
         {1, {-250, 0.5, 0}, {{250, 0, 0}, {249, 0, 0}}}},
        walkRulerHidingOutside());
    editor_3d_test::TestCamerasProvider cameras;
    PointInScreenAreaChecker checker;
    checker.setCamerasProvider(&cameras);
    LidarPointsInSelectionFinder finder(std::nullopt, scene.manager.get(), scene.sequence, checker);

    const SelectionResult result = finder.findPointsInSelection(kCentreLasso, true);
    // Frame 0: 249 m in, 249.5 m in, NaN never, 260 m beyond the filter (and off screen).
    // Frame 1: exactly 250 m out; 249 m in, at world (-1, 0.5, 0), outside the centre lasso.
    const std::map<LidarFrameKey, std::vector<int>> expected = {{WalkScene::key(0), {0, 1}}};
    EXPECT_EQ(result.pointIndicesByFrame, expected);
    const kestrum::common::Box3 box{{0, 0, -0.5}, {0.5, 0.25, 0}};
    EXPECT_EQ(result.boundingBox, box);
}

TEST(LidarPointsInSelectionFinder, SelectingNothingGivesTheEmptyBox)
{
    WalkScene scene({{0, {}, {{0, 0, 0}}}});
    editor_3d_test::TestCamerasProvider cameras;
    PointInScreenAreaChecker checker;
    LidarPointsInSelectionFinder finder(std::nullopt, scene.manager.get(), scene.sequence, checker);
    const SelectionResult nothing{{}, SelectionResult::emptyBox()};
    EXPECT_TRUE(std::isinf(nothing.boundingBox.min[0]) && nothing.boundingBox.min[0] > 0);
    EXPECT_TRUE(std::isinf(nothing.boundingBox.max[2]) && nothing.boundingBox.max[2] < 0);

    EXPECT_EQ(finder.findPointsInSelection(kCentreLasso, true), nothing) << "no cameras yet";
    checker.setCamerasProvider(&cameras);
    EXPECT_EQ(finder.findPointsInSelection({}, true), nothing) << "a lasso without vertices";
    EXPECT_EQ(finder.findPointsInSelection({{0, 0}, {10, 0}, {10, 10}}, true), nothing)
        << "a lasso around no point";
    EXPECT_EQ(finder.findPointsInSelection(kCentreLasso, true).pointIndicesByFrame.size(), 1u);
}

TEST(LidarPointsInSelectionFinder, EachSelectionSeesTheCameraOfItsOwnTime)
{
    WalkScene scene({{0, {}, {{0, 0, 0}}}});
    editor_3d_test::TestCamerasProvider cameras;
    PointInScreenAreaChecker checker;
    checker.setCamerasProvider(&cameras);
    LidarPointsInSelectionFinder finder(std::nullopt, scene.manager.get(), scene.sequence, checker);
    ASSERT_EQ(finder.findPointsInSelection(kCentreLasso, true).pointIndicesByFrame.size(), 1u);
    // Selections follow each other faster than a clock tick; the second must not reuse the
    // first one's camera.
    cameras.primary->camera->setPosition(0, 0, -10);
    cameras.primary->camera->updateMatrixWorld();
    EXPECT_TRUE(finder.findPointsInSelection(kCentreLasso, true).pointIndicesByFrame.empty());
}

TEST(LidarPointsInSelectionFinder, ConsidersOnlyTheGivenPointIndices)
{
    WalkScene scene({{0, {}, {{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}}}});
    editor_3d_test::TestCamerasProvider cameras;
    PointInScreenAreaChecker checker;
    checker.setCamerasProvider(&cameras);
    LidarPointsInSelectionFinder finder(std::nullopt, scene.manager.get(), scene.sequence, checker);
    const PointIndicesPerFrame indices = {{WalkScene::key(0), {2, 0}},
                                          {{QStringLiteral("gone"), 4}, {0}}};
    const auto result = finder.findPointsInSelection(kCentreLasso, true, true, &indices);
    const std::map<LidarFrameKey, std::vector<int>> expected = {{WalkScene::key(0), {2, 0}}};
    EXPECT_EQ(result.pointIndicesByFrame, expected);
}
