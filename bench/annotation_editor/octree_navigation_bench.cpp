// The background point work of the 3D viewer on lidar-sized frames: the octree approximation
// of a frame, the chunk-box selection, and navigation ray queries over 20 shown frames.
//
// Peers: the octree build and the chunk filter beside a decode-only loop over the same
// half-float bytes (the least any pass over a frame costs); the ray query beside the brute
// force nearest point to the ray over every point of the same frames.

#include "annotation_editor/editor_3d/navigation/octree_flat_marshaller.h"
#include "annotation_editor/editor_3d/navigation/point_cloud_approximation_octree.h"
#include "annotation_editor/editor_3d/navigation/point_cloud_to_octree_converter.h"
#include "annotation_editor/editor_3d/workers/point_processing.h"

#include "kestrum_binary/half_float_utils.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <vector>

namespace {

using annotation_editor::HalfFloatCodes;
using kestrum::binary::HalfFloatUtils;

// A spinning 64-ring lidar in scan order: rings below the horizon hit the ground 1.8 below the
// sensor (out to 80), the others walls 30 to 60 away; some returns are missing (NaN).
std::vector<std::uint16_t> benchLidarFrame(std::size_t pointCount, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<float> noise(0.0f, 0.02f);
    std::uniform_real_distribution<float> wall(30.0f, 60.0f);
    std::vector<float> values;
    values.reserve(pointCount * 3);
    const std::size_t columns = std::max<std::size_t>(1, pointCount / 64);
    for (std::size_t i = 0; i < pointCount; ++i) {
        const std::size_t ring = i % 64;
        const float azimuth = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i / 64) /
                              static_cast<float>(columns);
        const float elevation = (-25.0f + 27.0f * static_cast<float>(ring) / 63.0f) *
                                std::numbers::pi_v<float> / 180.0f;
        float distance =
            elevation < -0.01f ? std::min(80.0f, 1.8f / std::tan(-elevation)) : wall(random);
        if (i % 97 == 0) {
            values.insert(values.end(), {NAN, NAN, NAN});
            continue;
        }
        const float x = distance * std::cos(azimuth) + noise(random);
        const float y = distance * std::sin(azimuth) + noise(random);
        const float z = elevation < -0.01f ? -1.8f + noise(random) : distance * std::tan(elevation);
        values.insert(values.end(), {x, y, z});
    }
    std::vector<std::uint16_t> codes(values.size());
    HalfFloatUtils::toHalfFloats(values.data(), codes.data(), values.size());
    // The encoder clamps NaN to the largest half float: write the missing returns' NaN code.
    for (std::size_t i = 0; i < values.size(); ++i)
        if (std::isnan(values[i]))
            codes[i] = 0x7E00;
    return codes;
}

const std::vector<std::uint16_t> &benchFrame(std::size_t pointCount)
{
    static std::map<std::size_t, std::vector<std::uint16_t>> frames;
    auto &frame = frames[pointCount];
    if (frame.empty())
        frame = benchLidarFrame(pointCount, 11);
    return frame;
}

