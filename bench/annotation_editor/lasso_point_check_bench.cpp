// The lasso check of one selection: 1 M world points under the primary camera tested against a
// 64-vertex outline in one series (frustum and world-to-pixel matrix built by the first check).

#include "bench_fixed_camera.h"

#include "annotation_editor/editor_3d/screen_areas/point_in_screen_area_checker.h"
#include "annotation_editor/editor_3d/screen_areas/polygon_screen_area.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr std::size_t kLassoBenchPointCount = 1'000'000;

std::vector<scene::Vec3> lassoBenchPoints()
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> horizontal(-80, 80);
    std::uniform_real_distribution<float> vertical(-3, 3);
    std::vector<scene::Vec3> points(kLassoBenchPointCount);
    for (auto &point : points)
        point = scene::Vec3(horizontal(random), horizontal(random), vertical(random));
    return points;
}

std::vector<QPointF> lassoBenchOutline()
{
    std::vector<QPointF> outline;
    for (int i = 0; i < 64; ++i) {
        const double angle = 2 * std::numbers::pi * i / 64;
        const double radius = (i % 2 == 0) ? 400 : 250;
        outline.emplace_back(800 + radius * std::cos(angle), 500 + radius * std::sin(angle));
    }
    return outline;
}

void lassoCheckOfOneMillionPoints(benchmark::State &state)
{
    const annotation_editor::bench::FixedBenchCamera cameras(60);
    const auto points = lassoBenchPoints();
    const annotation_editor::PolygonScreenArea area(lassoBenchOutline());
    annotation_editor::PointInScreenAreaChecker checker;
    checker.setCamerasProvider(&cameras);
    std::size_t selected = 0;
    for (auto _ : state) {
        selected = 0;
        const auto key = checker.newSeriesKey();
        scene::Vec3 scratch;
        for (const auto &point : points) {
            scratch = point;
            selected += checker.isPointInArea(scratch, key, area) ? 1 : 0;
        }
        checker.onPointInAreaCheckSeriesFinished(key);
        benchmark::DoNotOptimize(selected);
    }
    state.counters["selected"] = double(selected);
    state.counters["ns_per_point"] = benchmark::Counter(
        double(kLassoBenchPointCount),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(lassoCheckOfOneMillionPoints)->Unit(benchmark::kMillisecond);
