// The label bookkeeping of the lidar segmentation beside bare loops over the same memory.
// Override registry: recording and restoring the prior labels of 500,000 points of a
// 1,000,000-point frame, against one indexed copy of both label arrays at those indices.
// Figure scans: getPointIndices and computeFramePresence over 10 frames x 200,000 points (1 %
// of the points match), against a memcpy of the same label bytes.

#include "annotation_editor/tools/lidar_segmentation/lidar_object_instance_segmentation_figure.h"
#include "annotation_editor/tools/lidar_segmentation/point_override_registry.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

namespace {

using kestrum::common::LidarFrameKey;
using kestrum::common::ListBasedSegmentationData;

constexpr std::size_t kOverrideFramePoints = 1'000'000;
constexpr std::size_t kOverridePoints = 500'000;
constexpr int kScanFrames = 10;
constexpr std::size_t kScanPointsPerFrame = 200'000;

struct OverrideBenchData
{
    std::vector<std::int64_t> indices;
    std::vector<std::uint8_t> priorCategories;
    std::vector<std::uint16_t> priorInstanceIds;
    std::vector<std::uint8_t> frameCategories = std::vector<std::uint8_t>(kOverrideFramePoints);
    std::vector<std::uint16_t> frameInstanceIds = std::vector<std::uint16_t>(kOverrideFramePoints);

    OverrideBenchData()
    {
        std::mt19937 random(7);
        for (std::size_t i = 0; i < kOverrideFramePoints; ++i) {
            if (random() % 2 == 0)
                indices.push_back(std::int64_t(i));
        }
        indices.resize(std::min(indices.size(), kOverridePoints));
        for (std::size_t i = 0; i < indices.size(); ++i) {
            priorCategories.push_back(std::uint8_t(random()));
            priorInstanceIds.push_back(std::uint16_t(random()));
        }
    }
};

void BM_OverridePutAndRestoreFrameOriginals(benchmark::State &state)
{
    OverrideBenchData data;
    annotation_editor::PointOverrideRegistry registry;
    const LidarFrameKey frame{QStringLiteral("f0"), 0};
    for (auto _ : state) {
        registry.putFrameOriginals(frame, kOverrideFramePoints, data.priorCategories,
                                   data.priorInstanceIds, data.indices);
        registry.restoreFrameOriginals(data.frameCategories, frame, data.frameInstanceIds,
                                       data.indices);
        benchmark::DoNotOptimize(data.frameCategories.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(data.indices.size()));
}
BENCHMARK(BM_OverridePutAndRestoreFrameOriginals)->Unit(benchmark::kMicrosecond);

void BM_BaselineIndexedCopyOfLabels(benchmark::State &state)
{
    OverrideBenchData data;
    for (auto _ : state) {
        const std::size_t count = data.indices.size();
        for (std::size_t i = 0; i < count; ++i) {
            const auto index = std::size_t(data.indices[i]);
            data.frameCategories[index] = data.priorCategories[i];
            data.frameInstanceIds[index] = data.priorInstanceIds[i];
        }
        benchmark::DoNotOptimize(data.frameCategories.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(data.indices.size()));
}
BENCHMARK(BM_BaselineIndexedCopyOfLabels)->Unit(benchmark::kMicrosecond);

annotation_editor::LidarObjectInstanceSegmentationFigureData scanBenchFigure()
{
    std::mt19937 random(11);
    std::vector<annotation_editor::FrameObjectInstanceSegmentationData> frames;
    for (int f = 0; f < kScanFrames; ++f) {
        auto categories =
            std::make_shared<ListBasedSegmentationData::LabelArray>(kScanPointsPerFrame);
        auto ids =
            std::make_shared<ListBasedSegmentationData::InstanceIdArray>(kScanPointsPerFrame);
        for (std::size_t i = 0; i < kScanPointsPerFrame; ++i) {
            // Mostly unlabelled ground; 1 % of the points belong to instance 42 of category 3,
            // a few per cent to other instances.
            const auto roll = random() % 100;
            if (roll == 0) {
                (*categories)[i] = 3;
                (*ids)[i] = 42;
            } else if (roll < 5) {
                (*categories)[i] = std::uint8_t(1 + roll);
                (*ids)[i] = std::uint16_t(100 + random() % 50);
            }
        }
        frames.push_back({{QStringLiteral("f%1").arg(f), f},
                          ListBasedSegmentationData(std::move(categories), std::move(ids))});
    }
    return annotation_editor::LidarObjectInstanceSegmentationFigureData(std::move(frames));
}

constexpr std::int64_t kScanBytes = std::int64_t(kScanFrames * kScanPointsPerFrame *
                                                 (sizeof(std::uint8_t) + sizeof(std::uint16_t)));

void BM_GetPointIndices(benchmark::State &state)
{
    const auto figure = scanBenchFigure();
    for (auto _ : state)
        benchmark::DoNotOptimize(figure.getPointIndices(3, 42));
    state.SetBytesProcessed(state.iterations() * kScanBytes);
}
BENCHMARK(BM_GetPointIndices)->Unit(benchmark::kMicrosecond);

void BM_ComputeFramePresence(benchmark::State &state)
{
    const auto figure = scanBenchFigure();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            annotation_editor::CrossFrameInstanceTracker::computeFramePresence(figure));
    state.SetBytesProcessed(state.iterations() * kScanBytes);
}
BENCHMARK(BM_ComputeFramePresence)->Unit(benchmark::kMicrosecond);

void BM_BaselineMemcpyOfLabels(benchmark::State &state)
{
    const auto figure = scanBenchFigure();
    std::vector<std::uint8_t> categories(kScanPointsPerFrame);
    std::vector<std::uint16_t> ids(kScanPointsPerFrame);
    for (auto _ : state) {
        for (const auto &frame : figure.frameSegmentations()) {
            std::memcpy(categories.data(), frame.segmentationData.labels().array->data(),
                        kScanPointsPerFrame);
            std::memcpy(ids.data(), frame.segmentationData.instanceIds().array->data(),
                        kScanPointsPerFrame * sizeof(std::uint16_t));
            benchmark::DoNotOptimize(categories.data());
            benchmark::DoNotOptimize(ids.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(state.iterations() * kScanBytes);
}
BENCHMARK(BM_BaselineMemcpyOfLabels)->Unit(benchmark::kMicrosecond);

} // namespace
