// The ground surface mesh on a 1000 x 1000 grid: building it whole, writing a brush edit of
// 1,000 cells into it in place, and a new surface on the same grid written over every vertex.
//
// Peers: the brush edit beside the whole build (the rebuild it avoids) and beside the
// same-grid surface (the all-cells update it avoids).

#include "annotation_editor/lidar/utils/ground_mesh_geometry.h"
#include "annotation_editor/lidar/utils/ground_mesh_manager.h"

#include "kestrum_common/ground/ground_surface.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kGroundBenchSide = 1000;

std::shared_ptr<const kestrum::common::GroundSurface> rollingGround(float lift)
{
    auto heights = std::make_shared<kestrum::common::GroundSurface::Heights>(
        static_cast<std::size_t>(kGroundBenchSide) * kGroundBenchSide);
    for (int j = 0; j < kGroundBenchSide; ++j) {
        for (int k = 0; k < kGroundBenchSide; ++k)
            (*heights)[static_cast<std::size_t>(j) * kGroundBenchSide +
                       static_cast<std::size_t>(k)] =
                lift + std::sin(k * 0.01f) + std::cos(j * 0.013f);
    }
    return std::make_shared<kestrum::common::GroundSurface>(kGroundBenchSide, kGroundBenchSide,
                                                            -100.0, -100.0, 0.2, heights);
}

// The cells of a 40 x 25 brush patch in the middle of the grid.
std::vector<std::int64_t> brushCells()
{
    std::vector<std::int64_t> cells;
    for (int j = 480; j < 505; ++j) {
        for (int k = 480; k < 520; ++k)
            cells.push_back(static_cast<std::int64_t>(j) * kGroundBenchSide + k);
    }
    return cells;
}

void BM_GroundMeshBuild1000x1000(benchmark::State &state)
{
    const auto surface = rollingGround(0);
    for (auto _ : state) {
        auto built = annotation_editor::buildGroundMeshGeometry(*surface);
        benchmark::DoNotOptimize(built.geometry);
    }
}
BENCHMARK(BM_GroundMeshBuild1000x1000)->Unit(benchmark::kMillisecond);

void BM_GroundBrushUpdate1000CellsInPlace(benchmark::State &state)
{
    annotation_editor::GroundMeshManager manager;
    manager.setSurface(rollingGround(0));
    const auto edited = rollingGround(0.5f);
    const auto cells = brushCells();
    for (auto _ : state)
        manager.updateHeightsForCells(edited, cells);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cells.size()));
}
BENCHMARK(BM_GroundBrushUpdate1000CellsInPlace)->Unit(benchmark::kMicrosecond);

void BM_GroundSameGridSurfaceInPlace(benchmark::State &state)
{
    annotation_editor::GroundMeshManager manager;
    const auto first = rollingGround(0);
    const auto second = rollingGround(0.5f);
    bool flip = false;
    for (auto _ : state) {
        manager.setSurface(flip ? first : second);
        flip = !flip;
    }
}
BENCHMARK(BM_GroundSameGridSurfaceInPlace)->Unit(benchmark::kMillisecond);

} // namespace