void BM_DecodeOnly(benchmark::State &state)
{
    const auto &codes = benchFrame(static_cast<std::size_t>(state.range(0)));
    std::vector<float> block(3 * 1024);
    for (auto _ : state) {
        float sum = 0;
        for (std::size_t first = 0; first < codes.size(); first += block.size()) {
            const std::size_t count = std::min(block.size(), codes.size() - first);
            HalfFloatUtils::fromHalfFloats(codes.data() + first, block.data(), count);
            for (std::size_t i = 0; i < count; ++i)
                sum += block[i];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecodeOnly)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_OctreeBuild(benchmark::State &state)
{
    const auto &codes = benchFrame(static_cast<std::size_t>(state.range(0)));
    std::size_t nodes = 0;
    for (auto _ : state) {
        const auto tree =
            annotation_editor::PointCloudToOctreeConverter::approximatePointCloudWithOctree(
                8, codes, {100, 200, 1.5});
        nodes = tree.nodes().size();
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OctreeBuild)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Flattening in the worker and rebuilding on the UI thread, per frame.
void BM_OctreeFlatRoundTrip(benchmark::State &state)
{
    const auto tree =
        annotation_editor::PointCloudToOctreeConverter::approximatePointCloudWithOctree(
            8, benchFrame(static_cast<std::size_t>(state.range(0))), {0, 0, 0});
    for (auto _ : state) {
        const QByteArray bytes =
            annotation_editor::OctreePointCloudApproximationNodeFlatMarshaller::marshal(tree);
        auto nodes =
            annotation_editor::OctreePointCloudApproximationNodeFlatMarshaller::unmarshalBytes(
                bytes);
        benchmark::DoNotOptimize(nodes.data());
    }
}
BENCHMARK(BM_OctreeFlatRoundTrip)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_ChunkFilter(benchmark::State &state)
{
    const auto &codes = benchFrame(static_cast<std::size_t>(state.range(0)));
    annotation_editor::PointProcessorDataServiceRequest request;
    request.points = HalfFloatCodes(std::vector<std::uint16_t>(codes));
    request.sensorPosition = {100, 200, 1.5};
    request.chunkMin = annotation_editor::WorldVector{80, 180, -1};
    request.chunkMax = annotation_editor::WorldVector{150, 230, 5};
    const annotation_editor::AsyncPointProcessorService service;
    std::size_t selected = 0;
    for (auto _ : state) {
        const auto results = service.processPoints(request);
        selected = std::get<annotation_editor::PointsInsideChunkProcessorResult>(results.front())
                       .pointIndices.size();
        benchmark::DoNotOptimize(selected);
    }
    state.counters["selected"] = static_cast<double>(selected);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChunkFilter)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

constexpr int kBenchFrames = 20;
constexpr std::size_t kBenchFramePoints = 100'000;

struct BenchStagedFrames
{
    std::vector<annotation_editor::PointCloudApproximationOctree> octrees;
    std::vector<std::vector<scene::Vec3>> points;
    std::vector<scene::Ray> rays;
};

BenchStagedFrames &benchStagedFrames()
{
    static BenchStagedFrames staged = [] {
        BenchStagedFrames frames;
        for (int f = 0; f < kBenchFrames; ++f) {
            const auto codes = benchLidarFrame(kBenchFramePoints, 100 + static_cast<unsigned>(f));
            const annotation_editor::OctreeVector sensor{f * 1.5, 0, 0};
            const auto tree =
                annotation_editor::PointCloudToOctreeConverter::approximatePointCloudWithOctree(
                    8, codes, sensor);
            frames.octrees.emplace_back(
                annotation_editor::OctreePointCloudApproximationNodeFlatMarshaller::unmarshalBytes(
                    annotation_editor::OctreePointCloudApproximationNodeFlatMarshaller::marshal(
                        tree)));
            std::vector<float> decoded(codes.size());
            HalfFloatUtils::fromHalfFloats(codes.data(), decoded.data(), codes.size());
            auto &points = frames.points.emplace_back();
            for (std::size_t i = 0; i + 2 < decoded.size(); i += 3)
                if (std::isfinite(decoded[i]) && std::isfinite(decoded[i + 1]) &&
                    std::isfinite(decoded[i + 2]))
                    points.emplace_back(decoded[i] + static_cast<float>(sensor[0]), decoded[i + 1],
                                        decoded[i + 2]);
        }
        // Camera rays from above the scene toward points around the sensors.
        std::mt19937 random(5);
        std::uniform_real_distribution<float> target(-40.0f, 40.0f);
        for (int r = 0; r < 64; ++r) {
            const scene::Vec3 origin(-30, -30, 25);
            const scene::Vec3 to(target(random), target(random), -1.8f);
            frames.rays.push_back(scene::Ray{origin, (to - origin).normalized()});
        }
        // Fill the lazily made fallback boxes before timing.
        for (auto &octree : frames.octrees)
            (void)octree.fallbackInteractionBoxes();
        return frames;
    }();
    return staged;
}

void BM_RayQueryOver20Frames(benchmark::State &state)
{
    auto &frames = benchStagedFrames();
    std::size_t ray = 0;
    for (auto _ : state) {
        const scene::Ray &query = frames.rays[ray++ % frames.rays.size()];
        annotation_editor::NearestToRaySelection primary(query);
        for (auto &octree : frames.octrees)
            primary.offer(octree.intersectPrimaryContent(query));
        std::optional<scene::Vec3> hit = primary.best();
        if (!hit) {
            annotation_editor::NearestToRaySelection extended(query);
            for (auto &octree : frames.octrees)
                extended.offer(octree.intersectFallbackInteractionBoxes(query));
            hit = extended.best();
        }
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_RayQueryOver20Frames)->Unit(benchmark::kMicrosecond);

void BM_RayBruteForceOver20Frames(benchmark::State &state)
{
    auto &frames = benchStagedFrames();
    std::size_t ray = 0;
    for (auto _ : state) {
        const scene::Ray &query = frames.rays[ray++ % frames.rays.size()];
        float best = std::numeric_limits<float>::infinity();
        const scene::Vec3 *nearest = nullptr;
        for (const auto &points : frames.points)
            for (const scene::Vec3 &point : points) {
                const float distance = query.distanceSqToPoint(point);
                if (distance < best) {
                    best = distance;
                    nearest = &point;
                }
            }
        benchmark::DoNotOptimize(nearest);
    }
}
BENCHMARK(BM_RayBruteForceOver20Frames)->Unit(benchmark::kMicrosecond);

} // namespace
