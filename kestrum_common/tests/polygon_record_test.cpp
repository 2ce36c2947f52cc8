#include "kestrum_common/polygon/pending_vertex_config.h"
#include "kestrum_common/polygon/polyline2d.h"

#include "kestrum_common/annotations/model_errors.h"
#include "polygon_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kestrum::common;
using namespace polygon_test;
using Pairs = std::vector<std::pair<int, int>>;

TEST(Polyline2dRecord, FromPositionsClosesOnlyRingsOfThreeOrMore)
{
    const auto two = Polyline2d::fromVerticesPositionsList(true, {{0, 0}, {1, 0}});
    EXPECT_EQ(sidePairs(two), (Pairs{{0, 1}}));
    EXPECT_EQ(two.type(), Polyline2dType::singleLineClosed);
    const auto three = Polyline2d::fromVerticesPositionsList(true, {{0, 0}, {1, 0}, {0, 1}});
    EXPECT_EQ(sidePairs(three), (Pairs{{0, 1}, {1, 2}, {2, 0}}));
    const auto open = Polyline2d::fromVerticesPositionsList(false, {{0, 0}, {1, 0}, {0, 1}});
    EXPECT_EQ(sidePairs(open), (Pairs{{0, 1}, {1, 2}}));
    EXPECT_EQ(open.type(), Polyline2dType::singleLineOpen);
    EXPECT_NE(open.vertices()[0].uid, open.vertices()[1].uid);
}

TEST(Polyline2dRecord, GraphWithoutVertices)
{
    const Polyline2d graph({}, Polyline2dType::complex, {});
    EXPECT_EQ(graph.rect().left, INFINITY);
    EXPECT_EQ(graph.rect().bottom, -INFINITY);
    EXPECT_TRUE(graph.hasEnoughVertices());
    EXPECT_FALSE(Polyline2d({}, Polyline2dType::singleLineClosed, {}).hasEnoughVertices());
    EXPECT_FALSE(Polyline2d({}, Polyline2dType::singleLineOpen, {}).hasEnoughVertices());
    EXPECT_THROW((void)graph.labelRect(), StateError);
}

TEST(Polyline2dRecord, RepeatedEdgesMergeCurvesAndClassifications)
{
    auto vertices = makeVertices({{0, 0}, {10, 0}});
    const Polyline2dEdgeClassificationBy occlusion{"occlusion", {"occluded", "visible"}};
    const Polyline2dEdgeClassificationBy side{"side", {"left", "right"}};
    const Polyline2dEdgeCurve curve{{3, 3}, {6, 3}};
    const std::vector<Polyline2dEdge> edges = {
        {vertices[0], vertices[1], {{occlusion, "occluded"}}, std::nullopt},
        {vertices[0], vertices[1], {{occlusion, "visible"}, {side, "left"}}, curve},
    };
    const Polyline2d graph(edges, Polyline2dType::complex, vertices);
    ASSERT_EQ(graph.sidesList().size(), 1u);
    const auto &merged = graph.sidesList()[0];
    EXPECT_EQ(merged.curve, curve);
    EXPECT_EQ(merged.classifications,
              (Polyline2dClassifications{{occlusion, "occluded"}, {side, "left"}}));
    EXPECT_TRUE(graph.hasEdgeClassifications());
}

TEST(Polyline2dRecord, EdgeFromOutsideTheVerticesIsRefused)
{
    const auto vertices = makeVertices({{0, 0}, {1, 1}});
    const Polyline2dVertex stranger({5, 5});
    EXPECT_THROW(
        Polyline2d({{stranger, vertices[0], {}, std::nullopt}}, Polyline2dType::complex, vertices),
        RangeError);
}

