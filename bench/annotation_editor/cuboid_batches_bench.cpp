// Rewriting the cuboid batches of 300 frames with 100 cuboids each, as every visibility or
// figure change does: per frame four flat float buffers rewritten in place (the count is
// unchanged), 100 instance matrices and the bounds. The manager is not joined to a scene, so
// the figure is the batch writing alone. Colours come from the object mode's name table; a
// slot whose colour is unchanged keeps its colour floats, so the second case switches the
// colour mode on every refresh (tracking colours hash each object id).

#include "annotation_editor/lidar/utils/cuboid_annotations_mesh_manager.h"

#include "kestrum_common/cuboid/point_cloud_cuboid.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using kestrum::common::LidarFrameKey;
using kestrum::common::pointcloud::PointCloudCuboid;

constexpr int kBenchFrames = 300;
constexpr int kBenchCuboidsPerFrame = 100;

annotation_editor::CuboidsPerFrame benchCuboids(std::vector<LidarFrameKey> &frames)
{
    annotation_editor::CuboidsPerFrame cuboids;
    const QString labels[] = {QStringLiteral("car"), QStringLiteral("pedestrian"),
                              QStringLiteral("truck"), QStringLiteral("bicycle")};
    for (int f = 0; f < kBenchFrames; ++f) {
        const LidarFrameKey key{QStringLiteral("frame-%1").arg(f), f};
        frames.push_back(key);
        auto &list = cuboids[key];
        for (int c = 0; c < kBenchCuboidsPerFrame; ++c) {
            PointCloudCuboid::Fields fields;
            fields.trackingUid = kestrum::common::pointcloud::uuidFromObjectIdInteger(c);
            fields.label = labels[c % 4];
            fields.px = c * 3.0 + f * 0.1;
            fields.py = (c % 10) * 2.0;
            fields.dx = 4.2;
            fields.dy = 1.9;
            fields.dz = 1.6;
            fields.qz = std::sin(c * 0.05);
            fields.qw = std::cos(c * 0.05);
            fields.sensorWorldHeading = Eigen::Quaterniond::Identity();
            fields.sensorWorldPosition = Eigen::Vector3f(0, 0, 1.8f);
            list.emplace_back(fields);
        }
    }
    return cuboids;
}

void BM_RefreshCuboidBatches(benchmark::State &state)
{
    std::vector<LidarFrameKey> frames;
    const auto cuboids = benchCuboids(frames);
    annotation_editor::CuboidAnnotationsMeshManager manager(frames, true, false, std::nullopt, {},
                                                            {});
    manager.onLoadFrameCuboids(cuboids);
    const QUuid someone = kestrum::common::pointcloud::uuidFromObjectIdInteger(1000);
    bool hidden = false;
    for (auto _ : state) {
        // An id no frame holds: the hidden set is recomputed and every batch rewritten.
        hidden = !hidden;
        manager.changeCuboidVisibility(someone, !hidden);
        benchmark::DoNotOptimize(manager.batches().size());
    }
    state.counters["cuboids"] = kBenchFrames * kBenchCuboidsPerFrame;
    state.counters["nsPerCuboid"] = benchmark::Counter(
        static_cast<double>(kBenchFrames * kBenchCuboidsPerFrame),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RefreshCuboidBatches)->Unit(benchmark::kMillisecond);

// The same refresh after a colour-mode change, so every colour buffer is rewritten too.
void BM_RefreshCuboidBatchesWithNewColors(benchmark::State &state)
{
    std::vector<LidarFrameKey> frames;
    const auto cuboids = benchCuboids(frames);
    annotation_editor::CuboidAnnotationsMeshManager manager(frames, true, false, std::nullopt, {},
                                                            {});
    manager.onLoadFrameCuboids(cuboids);
    bool byObject = false;
    for (auto _ : state) {
        byObject = !byObject;
        manager.colors().colorMode = byObject ? kestrum::common::AnnotationColorMode::object
                                              : kestrum::common::AnnotationColorMode::trackingUid;
        manager.showAllCuboids();
        benchmark::DoNotOptimize(manager.batches().size());
    }
    state.counters["cuboids"] = kBenchFrames * kBenchCuboidsPerFrame;
}
BENCHMARK(BM_RefreshCuboidBatchesWithNewColors)->Unit(benchmark::kMillisecond);

} // namespace
