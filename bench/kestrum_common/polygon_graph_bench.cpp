// Polygon graphs of 10,000 vertices: rings and single-line detection on chains, rings and
// dense grids.

#include "kestrum_common/polygon/polyline2d.h"

#include <benchmark/benchmark.h>

using namespace kestrum::common;

namespace {

constexpr int kVertices = 10000;

Polyline2d graphOf(const std::vector<Point2d> &positions,
                   const std::vector<std::pair<int, int>> &pairs)
{
    std::vector<Polyline2dVertex> vertices;
    vertices.reserve(positions.size());
    for (const auto &position : positions)
        vertices.emplace_back(position);
    std::vector<Polyline2dEdge> edges;
    edges.reserve(pairs.size());
    for (const auto &[from, to] : pairs)
        edges.push_back({vertices[from], vertices[to], {}, std::nullopt});
    return Polyline2d(edges, Polyline2dType::complex, std::move(vertices));
}

Polyline2d chain()
{
    std::vector<Point2d> positions;
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < kVertices; ++i) {
        positions.push_back({double(i), 0});
        if (i > 0)
            pairs.emplace_back(i - 1, i);
    }
    return graphOf(positions, pairs);
}

Polyline2d ring()
{
    std::vector<Point2d> positions;
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < kVertices; ++i) {
        positions.push_back({double(i), double(i % 2)});
        pairs.emplace_back(i, (i + 1) % kVertices);
    }
    return graphOf(positions, pairs);
}

// 1,000 separate rings of 10 vertices.
Polyline2d smallRings()
{
    std::vector<Point2d> positions;
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < kVertices; ++i) {
        positions.push_back({double(i), 0});
        pairs.emplace_back(i, i % 10 == 9 ? i - 9 : i + 1);
    }
    return graphOf(positions, pairs);
}

// 100 x 100 grid with every horizontal and vertical link.
Polyline2d grid()
{
    std::vector<Point2d> positions;
    std::vector<std::pair<int, int>> pairs;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            positions.push_back({double(x), double(y)});
            const int index = y * 100 + x;
            if (x + 1 < 100)
                pairs.emplace_back(index, index + 1);
            if (y + 1 < 100)
                pairs.emplace_back(index, index + 100);
        }
    }
    return graphOf(positions, pairs);
}

template <Polyline2d (*Make)()> void Polygons(benchmark::State &state)
{
    const Polyline2d source = Make();
    std::size_t rings = 0;
    std::size_t ringVertices = 0;
    for (auto _ : state) {
        // A fresh record each time: the rings are cached per record.
        state.PauseTiming();
        const auto graph =
            Polyline2d::withAdjacencyList(source.adjacencyList(), source.type(), source.vertices());
        state.ResumeTiming();
        rings = graph.polygons().size();
        benchmark::DoNotOptimize(rings);
        ringVertices = 0;
        for (const auto &polygon : graph.polygons())
            ringVertices += polygon.vertices.size();
    }
    state.counters["rings"] = double(rings);
    state.counters["ring_vertices"] = double(ringVertices);
}

template <Polyline2d (*Make)()> void SingleLine(benchmark::State &state)
{
    const Polyline2d source = Make();
    for (auto _ : state) {
        state.PauseTiming();
        const auto graph =
            Polyline2d::withAdjacencyList(source.adjacencyList(), source.type(), source.vertices());
        state.ResumeTiming();
        benchmark::DoNotOptimize(graph.getVerticesIfSingleLineWithNoBranches());
    }
}

void BuildFromEdges(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(grid().sidesList().size());
}

} // namespace

BENCHMARK(Polygons<chain>)->Name("Polygons/chain")->Unit(benchmark::kMillisecond);
BENCHMARK(Polygons<ring>)->Name("Polygons/ring")->Unit(benchmark::kMillisecond);
BENCHMARK(Polygons<smallRings>)->Name("Polygons/small_rings")->Unit(benchmark::kMillisecond);
BENCHMARK(Polygons<grid>)->Name("Polygons/grid")->Unit(benchmark::kMillisecond);
BENCHMARK(SingleLine<chain>)->Name("SingleLine/chain")->Unit(benchmark::kMillisecond);
BENCHMARK(SingleLine<ring>)->Name("SingleLine/ring")->Unit(benchmark::kMillisecond);
BENCHMARK(BuildFromEdges)->Name("BuildFromEdges/grid")->Unit(benchmark::kMillisecond);