TEST(Polyline2dRecord, MetricsCountEdgeEnds)
{
    // 0 -> 1, 1 -> 2, 2 -> 2 (loop), vertex 3 alone.
    const auto graph = makeGraph({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{0, 1}, {1, 2}, {2, 2}});
    const auto &metrics = graph.metrics();
    EXPECT_EQ(metrics.neighboursCount, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(metrics.totalConnectionsCount, 3);
    ASSERT_EQ(metrics.verticesWithNoConnections.size(), 1u);
    EXPECT_EQ(metrics.verticesWithNoConnections[0], graph.vertices()[3]);
    EXPECT_FALSE(metrics.verticesWithNoConnectionsZ.has_value());
    EXPECT_EQ(graph.getVertexTotalConnectionsCount(graph.vertices()[1]), 2);
    EXPECT_THROW((void)graph.getVertexTotalConnectionsCount(Polyline2dVertex({0, 0})), RangeError);
    EXPECT_FALSE(graph.hasEnoughVertices());
}

TEST(Polyline2dRecord, DuplicatedPointsUseAPerAxisTolerance)
{
    const auto close = makeGraph({{10, 10}, {5, 5}, {10.00005, 9.99995}}, {});
    EXPECT_EQ(close.duplicatedPoints(), (std::vector<Point2d>{{10, 10}}));
    const auto apart = makeGraph({{10, 10}, {10.0002, 10}}, {});
    EXPECT_TRUE(apart.duplicatedPoints().empty());
}

TEST(Polyline2dRecord, RectIncludesCurveBulgesButNotControlPoints)
{
    auto vertices = makeVertices({{0, 0}, {10, 0}});
    const Polyline2d curved(
        {{vertices[0], vertices[1], {}, Polyline2dEdgeCurve{{0, 10}, {10, 10}}}},
        Polyline2dType::complex, vertices);
    EXPECT_EQ(curved.rect(), (DoubleRect{0, 0, 10, 7.5}));
}

TEST(Polyline2dRecord, LabelRectAnchorsAtTheFirstLowestVertex)
{
    const auto graph = makeGraph({{0, 5}, {3, 9}, {7, 9}}, {});
    const DoubleRect rect = graph.labelRect();
    EXPECT_EQ(rect.left, 3);
    EXPECT_EQ(rect.top, 9);
    EXPECT_EQ(rect.bottom, 29);
}

TEST(Polyline2dRecord, ForEachSidePassesZValuesWhenPresent)
{
    auto vertices = makeVertices({{0, 0}, {1, 0}, {2, 0}});
    Polyline2dAttributes attributes;
    attributes.zValues = std::vector<double>{7, 8};
    const Polyline2d graph({{vertices[0], vertices[1], {}, std::nullopt},
                            {vertices[1], vertices[2], {}, std::nullopt}},
                           Polyline2dType::complex, vertices, attributes);
    std::vector<std::tuple<int, int, std::optional<double>, std::optional<double>>> seen;
    graph.forEachSide([&](const Polyline2dSideVisit &visit) {
        seen.emplace_back(visit.startIndex, visit.endIndex, visit.startZ, visit.endZ);
    });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_tuple(0, 1, std::optional(7.0), std::optional(8.0)));
    // The list is too short for vertex 2: no z value, no failure.
    EXPECT_EQ(seen[1], std::make_tuple(1, 2, std::optional(8.0), std::optional<double>()));
}

TEST(Polyline2dRecord, ForEachSideRefusesASideToAVanishedVertex)
{
    auto vertices = makeVertices({{0, 0}, {1, 0}});
    Polyline2dAdjacencyList map;
    map.put(vertices[0], {{Polyline2dVertex({9, 9}), {}, std::nullopt}});
    map.put(vertices[1], {});
    const auto graph = Polyline2d::withAdjacencyList(map, Polyline2dType::complex, vertices);
    try {
        graph.forEachSide([](const Polyline2dSideVisit &) {});
        FAIL() << "no error";
    } catch (const StateError &error) {
        EXPECT_STREQ(error.what(), "End is not in the vertices anymore");
    }
}

