#include "kestrum_common/polyline/point_cloud_polyline_graph_helpers.h"
#include "polyline_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace kestrum::common;
using namespace kestrum::common::pointcloud;
using polyline_test::flat;
using polyline_test::make;

namespace {

std::vector<EdgeKey> keysOf(const PointCloudPolyline &p, std::vector<std::pair<int, int>> pairs)
{
    std::vector<EdgeKey> keys;
    for (const auto &[a, b] : pairs)
        keys.push_back(
            EdgeKey::of(p.points()[std::size_t(a)].uid(), p.points()[std::size_t(b)].uid()));
    return keys;
}

} // namespace

TEST(PolylineGraph, ReachabilityAndPaths)
{
    const auto chain = make({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {9, 9, 9}}, {{0, 1}, {1, 2}});
    const auto &pts = chain.points();
    EXPECT_TRUE(polyline_graph::isGraphReachable(chain, pts[3], pts[3]));
    EXPECT_TRUE(polyline_graph::isGraphReachable(chain, pts[0], pts[2]));
    EXPECT_FALSE(polyline_graph::isGraphReachable(chain, pts[0], pts[3]));
    EXPECT_EQ(polyline_graph::edgesOnSimplePathsBetween(chain, pts[0], pts[2]),
              keysOf(chain, {{0, 1}, {1, 2}}));
    EXPECT_TRUE(polyline_graph::allSimplePathsBetween(chain, pts[0], pts[3]).empty());
    EXPECT_TRUE(polyline_graph::edgesOnSimplePathsBetween(chain, pts[0], pts[3]).empty());
    EXPECT_EQ(polyline_graph::allSimplePathsBetween(chain, pts[1], pts[1]).size(), 1u);

    const auto ring =
        make({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}});
    const auto edges =
        polyline_graph::edgesOnSimplePathsBetween(ring, ring.points()[0], ring.points()[2]);
    EXPECT_EQ(edges.size(), 4u);
    EXPECT_EQ(
        polyline_graph::allSimplePathsBetween(ring, ring.points()[0], ring.points()[2]).size(), 2u);

    const auto key = EdgeKey::of(pts[0].uid(), pts[1].uid());
    EXPECT_EQ(key, EdgeKey::of(pts[1].uid(), pts[0].uid()));
    EXPECT_LE(key.from.toString(), key.to.toString());
}

TEST(PolylineGraph, PathSearchStopsAtTheCap)
{
    // A ladder of 8 rungs has far more than 64 simple paths between its ends.
    PointCloudPolyline::Fields f;
    const int rungs = 8;
    for (int i = 0; i < rungs * 2; ++i)
        f.points->emplace_back(i, i, 0, 0);
    for (int i = 0; i < rungs; ++i) {
        f.connections->insert(f.connections->end(), {2 * i, 2 * i + 1});
        if (i + 1 < rungs)
            f.connections->insert(f.connections->end(), {2 * i, 2 * i + 2, 2 * i + 1, 2 * i + 3});
    }
    const PointCloudPolyline ladder(f);
    const auto paths = polyline_graph::allSimplePathsBetween(ladder, ladder.points().front(),
                                                             ladder.points().back());
    EXPECT_EQ(paths.size(), polyline_graph::kMaxSimplePaths);
}

TEST(PolylineCrop, ConnectedIndices)
{
    const auto p = make(
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {{3, 5}, {5, 7}, {3, 5}});
    EXPECT_EQ(map_to_cuboid::getConnectedPointIndices(p, p.points()[5]),
              (std::vector<std::int64_t>{3, 7}));
}

