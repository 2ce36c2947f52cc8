// Recomputing the visibility bit of 12 M lidar points, beside a plain byte loop over the same
// memory (the floor: read a label, write one byte a point).
//
// The pass runs every input at once: a chunk index list walked by its cursor, a hidden
// category, hidden instances and the figure filter off. The manager case recomputes one
// 12 M-point layer through the point-cloud manager, as a change of hidden instances does; no
// geometry is rebuilt and counters report nanoseconds per point.

#include "annotation_editor/editor_3d/visibility/frame_points_layer.h"
#include "annotation_editor/editor_3d/visibility/visible_points_controller.h"
#include "annotation_editor/lidar/utils/lidar_data_mesh_manager.h"
#include "annotation_editor/lidar/utils/point_visibility_pass.h"
#include "kestrum_binary/typed_array.h"
#include "kestrum_common/lidar/lidar_frame.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <random>
#include <vector>

namespace {

constexpr std::size_t kBenchPointCount = 12'000'000;

struct VisibilityBenchData
{
    std::vector<std::uint8_t> labels;
    std::vector<std::uint16_t> instanceIds;
    std::vector<std::int64_t> chunkIndices;
    std::vector<std::uint8_t> extraInfo;
};

const VisibilityBenchData &visibilityBenchData()
{
    static const VisibilityBenchData data = [] {
        VisibilityBenchData made;
        std::mt19937 random(7);
        made.labels.resize(kBenchPointCount);
        made.instanceIds.resize(kBenchPointCount);
        for (std::size_t i = 0; i < kBenchPointCount; ++i) {
            made.labels[i] = static_cast<std::uint8_t>(random() % 20);
            made.instanceIds[i] = static_cast<std::uint16_t>(random() % 500);
            if (random() % 2 == 0)
                made.chunkIndices.push_back(static_cast<std::int64_t>(i));
        }
        made.extraInfo.assign(kBenchPointCount, 0);
        return made;
    }();
    return data;
}

void setPerPointCounter(benchmark::State &state)
{
    // Seconds per point, shown scaled (n = nanoseconds).
    state.counters["nsPerPoint"] = benchmark::Counter(
        static_cast<double>(kBenchPointCount) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void BM_PlainByteLoop12MPoints(benchmark::State &state)
{
    const auto &data = visibilityBenchData();
    std::vector<std::uint8_t> extraInfo = data.extraInfo;
    for (auto _ : state) {
        for (std::size_t i = 0; i < kBenchPointCount; ++i)
            extraInfo[i] = static_cast<std::uint8_t>((extraInfo[i] & ~1u) | (data.labels[i] == 3));
        benchmark::DoNotOptimize(extraInfo.data());
        benchmark::ClobberMemory();
    }
    setPerPointCounter(state);
}
BENCHMARK(BM_PlainByteLoop12MPoints)->Unit(benchmark::kMillisecond);

void BM_VisibilityPass12MPoints(benchmark::State &state)
{
    const auto &data = visibilityBenchData();
    std::vector<std::uint8_t> extraInfo = data.extraInfo;
    std::array<std::uint8_t, 256> hiddenLabels{};
    hiddenLabels[3] = 1;
    std::vector<std::uint8_t> hiddenInstances(65536, 0);
    hiddenInstances[42] = hiddenInstances[77] = 1;
    annotation_editor::PointVisibilityInputs inputs;
    inputs.pointsInChunk = {true, data.chunkIndices};
    inputs.labels = data.labels;
    inputs.instanceIds = data.instanceIds;
    inputs.hiddenLabels = &hiddenLabels;
    inputs.hiddenInstanceIds = &hiddenInstances;
    for (auto _ : state) {
        annotation_editor::writePointVisibilityBits(extraInfo, inputs);
        benchmark::DoNotOptimize(extraInfo.data());
        benchmark::ClobberMemory();
    }
    setPerPointCounter(state);
}
BENCHMARK(BM_VisibilityPass12MPoints)->Unit(benchmark::kMillisecond);

void BM_ManagerRecomputesOneLayer12MPoints(benchmark::State &state)
{
    const auto &data = visibilityBenchData();
    kestrum::common::LidarFrame frame;
    frame.frameKey = {QStringLiteral("frame"), 0};
    frame.data.points =
        kestrum::binary::TypedArray::create(kestrum::binary::KestrumBinaryType::float16LikeArray,
                                            static_cast<qint64>(kBenchPointCount * 3));
    annotation_editor::VisiblePointsController controller;
    controller.showLayersAndNotify({std::make_shared<annotation_editor::FramePointsLayer>(frame)},
                                   true);
    annotation_editor::LidarDataMeshManager manager({}, {0, 0}, controller, std::nullopt);
    (void)manager.createInitialScene({});
    manager.onLabelsChanged(
        {{frame.frameKey, kestrum::common::ListBasedSegmentationData(
                              std::make_shared<std::vector<std::uint8_t>>(data.labels),
                              std::make_shared<std::vector<std::uint16_t>>(data.instanceIds))}});
    manager.onCategoriesVisibilityChanged(
        {{3, annotation_editor::SegmentationCategoryVisibility::hidden}});
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        manager.onHiddenInstancesChanged(flip ? std::set<int>{42, 77} : std::set<int>{42});
    }
    setPerPointCounter(state);
}
BENCHMARK(BM_ManagerRecomputesOneLayer12MPoints)->Unit(benchmark::kMillisecond);

} // namespace
