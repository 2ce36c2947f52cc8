// Camera geometry hot paths: projecting a 3D polyline into a pinhole image with clipping (1k and
// 10k segments), and clipping segments against a polygon mask (a 64-gon and a 512-gon).

#include "kestrum_common/camera/polygon_mask_clip.h"
#include "kestrum_common/camera/polyline_projection.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

using namespace kestrum::common;

namespace {

PinholeCamera makeCamera()
{
    PinholeCamera camera(1000, 500, 500, 250, 500, 500);
    camera.updateMatrixWorld();
    return camera;
}

void BM_ProjectPolylinePinhole(benchmark::State &state)
{
    const auto camera = makeCamera();
    const int count = static_cast<int>(state.range(0));
    std::vector<Eigen::Vector3d> points;
    std::vector<int> connections;
    points.reserve(count + 1);
    // A spiral that runs in and out of view and behind the camera.
    for (int i = 0; i <= count; ++i) {
        const double a = 0.05 * i;
        points.emplace_back(30 * std::cos(a), 10 * std::sin(a), 20 * std::sin(0.013 * i));
    }
    for (int i = 0; i < count; ++i) {
        connections.push_back(i);
        connections.push_back(i + 1);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            projectPolylineToViewportClipped(camera, CameraImagePose{}, points, connections));
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ProjectPolylinePinhole)->Arg(1000)->Arg(10000);

void BM_ClipSegmentsWithPolygonMask(benchmark::State &state)
{
    const int sides = static_cast<int>(state.range(0));
    std::vector<P> mask;
    mask.reserve(sides);
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * std::numbers::pi * i / sides;
        const double r = 400 * (1 + 0.2 * std::sin(5 * a)); // concave star-like ring
        mask.push_back({500 + r * std::cos(a), 500 + r * std::sin(a), std::nullopt});
    }
    std::vector<std::pair<P, P>> segments;
    for (int i = 0; i < 256; ++i) {
        const double a = 2 * std::numbers::pi * i / 256;
        segments.push_back({{500 - 600 * std::cos(a), 500 - 600 * std::sin(a), 1.0},
                            {500 + 600 * std::cos(a), 500 + 600 * std::sin(a), 2.0}});
    }
    for (auto _ : state) {
        for (const auto &segment : segments) {
            benchmark::DoNotOptimize(clipSegmentWithPolygonMask(segment, mask));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(segments.size()));
}
BENCHMARK(BM_ClipSegmentsWithPolygonMask)->Arg(64)->Arg(512);

} // namespace
