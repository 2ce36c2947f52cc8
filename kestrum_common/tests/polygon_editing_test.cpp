#include "kestrum_common/polygon/polyline2d.h"

#include "kestrum_common/annotations/model_errors.h"
#include "polygon_test_support.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace kestrum::common;
using namespace polygon_test;
using Pairs = std::vector<std::pair<int, int>>;

namespace {

const Polyline2dEdgeClassificationBy kPolygonEditingOcclusion{"occlusion", {"occluded", "visible"}};

// The receiver's observable state before an edit, to prove the edit left it alone.
struct Snapshot
{
    explicit Snapshot(const Polyline2d &graph)
        : vertices(graph.vertices()), adjacency(graph.adjacencyList()),
          json(graph.type() == Polyline2dType::complex ? graph.toJson().dump() : "")
    {}
    bool matches(const Polyline2d &graph) const
    {
        return graph.vertices() == vertices && graph.adjacencyList() == adjacency &&
               (json.empty() || graph.toJson().dump() == json);
    }
    std::vector<Polyline2dVertex> vertices;
    Polyline2dAdjacencyList adjacency;
    std::string json;
};

Polyline2d classifiedOpenLine()
{
    auto vertices = makeVertices({{0, 0}, {10, 0}});
    return Polyline2d(
        {{vertices[0], vertices[1], {{kPolygonEditingOcclusion, "occluded"}}, std::nullopt}},
        Polyline2dType::singleLineOpen, vertices);
}

} // namespace

TEST(Polyline2dEditing, EveryOperationLeavesTheReceiverUnchanged)
{
    auto vertices = makeVertices({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0.00005}});
    const std::vector<Polyline2dEdge> edges = {
        {vertices[0],
         vertices[1],
         {{kPolygonEditingOcclusion, "visible"}},
         Polyline2dEdgeCurve{{3, -3}, {7, -3}}},
        {vertices[1], vertices[2], {}, std::nullopt},
        {vertices[2], vertices[3], {}, std::nullopt},
        {vertices[3], vertices[4], {}, std::nullopt},
    };
    const Polyline2d graph(edges, Polyline2dType::complex, vertices);
    const Snapshot before(graph);
    const auto &sides = graph.sidesList();
    const std::vector<std::function<Polyline2d()>> edits = {
        [&] {
            return graph.addNewVertex(0, {5, -2}, true, 1).polyline;
        },
        [&] { return graph.connectVertices(3, false, std::nullopt, 1); },
        [&] {
            return graph.deleteVertex({10, 10});
        },
        [&] { return graph.deleteBranch(vertices[4], vertices[3]); },
        [&] {
            return graph.translate({5, -2});
        },
        [&] {
            return graph.replaceVertexPosition({11, 1}, {10, 0}).polyline;
        },
        [&] {
            return graph.setEdgesCurves({{sides[1], Polyline2dEdgeCurve{{11, 3}, {11, 6}}}});
        },
        [&] {
            return graph.toggleEdgesCurve({sides[0], sides[1]});
        },
        [&] { return graph.toggleEdgesDirection({sides[0]}); },
        [&] { return graph.mergeDuplicatingPoints(); },
        [&] { return graph.cloneWithNewVertexUids(); },
        [&] { return graph.applyClassification(kPolygonEditingOcclusion, {sides[1]}, "occluded"); },
    };
    for (std::size_t i = 0; i < edits.size(); ++i) {
        SCOPED_TRACE(i);
        const Polyline2d edited = edits[i]();
        EXPECT_FALSE(edited.isSameInstance(graph));
        EXPECT_NE(edited, graph);
        EXPECT_TRUE(before.matches(graph));
    }
}

