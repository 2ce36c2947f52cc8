// Replacing every 3D polyline track of a sequence: 200 tracks in 100 frames (20,000 polyline
// objects of 10 points each), five frames staged in a real scene.
//
// The first build makes every object. A later replacement where one track changed rebuilds
// that track's 100 objects and keeps the other 19,900 (tracks compare by value; their
// polylines by list identity), which is what the canvas hands over after an edit.

#include "annotation_editor/editor_3d/visualization/visualization_settings.h"
#include "annotation_editor/lidar/utils/polyline_3d_annotations_mesh_manager.h"
#include "annotation_editor/tests/lidar_polyline_test_support.h"
#include "scene/core/scene_root.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <vector>

namespace {

constexpr int kBenchTrackCount = 200;
constexpr int kBenchFrameCount = 100;
constexpr int kBenchPointsPerPolyline = 10;

std::vector<kestrum::common::LidarFrameKey> benchFrameKeys()
{
    std::vector<kestrum::common::LidarFrameKey> keys;
    for (int i = 0; i < kBenchFrameCount; ++i)
        keys.push_back({QStringLiteral("frame_%1").arg(i), i});
    return keys;
}

annotation_editor::Polyline3dTrackPtr benchTrack(const QUuid &uid, int trackIndex, double shift)
{
    auto track = std::make_shared<annotation_editor::Polyline3dTrack>();
    for (const auto &frameKey : benchFrameKeys()) {
        std::vector<Eigen::Vector3d> positions;
        std::vector<std::int64_t> connections;
        for (int p = 0; p < kBenchPointsPerPolyline; ++p) {
            positions.emplace_back(p + shift, trackIndex * 2.0, 0);
            if (p > 0)
                connections.insert(connections.end(), {p - 1, p});
        }
        track->frames.emplace_back(frameKey,
                                   lidar_polyline_test::makePolyline(positions, connections, uid));
    }
    return track;
}

struct TracksBenchData
{
    std::vector<QUuid> uids;
    std::vector<annotation_editor::Polyline3dTrackPtr> tracks;
};

const TracksBenchData &tracksBenchData()
{
    static const TracksBenchData data = [] {
        TracksBenchData made;
        for (int i = 0; i < kBenchTrackCount; ++i) {
            made.uids.push_back(QUuid::createUuid());
            made.tracks.push_back(benchTrack(made.uids.back(), i, 0));
        }
        return made;
    }();
    return data;
}

std::unique_ptr<annotation_editor::Polyline3dAnnotationsMeshManager>
benchManager(scene::Scene &root)
{
    const auto keys = benchFrameKeys();
    auto manager = std::make_unique<annotation_editor::Polyline3dAnnotationsMeshManager>(
        kestrum::common::AnnotationColorMode::object, keys,
        annotation_editor::PolylineInteractionSubjectsSink{},
        std::vector<kestrum::common::LidarFrameKey>(keys.begin(), keys.begin() + 5),
        annotation_editor::PointCloudPolylineRenderingSettingsCubitState{});
    for (const auto &object :
         manager->joinScene(annotation_editor::SceneInteractionsProvider::forScene(root), {}))
        root.add(object);
    return manager;
}

void BM_ReplaceAllPolylinesFirstBuild(benchmark::State &state)
{
    const auto &data = tracksBenchData();
    for (auto _ : state) {
        state.PauseTiming();
        auto root = std::make_unique<scene::Scene>();
        auto manager = benchManager(*root);
        state.ResumeTiming();
        manager->replaceAllPolylines(data.tracks);
        state.PauseTiming();
        manager.reset();
        root.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = kBenchTrackCount * kBenchFrameCount;
}
BENCHMARK(BM_ReplaceAllPolylinesFirstBuild)->Unit(benchmark::kMillisecond);

void BM_ReplaceAllPolylinesOneTrackChanged(benchmark::State &state)
{
    const auto &data = tracksBenchData();
    scene::Scene root;
    auto manager = benchManager(root);
    manager->replaceAllPolylines(data.tracks);
    const std::vector<annotation_editor::Polyline3dTrackPtr> changedVariants = {
        benchTrack(data.uids[7], 7, 0.5), benchTrack(data.uids[7], 7, 0)};
    std::size_t turn = 0;
    for (auto _ : state) {
        auto tracks = data.tracks;
        tracks[7] = changedVariants[turn++ % 2];
        manager->replaceAllPolylines(std::move(tracks));
    }
    const auto kept = manager->staticObjects().at({QStringLiteral("frame_0"), 0}).front();
    manager->replaceAllPolylines(data.tracks);
    state.counters["first_object_kept"] =
        manager->staticObjects().at({QStringLiteral("frame_0"), 0}).front() == kept ? 1 : 0;
}
BENCHMARK(BM_ReplaceAllPolylinesOneTrackChanged)->Unit(benchmark::kMillisecond);

} // namespace
