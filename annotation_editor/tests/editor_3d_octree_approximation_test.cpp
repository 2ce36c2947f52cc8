// Building a frame's octree approximation, its flat form and the rebuilt tree.

#include "annotation_editor/editor_3d/navigation/asynchronous_octree_creator.h"
#include "annotation_editor/editor_3d/navigation/octree_flat_marshaller.h"
#include "annotation_editor/editor_3d/navigation/point_cloud_approximation_octree.h"
#include "annotation_editor/editor_3d/navigation/point_cloud_to_octree_converter.h"

#include "kestrum_binary/half_float_utils.h"
#include "kestrum_binary/typed_array.h"

#include "testing/task_runner.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

using namespace annotation_editor;
using kestrum::binary::HalfFloatUtils;

namespace {

std::vector<std::uint16_t> octreeHalfCodes(const std::vector<std::array<double, 3>> &points)
{
    std::vector<std::uint16_t> codes;
    for (const auto &point : points)
        for (const double value : point)
            codes.push_back(HalfFloatUtils::toHalfFloat(value));
    return codes;
}

OctreeBuildTree buildTestOctree(const std::vector<std::array<double, 3>> &points, int maxDepth = 8,
                                const OctreeVector &sensor = {0, 0, 0})
{
    const auto codes = octreeHalfCodes(points);
    return PointCloudToOctreeConverter::approximatePointCloudWithOctree(maxDepth, codes, sensor);
}

std::int32_t octreeFieldInt(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<std::int32_t>(bytes.constData() + offset);
}

std::uint32_t octreeFieldBits(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + offset);
}

float octreeFieldFloat(const QByteArray &bytes, qsizetype offset)
{
    return std::bit_cast<float>(octreeFieldBits(bytes, offset));
}

// Random points of a rough ground with some walls, relative to the sensor.
std::vector<std::array<double, 3>> octreeScene(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> across(-40, 40);
    std::uniform_real_distribution<double> height(0, 3);
    std::vector<std::array<double, 3>> points;
    for (std::size_t i = 0; i < count; ++i) {
        const double x = across(random), y = across(random);
        points.push_back({x, y, (i % 5 == 0) ? height(random) : -1.7 + 0.01 * x});
    }
    return points;
}

} // namespace

TEST(OctreeApproximation, AFrameWithoutFinitePointsHasANaNRootOnly)
{
    std::vector<std::uint16_t> codes(9, 0x7E00);
    const OctreeBuildTree tree =
        PointCloudToOctreeConverter::approximatePointCloudWithOctree(8, codes, {1, 2, 3});
    ASSERT_EQ(tree.nodes().size(), 1u);
    const auto &root = tree.root();
    EXPECT_TRUE(std::isnan(root.minVertex[0]) && std::isnan(root.maxVertex[2]));
    EXPECT_FALSE(root.contentBox);
    const QByteArray bytes = OctreePointCloudApproximationNodeFlatMarshaller::marshal(tree);
    ASSERT_EQ(bytes.size(), 4 + 92);

    PointCloudApproximationOctree rebuilt(
        OctreePointCloudApproximationNodeFlatMarshaller::unmarshalBytes(bytes));
    const scene::Ray down{scene::Vec3(0, 0, 10), scene::Vec3(0, 0, -1)};
    EXPECT_FALSE(rebuilt.intersectPrimaryContent(down));
    EXPECT_TRUE(rebuilt.fallbackInteractionBoxes().empty());
    EXPECT_FALSE(rebuilt.intersectFallbackInteractionBoxes(down));
}

