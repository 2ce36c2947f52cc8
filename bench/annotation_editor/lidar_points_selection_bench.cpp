// The searches over the loaded lidar points, each beside a bare loop over the same data:
// - a lasso confirmation over 1 to 10 frames of 200 k points (visible points, fixed camera)
//   beside a loop that only decodes the half floats and sums them;
// - the closest-point searches (one ray over the visible points, 16 rays over all points) over
//   10 frames of 200 k points beside a point-to-ray loop over the decoded floats.
// BENCH_ONE_THREAD=1 limits the walk to one worker.

#include "bench_fixed_camera.h"

#include "annotation_editor/editor_3d/screen_areas/point_in_screen_area_checker.h"
#include "annotation_editor/editor_3d/visibility/frame_points_layer.h"
#include "annotation_editor/editor_3d/visibility/visible_points_controller.h"
#include "annotation_editor/lidar/utils/lidar_data_mesh_manager.h"
#include "annotation_editor/tools/common/lidar_points_in_selection_finder.h"
#include "annotation_editor/tools/common/visible_point_cloud_points_iterator.h"
#include "annotation_editor/utils/closest_point_finder_cpu.h"
#include "kestrum_binary/half_float_utils.h"
#include "kestrum_binary/typed_array.h"
#include "kestrum_common/lidar/lidar_sequence.h"
#include "scene/math/ray.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kSelectionBenchPointsPerFrame = 200'000;
constexpr int kSelectionBenchMaxFrames = 10;

// The first `frameCount` frames of a street-like cloud (±60 m around each sensor, ground and
// a few metres above), shown through a point-cloud manager.
struct SelectionBenchScene
{
    explicit SelectionBenchScene(int frameCount)
    {
        std::mt19937 random(5);
        std::uniform_real_distribution<float> xy(-60, 60);
        std::uniform_real_distribution<float> z(-2, 4);
        std::vector<kestrum::common::LidarFrame> frames;
        for (int index = 0; index < frameCount; ++index) {
            kestrum::common::LidarFrame frame;
            frame.index = index;
            frame.frameKey = {QStringLiteral("f%1").arg(index), index};
            frame.data.points = kestrum::binary::TypedArray::create(
                kestrum::binary::KestrumBinaryType::float16LikeArray,
                qint64(kSelectionBenchPointsPerFrame) * 3);
            std::vector<float> values(std::size_t(kSelectionBenchPointsPerFrame) * 3);
            for (std::size_t i = 0; i < values.size(); i += 3) {
                values[i] = xy(random);
                values[i + 1] = xy(random);
                values[i + 2] = z(random);
            }
            auto halves = frame.data.points->as<std::uint16_t>();
            kestrum::binary::HalfFloatUtils::toHalfFloats(values.data(), halves.data(),
                                                          values.size());
            const Eigen::Vector3d sensor(index * 1.5, 0, 0);
            frame.data.sensor = kestrum::common::LidarSensor(
                sensor, sensor, Eigen::Quaterniond::Identity(), Eigen::Quaterniond::Identity());
            layers.push_back(std::make_shared<annotation_editor::FramePointsLayer>(frame));
            frames.push_back(std::move(frame));
        }
        sequence = std::make_shared<const kestrum::common::LidarSequence>(frames);
        controller.showLayersAndNotify(layers, true);
        annotation_editor::DistanceFromEgoRulerCubitState ruler;
        ruler.showPointsOutside = false;
        manager = std::make_unique<annotation_editor::LidarDataMeshManager>(
            ruler, kestrum::common::IndicesInclusiveRange{0, frameCount - 1}, controller,
            sequence->frames().front().frameKey);
        (void)manager->createInitialScene({});
    }

    std::shared_ptr<const kestrum::common::LidarSequence> sequence;
    annotation_editor::VisiblePointsController controller;
    std::vector<annotation_editor::FramePointsLayerPtr> layers;
    std::unique_ptr<annotation_editor::LidarDataMeshManager> manager;
};

SelectionBenchScene &selectionBenchScene(int frameCount)
{
    static std::map<int, std::unique_ptr<SelectionBenchScene>> scenes;
    auto &scene = scenes[frameCount];
    if (!scene)
        scene = std::make_unique<SelectionBenchScene>(frameCount);
    return *scene;
}

// A lasso of 64 vertices over the middle of the view.
std::vector<QPointF> selectionBenchLasso()
{
    std::vector<QPointF> vertices;
    for (int i = 0; i < 64; ++i) {
        const double angle = 2 * 3.14159265358979 * i / 64;
        vertices.emplace_back(800 + 450 * std::cos(angle), 500 + 300 * std::sin(angle));
    }
    return vertices;
}

void lassoConfirmation(benchmark::State &state)
{
    const int frameCount = int(state.range(0));
    auto &scene = selectionBenchScene(frameCount);
    annotation_editor::bench::FixedBenchCamera cameras(80);
    annotation_editor::PointInScreenAreaChecker checker;
    checker.setCamerasProvider(&cameras);
    annotation_editor::LidarPointsInSelectionFinder finder(std::nullopt, scene.manager.get(),
                                                           scene.sequence, checker);
    const auto lasso = selectionBenchLasso();
    std::size_t selected = 0;
    for (auto _ : state) {
        const auto result = finder.findPointsInSelection(lasso, true);
        selected = 0;
        for (const auto &[key, indices] : result.pointIndicesByFrame)
            selected += indices.size();
        benchmark::DoNotOptimize(selected);
    }
    state.counters["selected"] = double(selected);
    state.SetItemsProcessed(state.iterations() * frameCount * kSelectionBenchPointsPerFrame);
}
BENCHMARK(lassoConfirmation)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