TEST(Polyline2dEditing, AddNewVertexConnections)
{
    const auto line = Polyline2d::fromVerticesPositionsList(false, {{0, 0}, {10, 0}});
    const auto isolated = line.addNewVertex(std::nullopt, {5, 5}, true, std::nullopt);
    EXPECT_EQ(isolated.index, 2);
    EXPECT_EQ(sidePairs(isolated.polyline), (Pairs{{0, 1}}));
    EXPECT_TRUE(isolated.polyline.adjacencyList().at(isolated.polyline.vertices()[2]).empty());

    const auto extended = line.addNewVertex(1, {20, 0}, true, std::nullopt);
    EXPECT_EQ(sidePairs(extended.polyline), (Pairs{{0, 1}, {1, 2}}));

    // A closed line of two keeps its edge and gains two: a triangle.
    const auto closedTwo = Polyline2d::fromVerticesPositionsList(true, {{0, 0}, {10, 0}});
    const auto triangle = closedTwo.addNewVertex(0, {5, 5}, true, 1);
    EXPECT_EQ(sidePairs(triangle.polyline), (Pairs{{0, 1}, {0, 2}, {2, 1}}));
    EXPECT_THROW((void)line.addNewVertex(5, {1, 1}, true, std::nullopt), RangeError);
}

TEST(Polyline2dEditing, SplittingASideCarriesItsClassifications)
{
    const auto line = classifiedOpenLine();
    const auto split = line.addNewVertex(0, {5, 0}, true, 1).polyline;
    EXPECT_EQ(sidePairs(split), (Pairs{{0, 2}, {2, 1}}));
    for (const auto &side : split.sidesList())
        EXPECT_EQ(side.classifications,
                  (Polyline2dClassifications{{kPolygonEditingOcclusion, "occluded"}}));

    // Stored as S -> F: the new path still runs F -> V -> S, without classifications.
    const auto reversed = line.addNewVertex(1, {5, 0}, true, 0).polyline;
    EXPECT_EQ(sidePairs(reversed), (Pairs{{1, 2}, {2, 0}}));
    for (const auto &side : reversed.sidesList())
        EXPECT_TRUE(side.classifications.empty());
}

TEST(Polyline2dEditing, SplittingACurvedSideKeepsItsShape)
{
    auto vertices = makeVertices({{0, 0}, {30, 0}});
    const Polyline2d curved(
        {{vertices[0], vertices[1], {}, Polyline2dEdgeCurve{{10, 15}, {20, 15}}}},
        Polyline2dType::singleLineOpen, vertices);
    const auto split = curved.addNewVertex(0, {15, 11.25}, true, 1).polyline;
    const auto &sides = split.sidesList();
    ASSERT_EQ(sides.size(), 2u);
    ASSERT_TRUE(sides[0].curve && sides[1].curve);
    // The click lies on the curve at t = 0.5: the halves are the de Casteljau halves.
    EXPECT_EQ(sides[0].curve->cp1, (Point2d{5, 7.5}));
    EXPECT_EQ(sides[0].curve->cp2, (Point2d{10, 11.25}));
    EXPECT_EQ(sides[1].curve->cp1, (Point2d{20, 11.25}));
    EXPECT_EQ(sides[1].curve->cp2, (Point2d{25, 7.5}));

    const auto beyond = curved.addNewVertex(0, {-50, 0}, true, 1).polyline;
    // Clamped to t = 0.05: the first half is short.
    EXPECT_LT(beyond.sidesList()[0].curve->cp1.x, 2.0);

    const auto straight = curved.addNewVertex(0, {15, 11.25}, false, 1).polyline;
    for (const auto &side : straight.sidesList())
        EXPECT_FALSE(side.curve.has_value());
}

TEST(Polyline2dEditing, DeleteVertexBridgesTwoEdges)
{
    struct Case
    {
        const char *name;
        Pairs pairs;
        Point2d removed;
        Pairs expected; // over the remaining vertices
    };
    const std::vector<Point2d> positions = {{0, 0}, {1, 0}, {2, 0}, {1, 1}};
    const Case cases[] = {
        {"middle of a line", {{0, 1}, {1, 2}}, {1, 0}, {{0, 1}}},
        {"end of a line", {{0, 1}, {1, 2}}, {0, 0}, {{0, 1}}},
        {"two outgoing", {{1, 0}, {1, 2}}, {1, 0}, {{0, 1}}},
        {"two incoming", {{0, 1}, {2, 1}}, {1, 0}, {{0, 1}}},
        {"three edges", {{0, 1}, {1, 2}, {1, 3}}, {1, 0}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto graph = makeGraph(positions, c.pairs);
        EXPECT_EQ(sidePairs(graph.deleteVertex(c.removed)), c.expected);
    }
    const auto graph = makeGraph(positions, {{0, 1}});
    EXPECT_THROW((void)graph.deleteVertex({7, 7}), RangeError);
}

TEST(Polyline2dEditing, DeleteVertexBridgeKeepsOnlyEqualClassifications)
{
    auto vertices = makeVertices({{0, 0}, {1, 0}, {2, 0}});
    const auto build = [&](const QString &first, const QString &second) {
        return Polyline2d(
            {{vertices[0], vertices[1], {{kPolygonEditingOcclusion, first}}, std::nullopt},
             {vertices[1], vertices[2], {{kPolygonEditingOcclusion, second}}, std::nullopt}},
            Polyline2dType::complex, vertices);
    };
    EXPECT_TRUE(
        build("occluded", "visible").deleteVertex({1, 0}).sidesList()[0].classifications.empty());
    EXPECT_EQ(build("visible", "visible").deleteVertex({1, 0}).sidesList()[0].classifications,
              (Polyline2dClassifications{{kPolygonEditingOcclusion, "visible"}}));
}

TEST(Polyline2dEditing, DeleteBranchRemovesTheTailUpToTheStayingVertex)
{
    // Ring 2 -> 3 -> 4 -> 2 with a tail 0 -> 1 -> 2.
    const auto graph = makeGraph({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}},
                                 {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 2}});
    const auto pruned = graph.deleteBranch(graph.vertices()[0], graph.vertices()[2]);
    EXPECT_EQ(pruned.getAllVertices(), (std::vector<Point2d>{{2, 0}, {3, 0}, {3, 1}}));
    EXPECT_EQ(sidePairs(pruned), (Pairs{{0, 1}, {1, 2}, {2, 0}}));
}

TEST(Polyline2dEditing, TranslateMovesVerticesAndControlPoints)
{
    auto vertices = makeVertices({{0, 0}, {10, 0}});
    const Polyline2d graph({{vertices[0], vertices[1], {}, Polyline2dEdgeCurve{{3, 3}, {6, 3}}}},
                           Polyline2dType::complex, vertices);
    EXPECT_TRUE(graph.translate({0, 0}).isSameInstance(graph));
    const auto moved = graph.translate({5, -2});
    EXPECT_EQ(moved.getAllVertices(), (std::vector<Point2d>{{5, -2}, {15, -2}}));
    EXPECT_EQ(moved.vertices()[0].uid, vertices[0].uid);
    EXPECT_EQ(moved.sidesList()[0].curve, (Polyline2dEdgeCurve{{8, 1}, {11, 1}}));
    EXPECT_EQ(moved.sidesList()[0].to, moved.vertices()[1]);
}

TEST(Polyline2dEditing, ReplaceVertexPositionMovesOnlyTheNearControlPoints)
{
    auto vertices = makeVertices({{0, 0}, {10, 0}, {20, 0}});
    const Polyline2d graph({{vertices[0], vertices[1], {}, Polyline2dEdgeCurve{{3, 3}, {6, 3}}},
                            {vertices[1], vertices[2], {}, Polyline2dEdgeCurve{{13, 3}, {16, 3}}}},
                           Polyline2dType::complex, vertices);
    const auto [moved, vertex] = graph.replaceVertexPosition({10, 5}, {10, 0});
    EXPECT_EQ(vertex.uid, vertices[1].uid);
    EXPECT_EQ(vertex.position, (Point2d{10, 5}));
    EXPECT_EQ(moved.sidesList()[0].curve, (Polyline2dEdgeCurve{{3, 3}, {6, 8}}));
    EXPECT_EQ(moved.sidesList()[1].curve, (Polyline2dEdgeCurve{{13, 8}, {16, 3}}));
    EXPECT_EQ(moved.sidesList()[0].to, vertex);
    EXPECT_THROW((void)graph.replaceVertexPosition({1, 1}, {4, 4}), RangeError);
}

TEST(Polyline2dEditing, CurvesAreSetToggledAndReversed)
{
    const auto graph = makeGraph({{0, 0}, {30, 0}}, {{0, 1}});
    const Polyline2dEdge backwards{graph.vertices()[1], graph.vertices()[0], {}, std::nullopt};
    const auto bent = graph.toggleEdgesCurve({backwards});
    // Each control point lies at the third next to its own vertex.
    EXPECT_EQ(bent.sidesList()[0].curve, (Polyline2dEdgeCurve{{10, 0}, {20, 0}}));
    EXPECT_FALSE(bent.toggleEdgesCurve({backwards}).sidesList()[0].curve.has_value());

    const Polyline2dEdgeCurve curve{{5, 5}, {25, 5}};
    const auto set = graph.setEdgesCurves({{backwards, curve}});
    EXPECT_EQ(set.sidesList()[0].curve, curve.reversed());

    const auto flipped = set.toggleEdgesDirection({set.sidesList()[0]});
    EXPECT_EQ(sidePairs(flipped), (Pairs{{1, 0}}));
    EXPECT_EQ(flipped.sidesList()[0].curve, curve);

    // With both directions stored, reversing only drops A -> B.
    const auto both = makeGraph({{0, 0}, {1, 0}}, {{0, 1}, {1, 0}});
    EXPECT_EQ(sidePairs(both.toggleEdgesDirection({both.sidesList()[0]})), (Pairs{{1, 0}}));
}

TEST(Polyline2dEditing, MergeDuplicatingPointsMovesEdgesToTheKeeper)
{
    // A, B, C with C at A's place: A -> B, B -> C, C -> A.
    const auto graph = makeGraph({{0, 0}, {5, 0}, {0.00005, 0}}, {{0, 1}, {1, 2}, {2, 0}});
    const auto merged = graph.mergeDuplicatingPoints();
    EXPECT_EQ(merged.getAllVertices(), (std::vector<Point2d>{{0, 0}, {5, 0}}));
    EXPECT_EQ(sidePairs(merged), (Pairs{{0, 1}, {1, 0}}));
    const auto nothing = makeGraph({{0, 0}, {5, 0}}, {{0, 1}});
    EXPECT_TRUE(nothing.mergeDuplicatingPoints().isSameInstance(nothing));
}

TEST(Polyline2dEditing, CopiesDropZValuesButClonesKeepThem)
{
    auto vertices = makeVertices({{0, 0}, {1, 0}});
    Polyline2dAttributes attributes;
    attributes.axes = 3;
    attributes.zValues = std::vector<double>{4, 5};
    attributes.trackingUid = QUuid::createUuid();
    attributes.sequenceUid = QUuid::createUuid();
    const Polyline2d graph({{vertices[0], vertices[1], {}, std::nullopt}}, Polyline2dType::complex,
                           vertices, attributes);
    const auto moved = graph.translate({1, 1});
    EXPECT_FALSE(moved.axes().has_value());
    EXPECT_FALSE(moved.zValues().has_value());
    EXPECT_EQ(moved.trackingUid(), attributes.trackingUid);

    const auto clone = graph.cloneWithNewVertexUids();
    EXPECT_EQ(clone.axes(), 3);
    EXPECT_EQ(clone.zValues(), attributes.zValues);
    EXPECT_FALSE(clone.trackingUid().has_value());
    EXPECT_FALSE(clone.sequenceUid().has_value());
    EXPECT_NE(clone.vertices()[0].uid, vertices[0].uid);
    EXPECT_EQ(clone.getAllVertices(), graph.getAllVertices());
    EXPECT_EQ(sidePairs(clone), (Pairs{{0, 1}}));
}

TEST(Polyline2dEditing, ApplyClassificationReplacesTheSameKindIgnoringCase)
{
    const auto line = classifiedOpenLine();
    const Polyline2dEdgeClassificationBy shouted{"OCCLUSION", {"occluded", "visible"}};
    const auto relabelled = line.applyClassification(shouted, line.sidesList(), "visible");
    EXPECT_EQ(relabelled.sidesList()[0].classifications,
              (Polyline2dClassifications{{shouted, "visible"}}));
    const Polyline2dEdge backwards{line.vertices()[1], line.vertices()[0], {}, std::nullopt};
    EXPECT_THROW((void)line.applyClassification(kPolygonEditingOcclusion, {backwards}, "visible"),
                 RangeError);
}