TEST(OctreeApproximation, ASinglePointMakesOneNodePerLevelInACubeOfAMillimetre)
{
    const OctreeBuildTree tree = buildTestOctree({{1, 2, 3}}, 8, {10, 20, 30});
    ASSERT_EQ(tree.nodes().size(), 8u);
    const auto &root = tree.root();
    for (std::size_t axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(root.maxVertex[axis] - root.minVertex[axis], 0.001, 1e-12);
    EXPECT_NEAR(root.minVertex[0], 11 - 0.0005, 1e-12);
    std::int32_t node = 0;
    for (int depth = 1; depth <= 8; ++depth) {
        const auto &current = tree.nodes()[static_cast<std::size_t>(node)];
        EXPECT_EQ(current.depth, depth);
        ASSERT_TRUE(current.contentBox);
        EXPECT_EQ(current.contentBox->min, (OctreeVector{11, 22, 33}));
        if (depth == 8) {
            EXPECT_TRUE(current.isLeaf());
            ASSERT_TRUE(current.averageZ);
            EXPECT_EQ(*current.averageZ, 33);
            break;
        }
        const auto next = std::find_if(current.children.begin(), current.children.end(),
                                       [](std::int32_t c) { return c >= 0; });
        ASSERT_NE(next, current.children.end());
        node = *next;
    }
}

TEST(OctreeApproximation, APointOnAMiddlePlaneGoesToTheLowerSlot)
{
    // A cell with exact middles at 1: the point (1, 1, 1) lies on all three middle planes.
    OctreeBuildTree tree({0, 0, 0}, {2, 2, 2}, 2);
    tree.insertPoint({1, 1, 1});
    tree.insertPoint({1, 1.5, 1});
    const auto &root = tree.root();
    const std::int32_t low = root.children[0];
    const std::int32_t highY = root.children[2];
    ASSERT_GE(low, 0);
    ASSERT_GE(highY, 0);
    for (int slot : {1, 3, 4, 5, 6, 7})
        EXPECT_EQ(root.children[static_cast<std::size_t>(slot)], -1) << slot;
    const auto &lowNode = tree.nodes()[static_cast<std::size_t>(low)];
    EXPECT_EQ(lowNode.maxVertex, (OctreeVector{1, 1, 1}));
    EXPECT_EQ(lowNode.contentBox->max, (OctreeVector{1, 1, 1}));
    EXPECT_EQ(tree.nodes()[static_cast<std::size_t>(highY)].minVertex, (OctreeVector{0, 1, 0}));
}

TEST(OctreeApproximation, MaxDepthOneMakesTheRootALeaf)
{
    const OctreeBuildTree tree = buildTestOctree({{0, 0, 1}, {4, 0, 2}}, 1);
    ASSERT_EQ(tree.nodes().size(), 1u);
    const auto &root = tree.root();
    EXPECT_TRUE(root.isLeaf());
    EXPECT_EQ(root.averageZ, 1.5);
    EXPECT_EQ(root.contentBox->max, (OctreeVector{4, 0, 2}));
    EXPECT_TRUE(std::all_of(root.children.begin(), root.children.end(),
                            [](std::int32_t c) { return c < 0; }));

    for (const int unsupported : {0, -1, PointCloudToOctreeConverter::kMaxSupportedDepth + 1}) {
        SCOPED_TRACE(unsupported);
        EXPECT_THROW((void)buildTestOctree({{0, 0, 0}}, unsupported), std::invalid_argument);
    }
}

TEST(OctreeApproximation, ALeafHeightWeighsLaterPointsMore)
{
    OctreeBuildTree tree({-10, -10, -10}, {10, 10, 10}, 2);
    const std::int32_t leaf = tree.getOrCreateChildNodeForPoint(0, {1, 1, 1});
    std::vector<double> heights;
    for (const double z : {1.0, 2.0, 3.0}) {
        tree.insertPoint({1, 1, z});
        heights.push_back(*tree.nodes()[static_cast<std::size_t>(leaf)].averageZ);
    }
    EXPECT_EQ(heights, (std::vector<double>{1, 1.5, 2.25}));
    // Inner nodes keep no height of their own while building.
    EXPECT_FALSE(tree.root().averageZ);
    EXPECT_THROW((void)tree.getOrCreateChildNodeForPoint(leaf, {1, 1, 1}), std::logic_error);
    try {
        (void)tree.getOrCreateChildNodeForPoint(0, {std::nan(""), 1, 1});
        ADD_FAILURE() << "a NaN point found a slot";
    } catch (const std::logic_error &error) {
        const std::string text = error.what();
        EXPECT_EQ(text.rfind("Unexpected condition.\n    Point: ", 0), 0u) << text;
        EXPECT_NE(text.find("\n    middleZ: 0\n      "), std::string::npos) << text;
    }
}

TEST(OctreeFlatForm, RecordsAreInDepthFirstPreOrderWithTheDocumentedLayout)
{
    // The slot-7 child is made first; pre-order numbers the slot-0 subtree first all the same.
    OctreeBuildTree tree({0, 0, 0}, {4, 4, 4}, 2);
    tree.insertPoint({3, 3, 3});
    tree.insertPoint({1, 1, 1});
    const QByteArray bytes = OctreePointCloudApproximationNodeFlatMarshaller::marshal(tree);
    ASSERT_EQ(bytes.size(), 4 + 3 * 92);
    EXPECT_EQ(octreeFieldInt(bytes, 0), 3);

    const qsizetype root = 4, low = 4 + 92, high = 4 + 2 * 92;
    const float rootExpected[] = {0, 0, 0, 4, 4, 4, 1, 1, 1, 3, 3, 3};
    for (int field = 0; field < 12; ++field)
        EXPECT_EQ(octreeFieldFloat(bytes, root + 4 * field), rootExpected[field]) << field;
    EXPECT_EQ(octreeFieldBits(bytes, root + 48), 0xFFC00000u); // no height on inner nodes
    EXPECT_EQ(octreeFieldInt(bytes, root + 52), 1);
    EXPECT_EQ(octreeFieldInt(bytes, root + 56), 2);
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ(octreeFieldInt(bytes, root + 60 + 4 * slot), slot == 0 ? 1 : (slot == 7 ? 2 : -1))
            << slot;
    EXPECT_EQ(octreeFieldFloat(bytes, low + 12), 2); // cell max x of the low child
    EXPECT_EQ(octreeFieldFloat(bytes, low + 48), 1); // its height
    EXPECT_EQ(octreeFieldFloat(bytes, high + 0), 2); // cell min x of the high child
    EXPECT_EQ(octreeFieldInt(bytes, high + 52), 2);
    EXPECT_EQ(octreeFieldInt(bytes, high + 60), -1);

    // A node without a content box writes NaN bit patterns in all six content fields.
    OctreeBuildTree bare({0, 0, 0}, {1, 1, 1}, 3);
    const QByteArray bareBytes = OctreePointCloudApproximationNodeFlatMarshaller::marshal(bare);
    for (int field = 6; field < 13; ++field)
        EXPECT_EQ(octreeFieldBits(bareBytes, 4 + 4 * field), 0xFFC00000u) << field;
}

TEST(OctreeFlatForm, RebuildsToTheFloatRoundedValues)
{
    const OctreeBuildTree tree =
        buildTestOctree(octreeScene(2000, 7), 8, {1000.123456789, -2000.987654321, 3.3});
    const QByteArray bytes = OctreePointCloudApproximationNodeFlatMarshaller::marshal(tree);
    const auto rebuilt =
        OctreePointCloudApproximationNodeFlatMarshaller::unmarshal(QVariant(bytes));
    ASSERT_EQ(rebuilt.size(), tree.nodes().size());

    // Match nodes by walking both trees from their roots in slot order.
    std::vector<std::pair<std::int32_t, std::int32_t>> pending{{0, 0}};
    std::size_t visited = 0;
    while (!pending.empty()) {
        const auto [built, read] = pending.back();
        pending.pop_back();
        ++visited;
        const auto &b = tree.nodes()[static_cast<std::size_t>(built)];
        const auto &r = rebuilt[static_cast<std::size_t>(read)];
        for (int axis = 0; axis < 3; ++axis) {
            const auto a = static_cast<std::size_t>(axis);
            ASSERT_EQ(r.cell.min[axis], static_cast<float>(b.minVertex[a]));
            ASSERT_EQ(r.cell.max[axis], static_cast<float>(b.maxVertex[a]));
            ASSERT_EQ(r.contentBox.has_value(), b.contentBox.has_value());
            if (b.contentBox) {
                ASSERT_EQ(r.contentBox->min[axis], static_cast<float>(b.contentBox->min[a]));
                ASSERT_EQ(r.contentBox->max[axis], static_cast<float>(b.contentBox->max[a]));
            }
        }
        if (b.averageZ)
            ASSERT_EQ(r.averageZ, static_cast<float>(*b.averageZ));
        else
            ASSERT_TRUE(std::isnan(r.averageZ));
        ASSERT_EQ(r.depth, b.depth);
        ASSERT_EQ(r.maxDepth, b.maxDepth);
        for (std::size_t slot = 0; slot < 8; ++slot) {
            ASSERT_EQ(r.children[slot] >= 0, b.children[slot] >= 0);
            if (b.children[slot] >= 0)
                pending.emplace_back(b.children[slot], r.children[slot]);
        }
    }
    EXPECT_EQ(visited, tree.nodes().size());
}

TEST(OctreeFlatForm, MalformedBuffersAreRefused)
{
    OctreeBuildTree tree({0, 0, 0}, {4, 4, 4}, 2);
    tree.insertPoint({1, 1, 1});
    const QByteArray good = OctreePointCloudApproximationNodeFlatMarshaller::marshal(tree);
    auto withInt = [&](qsizetype offset, std::int32_t value) {
        QByteArray bytes = good;
        qToLittleEndian(value, bytes.data() + offset);
        return bytes;
    };
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"no nodes", withInt(0, 0).left(4)},
        {"count above the records", withInt(0, 3)},
        {"negative count", withInt(0, -1)},
        {"cut record", good.left(good.size() - 1)},
        {"trailing bytes", good + QByteArray(4, '\0')},
        {"child before its parent", withInt(4 + 92 + 60, 0)},
        {"root as its own child", withInt(4 + 60, 0)},
        {"child out of range", withInt(4 + 60, 2)},
        {"root not at depth 1", withInt(4 + 52, 2)},
        {"child depth skipping a level", withInt(4 + 92 + 52, 3)},
        {"unsupported maxDepth", withInt(4 + 56, 1000000)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW((void)OctreePointCloudApproximationNodeFlatMarshaller::unmarshalBytes(c.bytes),
                     OctreeFormatError);
    }
    try {
        (void)OctreePointCloudApproximationNodeFlatMarshaller::unmarshal(QVariant(QString("x")));
        ADD_FAILURE() << "a text was read as an octree";
    } catch (const std::logic_error &error) {
        EXPECT_STREQ(error.what(), "Unsupported wire type for octree: QString");
    }
}