// Baseline: decode each frame's half floats through the table into one reused buffer and sum
// them, on one thread.
void lassoBaselineDecodeAndSum(benchmark::State &state)
{
    const int frameCount = int(state.range(0));
    auto &scene = selectionBenchScene(frameCount);
    std::vector<float> decoded(std::size_t(kSelectionBenchPointsPerFrame) * 3);
    for (auto _ : state) {
        double sum = 0;
        for (const auto &frame : scene.sequence->frames()) {
            const auto halves = frame.data.points->as<std::uint16_t>();
            kestrum::binary::HalfFloatUtils::fromHalfFloats(halves.data(), decoded.data(),
                                                            halves.size());
            for (std::size_t i = 0; i < halves.size(); ++i)
                sum += decoded[i];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * frameCount * kSelectionBenchPointsPerFrame);
}
BENCHMARK(lassoBaselineDecodeAndSum)
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond);

std::vector<scene::Ray> closestPointBenchRays(int count)
{
    std::vector<scene::Ray> rays;
    for (int i = 0; i < count; ++i)
        rays.push_back({{float(i * 4 - 30), float((i % 4) * 5 - 7), 100}, {0, 0, -1}});
    return rays;
}

void closestPointOneRay(benchmark::State &state)
{
    auto &scene = selectionBenchScene(kSelectionBenchMaxFrames);
    annotation_editor::ClosestPointFinderCpu finder(
        std::make_shared<annotation_editor::VisiblePointCloudPointsIterator>(scene.sequence,
                                                                             scene.manager.get()));
    const auto ray = closestPointBenchRays(1).front();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            finder.closestPointWithMinZValue(std::nullopt, state.range(0) != 0, ray, true, 1));
    state.SetItemsProcessed(state.iterations() * kSelectionBenchMaxFrames *
                            kSelectionBenchPointsPerFrame);
}
// 0: the visible points (as the surface resolver asks), 1: every point.
BENCHMARK(closestPointOneRay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void closestPointSixteenRays(benchmark::State &state)
{
    auto &scene = selectionBenchScene(kSelectionBenchMaxFrames);
    annotation_editor::ClosestPointFinderCpu finder(
        std::make_shared<annotation_editor::VisiblePointCloudPointsIterator>(scene.sequence,
                                                                             scene.manager.get()));
    const auto rays = closestPointBenchRays(16);
    for (auto _ : state)
        benchmark::DoNotOptimize(finder.getClosestPointsWithMinZValueForRays(std::nullopt, rays));
    state.SetItemsProcessed(state.iterations() * kSelectionBenchMaxFrames *
                            kSelectionBenchPointsPerFrame);
}
BENCHMARK(closestPointSixteenRays)->Unit(benchmark::kMillisecond);

// Baseline: the 2 M points already decoded to world floats in one contiguous array, each
// measured to every ray on one thread, keeping the lowest within reach.
void closestPointBaselineBareRayLoop(benchmark::State &state)
{
    auto &scene = selectionBenchScene(kSelectionBenchMaxFrames);
    std::vector<float> world;
    world.reserve(std::size_t(kSelectionBenchMaxFrames) * kSelectionBenchPointsPerFrame * 3);
    for (const auto &frame : scene.sequence->frames()) {
        const auto halves = frame.data.points->as<std::uint16_t>();
        std::vector<float> decoded(halves.size());
        kestrum::binary::HalfFloatUtils::fromHalfFloats(halves.data(), decoded.data(),
                                                        halves.size());
        const auto &origin = frame.data.sensor.positionWithCalibrationDelta;
        for (std::size_t i = 0; i < decoded.size(); i += 3) {
            world.push_back(float(origin.x() + decoded[i]));
            world.push_back(float(origin.y() + decoded[i + 1]));
            world.push_back(float(origin.z() + decoded[i + 2]));
        }
    }
    const auto rays = closestPointBenchRays(int(state.range(0)));
    std::vector<float> lowest(rays.size());
    for (auto _ : state) {
        std::fill(lowest.begin(), lowest.end(), std::numeric_limits<float>::infinity());
        for (std::size_t i = 0; i < world.size(); i += 3) {
            const scene::Vec3 point(world[i], world[i + 1], world[i + 2]);
            for (std::size_t r = 0; r < rays.size(); ++r) {
                const scene::Vec3 offset = point - rays[r].origin;
                const float t = offset.dot(rays[r].direction);
                const float distance =
                    t < 0 ? offset.squaredNorm() : (offset - rays[r].direction * t).squaredNorm();
                if (distance < 1.0f && point.z() < lowest[r])
                    lowest[r] = point.z();
            }
        }
        benchmark::DoNotOptimize(lowest.data());
    }
    state.SetItemsProcessed(state.iterations() * kSelectionBenchMaxFrames *
                            kSelectionBenchPointsPerFrame);
}
BENCHMARK(closestPointBaselineBareRayLoop)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace
