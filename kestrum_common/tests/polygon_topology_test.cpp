#include "kestrum_common/polygon/polyline2d.h"

#include "kestrum_common/annotations/model_errors.h"
#include "polygon_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

using namespace kestrum::common;
using namespace polygon_test;
using Pairs = std::vector<std::pair<int, int>>;

namespace {

std::vector<int> ringIndices(const Polyline2d &graph, const Polyline2dPolygon &ring)
{
    std::vector<int> indices;
    for (const auto &vertex : ring.vertices) {
        const auto &vertices = graph.vertices();
        indices.push_back(static_cast<int>(std::find(vertices.begin(), vertices.end(), vertex) -
                                           vertices.begin()));
    }
    return indices;
}

const std::vector<Point2d> kPolygonTopologySquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 2}};

} // namespace

TEST(Polyline2dTopology, FindsBothRingsOfTheAbcdExample)
{
    // A, B, C, D with A -> B, B -> C, C -> A, B -> D, D -> C.
    const auto graph =
        makeGraph({{0, 0}, {1, 0}, {1, 1}, {2, 1}}, {{0, 1}, {1, 2}, {2, 0}, {1, 3}, {3, 2}});
    const auto &rings = graph.polygons();
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(ringIndices(graph, rings[0]), (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(ringIndices(graph, rings[1]), (std::vector<int>{3, 1, 0, 2, 3}));
    EXPECT_EQ(&graph.polygons(), &rings);
    EXPECT_THROW((void)graph.getFirstVertexIndexOfClosedPolygon(), StateError);
}

TEST(Polyline2dTopology, NeighboursCountEachLinkedVertexOnce)
{
    const auto graph = makeGraph({{0, 0}, {1, 0}, {2, 0}}, {{0, 1}, {1, 0}, {2, 1}});
    const auto neighbours = graph.getNeighbors(graph.vertices()[1]);
    ASSERT_EQ(neighbours.size(), 2u);
    EXPECT_EQ(neighbours[0], graph.vertices()[0]);
    EXPECT_EQ(neighbours[1], graph.vertices()[2]);
    // A -> B and B -> A count once: an open line of three.
    const auto line = graph.getVerticesIfSingleLineWithNoBranches();
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(*line, (std::vector<Point2d>{{0, 0}, {1, 0}, {2, 0}}));
}

TEST(Polyline2dTopology, SingleLineDetection)
{
    struct Case
    {
        const char *name;
        std::vector<Point2d> positions;
        Pairs pairs;
        std::optional<std::vector<int>> walk;
    };
    const Case cases[] = {
        {"no vertices", {}, {}, std::nullopt},
        {"lone vertex", {{0, 0}}, {}, std::nullopt},
        {"one edge", {{0, 0}, {1, 0}}, {{1, 0}}, std::vector<int>{0, 1}},
        {"open line walked from the first end",
         {{0, 0}, {1, 0}, {2, 0}},
         {{1, 0}, {1, 2}},
         std::vector<int>{0, 1, 2}},
        {"closed ring follows the vertices",
         {{0, 0}, {1, 0}, {1, 1}},
         {{0, 1}, {1, 2}, {2, 0}},
         std::vector<int>{0, 1, 2}},
        {"T shape", {{0, 0}, {1, 0}, {2, 0}, {1, 1}}, {{0, 1}, {1, 2}, {1, 3}}, std::nullopt},
        {"ring with a tail",
         {{0, 0}, {1, 0}, {1, 1}, {3, 3}},
         {{0, 1}, {1, 2}, {2, 0}, {2, 3}},
         std::nullopt},
        {"two pieces", {{0, 0}, {1, 0}, {5, 5}, {6, 5}}, {{0, 1}, {2, 3}}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto graph = makeGraph(c.positions, c.pairs);
        const auto line = graph.getVerticesIfSingleLineWithNoBranches();
        ASSERT_EQ(line.has_value(), c.walk.has_value());
        if (!line) {
            EXPECT_THROW((void)graph.getFirstVertexIndexOfSinglePolyline(), StateError);
            continue;
        }
        std::vector<Point2d> expected;
        for (const int index : *c.walk)
            expected.push_back(c.positions[index]);
        EXPECT_EQ(*line, expected);
        EXPECT_EQ(graph.getFirstVertexIndexOfSinglePolyline(), c.walk->front());
        EXPECT_EQ(graph.getLastVertexIndexOfSinglePolyline(), c.walk->back());
    }
}

TEST(Polyline2dTopology, RingEnds)
{
    const auto ring = Polyline2d::fromVerticesPositionsList(true, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_EQ(ring.getFirstVertexIndexOfClosedPolygon(), 0);
    EXPECT_EQ(ring.getLastVertexIndexOfClosedPolygon(), 3);
    EXPECT_TRUE(ring.isFirstVertexOfClosedPolygon(0));
    EXPECT_TRUE(ring.isLastVertexOfClosedPolygon(3));
    EXPECT_FALSE(ring.isLastVertexOfClosedPolygon(2));

    const auto edge = Polyline2d::fromVerticesPositionsList(false, {{0, 0}, {1, 0}});
    EXPECT_EQ(edge.getFirstVertexIndexOfClosedPolygon(), 0);
    EXPECT_EQ(edge.getLastVertexIndexOfClosedPolygon(), 1);

    const auto line = Polyline2d::fromVerticesPositionsList(false, {{0, 0}, {1, 0}, {2, 0}});
    try {
        (void)line.getFirstVertexIndexOfClosedPolygon();
        FAIL() << "no error";
    } catch (const StateError &error) {
        EXPECT_STREQ(error.what(), "No polygons are drawn");
    }
}

TEST(Polyline2dTopology, CurvesFollowTheTypeNotTheShape)
{
    auto vertices = makeVertices({{0, 0}, {1, 0}, {1, 1}});
    const Polyline2dEdgeCurve curve{{0.2, -1}, {0.8, -1}};
    const std::vector<Polyline2dEdge> edges = {{vertices[0], vertices[1], {}, curve},
                                               {vertices[1], vertices[2], {}, std::nullopt},
                                               {vertices[0], vertices[2], {}, std::nullopt}};
    const Polyline2d open(edges, Polyline2dType::singleLineOpen, vertices);
    const auto curves = open.getEdgesCurvesIfSingleLineWithNoBranches();
    ASSERT_TRUE(curves.has_value());
    EXPECT_EQ(curves->size(), 2u);
    EXPECT_EQ((*curves)[0], curve);
    const Polyline2d closed(edges, Polyline2dType::singleLineClosed, vertices);
    const auto closedCurves = closed.getEdgesCurvesIfSingleLineWithNoBranches();
    ASSERT_EQ(closedCurves->size(), 3u);
    // The closing side 2 -> 0 is stored as 0 -> 2 (straight).
    EXPECT_EQ((*closedCurves)[2], std::nullopt);
    // A side stored the other way round gives its curve reversed.
    EXPECT_EQ(closed.edgeCurveBetween(vertices[1], vertices[0]), curve.reversed());
}

TEST(Polyline2dTopology, RingSearchStaysLinearOnDenseGrids)
{
    // A 40 x 40 grid with a tail vertex: plain backtracking from the tail (on no ring) or
    // from grid vertices that must exhaust dead ends explores exponentially many paths.
    const int side = 40;
    std::vector<Point2d> positions;
    Pairs pairs;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            positions.push_back({double(x), double(y)});
            const int index = y * side + x;
            if (x + 1 < side)
                pairs.emplace_back(index, index + 1);
            if (y + 1 < side)
                pairs.emplace_back(index, index + side);
        }
    }
    positions.push_back({-5, -5});
    pairs.emplace_back(side * side, 0);
    const auto graph = makeGraph(positions, pairs);
    const auto started = std::chrono::steady_clock::now();
    const auto &rings = graph.polygons();
    const auto elapsed = std::chrono::steady_clock::now() - started;
    EXPECT_LT(elapsed, std::chrono::seconds(2));
    ASSERT_FALSE(rings.empty());
    for (const auto &ring : rings) {
        EXPECT_GE(ring.vertices.size(), 4u);
        EXPECT_EQ(ring.vertices.front(), ring.vertices.back());
    }
}

TEST(Polyline2dTopology, RingSearchMatchesPlainBacktrackingOnSmallGraphs)
{
    // The pruned search must return exactly what a plain backtracking search returns.
    const auto plain = [](const Polyline2d &graph) {
        std::vector<std::vector<int>> result;
        const auto &vertices = graph.vertices();
        const int n = static_cast<int>(vertices.size());
        std::vector<std::vector<int>> neighbours(n);
        for (int i = 0; i < n; ++i) {
            for (const auto &neighbour : graph.getNeighbors(vertices[i]))
                neighbours[i].push_back(static_cast<int>(
                    std::find(vertices.begin(), vertices.end(), neighbour) - vertices.begin()));
        }
        std::vector<char> finished(n, 0);
        for (int start = 0; start < n; ++start) {
            if (finished[start])
                continue;
            std::vector<char> visited(n, 0);
            std::vector<int> parent(n, -1);
            std::vector<int> path;
            bool closed = false;
            std::function<void(int)> visit = [&](int v) {
                visited[v] = 1;
                path.push_back(v);
                for (const int next : neighbours[v]) {
                    if (!visited[next]) {
                        parent[next] = v;
                        visit(next);
                        if (closed)
                            return;
                    } else if (next == start && path.size() > 2 && parent[v] != next) {
                        path.push_back(start);
                        closed = true;
                        return;
                    }
                }
                path.pop_back();
                visited[v] = 0;
            };
            visit(start);
            if (path.size() > 3 && path.front() == path.back()) {
                result.push_back(path);
                for (const int v : path)
                    finished[v] = 1;
            } else {
                finished[start] = 1;
            }
        }
        return result;
    };
    // Small grids, with a tail hanging off one corner: the dense case the pruning is for.
    for (const auto &[columns, rows] : {std::pair{3, 3}, std::pair{4, 4}, std::pair{5, 3}}) {
        SCOPED_TRACE(columns * 100 + rows);
        std::vector<Point2d> positions;
        Pairs pairs;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                positions.push_back({double(x), double(y)});
                const int index = y * columns + x;
                if (x + 1 < columns)
                    pairs.emplace_back(index, index + 1);
                if (y + 1 < rows)
                    pairs.emplace_back(index, index + columns);
            }
        }
        positions.push_back({-1, -1});
        pairs.emplace_back(columns * rows, columns * rows - 1);
        const auto graph = makeGraph(positions, pairs);
        std::vector<std::vector<int>> found;
        for (const auto &ring : graph.polygons())
            found.push_back(ringIndices(graph, ring));
        EXPECT_EQ(found, plain(graph));
    }
    std::srand(7);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        const int n = 3 + std::rand() % 8;
        std::vector<Point2d> positions;
        for (int i = 0; i < n; ++i)
            positions.push_back({double(i), double(i * i % 7)});
        Pairs pairs;
        const int edges = std::rand() % (2 * n);
        for (int e = 0; e < edges; ++e)
            pairs.emplace_back(std::rand() % n, std::rand() % n);
        const auto graph = makeGraph(positions, pairs);
        std::vector<std::vector<int>> found;
        for (const auto &ring : graph.polygons())
            found.push_back(ringIndices(graph, ring));
        EXPECT_EQ(found, plain(graph));
    }
}