TEST(OctreeFlatForm, SurvivesDamagedBuffers)
{
    // Seeded damage to a real tree: flipped bytes, overwritten words, cut tails. Each buffer is
    // either refused or gives a tree whose queries stay inside it.
    const OctreeBuildTree tree = buildTestOctree(octreeScene(300, 3), 6, {5, 5, 0});
    const QByteArray good = OctreePointCloudApproximationNodeFlatMarshaller::marshal(tree);
    std::mt19937 random(20261217);
    const scene::Ray down{scene::Vec3(5, 5, 50), scene::Vec3(0, 0, -1)};
    const scene::Ray slanted{scene::Vec3(-60, -60, 20), scene::Vec3(1, 1, -0.3).normalized()};
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray damaged = good;
        const int edits = 1 + static_cast<int>(random() % 6);
        for (int e = 0; e < edits; ++e) {
            const auto at =
                static_cast<qsizetype>(random() % static_cast<unsigned>(damaged.size()));
            if (random() % 2 == 0 && at + 4 <= damaged.size())
                qToLittleEndian(static_cast<std::int32_t>(random() % 64) - 2,
                                damaged.data() + (at & ~qsizetype(3)));
            else
                damaged[at] = static_cast<char>(random());
        }
        if (random() % 8 == 0)
            damaged.truncate(
                static_cast<qsizetype>(random() % static_cast<unsigned>(damaged.size())));
        const QByteArray exact(damaged.constData(), damaged.size());
        try {
            PointCloudApproximationOctree rebuilt(
                OctreePointCloudApproximationNodeFlatMarshaller::unmarshalBytes(exact));
            ++accepted;
            (void)rebuilt.intersectPrimaryContent(down);
            (void)rebuilt.intersectPrimaryContent(slanted);
            (void)rebuilt.intersectFallbackInteractionBoxes(slanted);
            (void)rebuilt.primaryContentBoxesForDebugging();
        } catch (const OctreeFormatError &) {
        }
    }
    EXPECT_GT(accepted, 0);
}

TEST(AsynchronousOctreeCreator, BuildsTheTreeInAWorkerAndRebuildsItHere)
{
    AsynchronousOctreeForApproximationCreator creator;
    const auto codes = octreeHalfCodes({{0, 0, 0}, {1, 1, 1}});
    auto positions = kestrum::binary::TypedArray::create(
        kestrum::binary::KestrumBinaryType::float16LikeArray, static_cast<qint64>(codes.size()));
    std::copy(codes.begin(), codes.end(), positions->as<std::uint16_t>().begin());
    const auto octree =
        testing_support::runTask(creator.approximateFrameData(8, positions, {10, 0, 0}));
    ASSERT_TRUE(octree);
    const auto &root = octree->nodes().front();
    ASSERT_TRUE(root.contentBox);
    EXPECT_EQ(root.contentBox->min, scene::Vec3(10, 0, 0));
    EXPECT_EQ(root.contentBox->max, scene::Vec3(11, 1, 1));
    EXPECT_EQ(octree->nodes().size(), 15u);

    creator.dispose();
    EXPECT_THROW(
        (void)testing_support::runTask(creator.approximateFrameData(8, positions, {0, 0, 0})),
        WorkerPoolError);
}