TEST(Polyline2dRecord, EqualityIgnoresAxesZValuesAndCaches)
{
    auto vertices = makeVertices({{0, 0}, {1, 0}});
    const std::vector<Polyline2dEdge> edges = {{vertices[0], vertices[1], {}, std::nullopt}};
    Polyline2dAttributes withZ;
    withZ.axes = 3;
    withZ.zValues = std::vector<double>{1, 2};
    const Polyline2d plain(edges, Polyline2dType::complex, vertices);
    const Polyline2d threeAxes(edges, Polyline2dType::complex, vertices, withZ);
    (void)plain.rect();
    EXPECT_EQ(plain, threeAxes);
    EXPECT_EQ(plain.hash(), threeAxes.hash());
    Polyline2dAttributes tracked;
    tracked.trackingUid = QUuid::createUuid();
    EXPECT_NE(plain, Polyline2d(edges, Polyline2dType::complex, vertices, tracked));
    EXPECT_NE(plain, Polyline2d({}, Polyline2dType::complex, vertices));
}

TEST(Polyline2dRecord, SplittingASideNeedsBothIndicesAndARealSide)
{
    const auto closedTwo = Polyline2d::fromVerticesPositionsList(true, {{0, 0}, {1, 0}});
    const auto openTwo = Polyline2d::fromVerticesPositionsList(false, {{0, 0}, {1, 0}});
    EXPECT_FALSE(isSplittingPolylineSide(0, closedTwo, 1));
    EXPECT_TRUE(isSplittingPolylineSide(0, openTwo, 1));
    EXPECT_FALSE(isSplittingPolylineSide(std::nullopt, openTwo, 1));
}

TEST(Polyline2dRecord, InflatedContourHasABandPerChord)
{
    auto vertices = makeVertices({{0, 0}, {10, 0}, {10, 10}});
    const Polyline2d graph({{vertices[0], vertices[1], {}, std::nullopt},
                            {vertices[1], vertices[2], {}, Polyline2dEdgeCurve{{15, 3}, {15, 6}}}},
                           Polyline2dType::complex, vertices);
    const auto &bands = graph.getInflatedContour(4);
    EXPECT_EQ(bands.size(), 17u);
    EXPECT_TRUE(bands[0].contains(QPointF(5, 1.5)));
    EXPECT_FALSE(bands[0].contains(QPointF(5, 2.5)));
    EXPECT_EQ(&graph.getInflatedContour(4), &bands);
}

TEST(Polyline2dRecord, AdjacentEdgeCopyCanRemoveOrKeepTheCurve)
{
    const Polyline2dAdjacentEdge curved{
        Polyline2dVertex({1, 1}), {}, Polyline2dEdgeCurve{{0, 1}, {1, 0}}};
    EXPECT_EQ(curved.copyWith().curve, curved.curve);
    EXPECT_FALSE(
        curved.copyWith(std::nullopt, std::nullopt, kestrum::core::Nullable<Polyline2dEdgeCurve>{})
            .curve.has_value());
}

TEST(Polyline2dRecord, PendingVertexPreviewFollowsTheAim)
{
    const PendingVertexConfig config{1, 2, {0, 1}, std::vector<Point2d>{{3, 3}}};
    const auto sameAim = config.copyWith(Point2d{0, 1});
    EXPECT_EQ(sameAim.previewPath, config.previewPath);
    EXPECT_EQ(sameAim.firstConnectionVertexIndex, 1);
    EXPECT_FALSE(config.copyWith(Point2d{1, 0}).previewPath.has_value());
    EXPECT_FALSE(config.copyWith(std::nullopt, std::nullopt, true).previewPath.has_value());
    const auto newPath = config.copyWith(std::nullopt, std::vector<Point2d>{{4, 4}});
    EXPECT_EQ(newPath.previewPath, (std::vector<Point2d>{{4, 4}}));
    EXPECT_EQ(newPath.secondConnectionVertexIndex, 2);
}