TEST(PolylineCrop, CropTable)
{
    struct Case
    {
        const char *name;
        std::vector<std::array<double, 3>> points;
        std::vector<std::pair<int, int>> pairs;
        std::vector<std::array<double, 3>> expectedPoints;
        std::vector<std::int64_t> expectedPairs;
    };
    const Case cases[] = {
        {"crossing both ways",
         {{-300, 0, 0}, {300, 0, 0}},
         {{0, 1}},
         {{-200, 0, 0}, {200, 0, 0}},
         flat({{0, 1}})},
        {"one inside",
         {{0, 0, 0}, {300, 0, 0}},
         {{0, 1}},
         {{0, 0, 0}, {200, 0, 0}},
         flat({{0, 1}})},
        {"outside reversed",
         {{300, 0, 0}, {10, 0, 0}},
         {{0, 1}},
         {{10, 0, 0}, {200, 0, 0}},
         flat({{0, 1}})},
        {"both inside", {{1, 0, 0}, {2, 0, 0}}, {{1, 0}}, {{2, 0, 0}, {1, 0, 0}}, flat({{0, 1}})},
        {"miss", {{-300, 300, 0}, {300, 300, 0}}, {{0, 1}}, {}, {}},
        {"tangent", {{-300, 200, 0}, {300, 200, 0}}, {{0, 1}}, {}, {}},
        {"degenerate pair",
         {{1, 0, 0}, {1, 0, 0}, {5, 0, 0}},
         {{0, 1}, {1, 2}},
         {{1, 0, 0}, {5, 0, 0}},
         flat({{0, 1}})},
        {"shared point once",
         {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
         {{0, 1}, {0, 2}},
         {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
         flat({{0, 1}, {0, 2}})},
        {"crossings at one place stay separate",
         {{0, 0, 0}, {300, 0, 0}, {0, 0, 0}},
         {{0, 1}, {2, 1}},
         {{0, 0, 0}, {200, 0, 0}, {0, 0, 0}, {200, 0, 0}},
         flat({{0, 1}, {2, 3}})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PointCloudPolyline::Fields f;
        f.modelVersion = 4;
        std::int64_t i = 0;
        for (const auto &p : c.points)
            f.points->emplace_back(i++, p[0], p[1], p[2]);
        for (const auto &[a, b] : c.pairs)
            f.connections->insert(f.connections->end(), {a, b});
        const PointCloudPolyline source(f);
        const auto cropped = map_to_cuboid::distanceCrop(source, Eigen::Vector3d::Zero());
        ASSERT_EQ(cropped.points().size(), c.expectedPoints.size());
        for (std::size_t k = 0; k < c.expectedPoints.size(); ++k) {
            const auto &p = cropped.points()[k];
            EXPECT_NEAR(p.x(), c.expectedPoints[k][0], 1e-9);
            EXPECT_NEAR(p.y(), c.expectedPoints[k][1], 1e-9);
            EXPECT_EQ(p.pointIndexInPolyline(), std::int64_t(k));
            for (const auto &old : source.points())
                EXPECT_NE(p.uid(), old.uid());
        }
        EXPECT_EQ(cropped.connections(), c.expectedPairs);
        EXPECT_EQ(cropped.modelVersion(), 5);
        EXPECT_EQ(cropped.trackingUid(), source.trackingUid());
    }
    const auto p = make({{0, 0, 0}, {1, 0, 0}}, {{0, 1}});
    EXPECT_TRUE(map_to_cuboid::distanceCrop(p, Eigen::Vector3d::Zero(), 0).points().empty());
}

TEST(PolylineToCuboid, LinesAndSinglePoints)
{
    const double yaw = 0.5;
    const auto line = make({{0, 0, 3},
                            {5 * std::cos(yaw), 5 * std::sin(yaw), 3},
                            {10 * std::cos(yaw), 10 * std::sin(yaw), 3}},
                           {});
    const QUuid uid = QUuid::createUuid();
    const auto cuboid = *map_to_cuboid::toPointCloudCuboid(line, uid);
    EXPECT_NEAR(cuboid.length(), 10, 1e-9);
    EXPECT_EQ(cuboid.width(), 2.0);
    EXPECT_EQ(cuboid.height(), 2.0);
    EXPECT_NEAR(cuboid.worldQz(), std::sin(yaw / 2), 1e-9);
    EXPECT_EQ(cuboid.label(), QStringLiteral("stub"));
    EXPECT_EQ(cuboid, *map_to_cuboid::toPointCloudCuboid(line, uid));

    const auto single = *map_to_cuboid::toPointCloudCuboid(make({{1, 2, 3}}, {}));
    EXPECT_EQ(single.dx(), 2.0);
    EXPECT_EQ(single.dz(), 2.0);
    EXPECT_FLOAT_EQ(single.frameBasedPy(), 2);
    EXPECT_EQ(single.frameBasedQw(), 1);
    EXPECT_EQ(single.trackingUid().version(), QUuid::Time);
    EXPECT_FALSE(map_to_cuboid::toPointCloudCuboid(make({}, {})).has_value());
}
