// 3D polylines: fill triangulation and contours of rings with holes (1k and 10k points),
// the sphere crop and the oriented box of 100k points, and the path search with no path.

#include "kestrum_common/polyline/ear_clipping.h"
#include "kestrum_common/polyline/point_cloud_polyline.h"
#include "kestrum_common/polyline/point_cloud_polyline_graph_helpers.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

using namespace kestrum::common;
using namespace kestrum::common::pointcloud;

namespace {

void addRing(PointCloudPolyline::Fields &f, double cx, double cy, double radius, int count)
{
    const auto first = std::int64_t(f.points->size());
    for (int i = 0; i < count; ++i) {
        const double a = 2 * std::numbers::pi * i / count;
        // A little radial noise gives many reflex vertices.
        const double r = radius * (1 + 0.05 * std::sin(7.0 * a));
        f.points->emplace_back(first + i, cx + r * std::cos(a), cy + r * std::sin(a), 0);
        f.connections->push_back(first + i);
        f.connections->push_back(first + (i + 1) % count);
    }
}

// An outer ring holding four hole rings; `total` points in all.
PointCloudPolyline ringsWithHoles(int total)
{
    PointCloudPolyline::Fields f;
    const int holePoints = total / 8;
    addRing(f, 0, 0, 100, total - 4 * holePoints);
    addRing(f, -40, -40, 15, holePoints);
    addRing(f, 40, -40, 15, holePoints);
    addRing(f, -40, 40, 15, holePoints);
    addRing(f, 40, 40, 15, holePoints);
    return PointCloudPolyline(f);
}

void BM_FillWithHoles(benchmark::State &state)
{
    const auto polyline = ringsWithHoles(int(state.range(0)));
    for (auto _ : state) {
        const auto fresh = polyline.withFrameIndex(1); // new value, empty caches
        benchmark::DoNotOptimize(fresh.getClosedAreaFillTriangleIndices());
    }
}
BENCHMARK(BM_FillWithHoles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ContoursWithHoles(benchmark::State &state)
{
    const auto polyline = ringsWithHoles(int(state.range(0)));
    for (auto _ : state) {
        const auto fresh = polyline.withFrameIndex(1);
        benchmark::DoNotOptimize(fresh.getAllClosedContourOrderedIndices());
    }
}
BENCHMARK(BM_ContoursWithHoles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

PointCloudPolyline longChain(int count)
{
    PointCloudPolyline::Fields f;
    for (int i = 0; i < count; ++i) {
        // A spiral that leaves and re-enters the 200 m sphere many times.
        const double a = i * 0.01;
        const double r = 150 + 100 * std::sin(i * 0.003);
        f.points->emplace_back(i, r * std::cos(a), r * std::sin(a), 0.5 * std::sin(a));
        if (i > 0) {
            f.connections->push_back(i - 1);
            f.connections->push_back(i);
        }
    }
    return PointCloudPolyline(f);
}

void BM_DistanceCrop100k(benchmark::State &state)
{
    const auto polyline = longChain(100000);
    for (auto _ : state)
        benchmark::DoNotOptimize(map_to_cuboid::distanceCrop(polyline, Eigen::Vector3d::Zero()));
}
BENCHMARK(BM_DistanceCrop100k)->Unit(benchmark::kMillisecond);

void BM_OrientedBox100k(benchmark::State &state)
{
    const auto polyline = longChain(100000);
    for (auto _ : state)
        benchmark::DoNotOptimize(computeOrientedHorizontalBox(polyline.points()));
}
BENCHMARK(BM_OrientedBox100k)->Unit(benchmark::kMillisecond);

void BM_PathSearchNoPath(benchmark::State &state)
{
    // A ladder (exponentially many simple paths) and a goal outside it.
    PointCloudPolyline::Fields f;
    const int rungs = int(state.range(0));
    for (int i = 0; i < rungs * 2 + 1; ++i)
        f.points->emplace_back(i, i, 0, 0);
    for (int i = 0; i < rungs; ++i) {
        f.connections->insert(f.connections->end(), {2 * i, 2 * i + 1});
        if (i + 1 < rungs)
            f.connections->insert(f.connections->end(), {2 * i, 2 * i + 2, 2 * i + 1, 2 * i + 3});
    }
    const PointCloudPolyline ladder(f);
    for (auto _ : state)
        benchmark::DoNotOptimize(polyline_graph::edgesOnSimplePathsBetween(
            ladder, ladder.points().front(), ladder.points().back()));
}
BENCHMARK(BM_PathSearchNoPath)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_PathSearchCapped(benchmark::State &state)
{
    PointCloudPolyline::Fields f;
    const int rungs = 50;
    for (int i = 0; i < rungs * 2; ++i)
        f.points->emplace_back(i, i, 0, 0);
    for (int i = 0; i < rungs; ++i) {
        f.connections->insert(f.connections->end(), {2 * i, 2 * i + 1});
        if (i + 1 < rungs)
            f.connections->insert(f.connections->end(), {2 * i, 2 * i + 2, 2 * i + 1, 2 * i + 3});
    }
    const PointCloudPolyline ladder(f);
    for (auto _ : state)
        benchmark::DoNotOptimize(polyline_graph::edgesOnSimplePathsBetween(
            ladder, ladder.points().front(), ladder.points().back()));
}
BENCHMARK(BM_PathSearchCapped)->Unit(benchmark::kMicrosecond);

} // namespace
