// Keeping the active instance's points of a confirmed lasso: 10 frames of 200 k labelled
// points, half of them hit by the lasso, a quarter of the hits kept. Beside it the bare loop
// that reads the two label arrays at the same indices into preallocated lists.

#include "annotation_editor/tools/common/lidar_lasso_selection_processor.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kFilterBenchFrames = 10;
constexpr int kFilterBenchPointsPerFrame = 200'000;

struct FilterBenchInput
{
    annotation_editor::SelectionResult hits;
    annotation_editor::LassoPointsScopeFromActiveSegmentation scope;
};

const FilterBenchInput &filterBenchInput()
{
    static const FilterBenchInput input = [] {
        FilterBenchInput made;
        std::mt19937 random(5);
        std::vector<annotation_editor::FrameObjectInstanceSegmentationData> frames;
        for (int f = 0; f < kFilterBenchFrames; ++f) {
            auto categories = std::make_shared<std::vector<std::uint8_t>>();
            auto instances = std::make_shared<std::vector<std::uint16_t>>();
            for (int i = 0; i < kFilterBenchPointsPerFrame; ++i) {
                categories->push_back(static_cast<std::uint8_t>(10 + random() % 2));
                instances->push_back(static_cast<std::uint16_t>(3 + random() % 2));
            }
            const kestrum::common::LidarFrameKey key{QStringLiteral("frame-%1").arg(f), f};
            frames.push_back(
                {key, kestrum::common::ListBasedSegmentationData(categories, instances)});
            std::vector<int> indices;
            for (int i = 0; i < kFilterBenchPointsPerFrame; i += 2)
                indices.push_back(i);
            made.hits.pointIndicesByFrame.emplace(key, std::move(indices));
        }
        made.scope.segmentationData =
            annotation_editor::LidarObjectInstanceSegmentationFigureData(std::move(frames));
        made.scope.category = 10;
        made.scope.instanceId = 3;
        return made;
    }();
    return input;
}

void BM_FilterToActiveInstance(benchmark::State &state)
{
    const FilterBenchInput &input = filterBenchInput();
    for (auto _ : state) {
        auto filtered = annotation_editor::LidarLassoSelectionProcessor::filterToActiveInstance(
            input.hits, input.scope);
        benchmark::DoNotOptimize(filtered);
    }
    state.SetItemsProcessed(state.iterations() * kFilterBenchFrames * kFilterBenchPointsPerFrame /
                            2);
}
BENCHMARK(BM_FilterToActiveInstance)->Unit(benchmark::kMillisecond);

void BM_FilterToActiveInstanceBareLoop(benchmark::State &state)
{
    const FilterBenchInput &input = filterBenchInput();
    const auto &frames = input.scope.segmentationData.frameSegmentations();
    std::vector<std::vector<int>> kept(frames.size());
    for (auto &list : kept)
        list.reserve(kFilterBenchPointsPerFrame / 2);
    for (auto _ : state) {
        std::size_t frame = 0;
        for (const auto &[key, indices] : input.hits.pointIndicesByFrame) {
            const auto &categories = *frames[frame].segmentationData.labels().array;
            const auto &instances = *frames[frame].segmentationData.instanceIds().array;
            auto &out = kept[frame];
            out.clear();
            for (const int index : indices) {
                if (categories[static_cast<std::size_t>(index)] == input.scope.category &&
                    instances[static_cast<std::size_t>(index)] == input.scope.instanceId)
                    out.push_back(index);
            }
            ++frame;
        }
        benchmark::DoNotOptimize(kept.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFilterBenchFrames * kFilterBenchPointsPerFrame /
                            2);
}
BENCHMARK(BM_FilterToActiveInstanceBareLoop)->Unit(benchmark::kMillisecond);

} // namespace
