// The editor helpers on the sizes they meet while editing: hit tests per pointer event, the
// brush stroke path, a ground ray, filling blank classification answers over a long
// sequence, and the lidar fallback of the plane under a cuboid.
//
// Peers: the hit test beside inflating every polygon's side bands per event (what the cached
// bands avoid); the stroke path beside one rectangle per disc row per stroke point.

#include "annotation_editor/editor/figure_classification_forest_utils.h"
#include "annotation_editor/utils/closest_point_finder.h"
#include "annotation_editor/utils/hit_test_utils.h"
#include "annotation_editor/utils/pixel_path_builder.h"
#include "annotation_editor/utils/surface_resolver.h"

#include "kestrum_common/cuboid/point_cloud_cuboid.h"
#include "kestrum_common/ground/ground_surface.h"
#include "kestrum_common/polygon/polyline2d.h"
#include "kestrum_common/utils/polygon_contour_inflater.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtConcurrent>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace {

using kestrum::common::GroundSurface;
using kestrum::common::Point2d;
using kestrum::common::Polyline2d;

// 1,000 closed polygons of 50 vertices (circles of radius 20) on a 40 x 25 grid of 50 px.
std::vector<Polyline2d> benchPolygons()
{
    std::vector<Polyline2d> polygons;
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 40; ++col) {
            std::vector<Point2d> points;
            for (int i = 0; i < 50; ++i) {
                const double angle = 2 * std::numbers::pi * i / 50;
                points.push_back(
                    {col * 50 + 25 + 20 * std::cos(angle), row * 50 + 25 + 20 * std::sin(angle)});
            }
            polygons.push_back(Polyline2d::fromVerticesPositionsList(true, points));
        }
    }
    return polygons;
}

std::vector<QPointF> benchPointerPositions()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(0, 2000), y(0, 1250);
    std::vector<QPointF> positions;
    for (int i = 0; i < 256; ++i)
        positions.emplace_back(x(random), y(random));
    return positions;
}

// One pointer event: which polygons does it hit.
void BM_HitTestPolygonsPerPointerEvent(benchmark::State &state)
{
    const auto polygons = benchPolygons();
    const auto positions = benchPointerPositions();
    std::size_t next = 0;
    for (auto _ : state) {
        const QPointF position = positions[next++ % positions.size()];
        int hits = 0;
        for (const Polyline2d &polygon : polygons)
            hits += annotation_editor::hit_test_utils::hitTestPolygon(position, polygon) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_HitTestPolygonsPerPointerEvent)->Unit(benchmark::kMicrosecond);

void BM_HitTestPeerInflatingPerPointerEvent(benchmark::State &state)
{
    const auto polygons = benchPolygons();
    const auto positions = benchPointerPositions();
    std::size_t next = 0;
    for (auto _ : state) {
        const QPointF position = positions[next++ % positions.size()];
        int hits = 0;
        for (const Polyline2d &polygon : polygons) {
            for (const QPainterPath &band :
                 kestrum::common::polygon_contour_inflater::inflatePolygonContour(polygon, 32.0))
                hits += band.contains(position) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_HitTestPeerInflatingPerPointerEvent)->Unit(benchmark::kMillisecond);

// A 2,000-point stroke, about a pixel between points, along a gentle curve.
std::vector<QPointF> benchStroke()
{
    std::vector<QPointF> points;
    for (int i = 0; i < 2000; ++i)
        points.emplace_back(500 + i * 0.9, 500 + 200 * std::sin(i / 300.0));
    return points;
}

void BM_PixelStrokePathRadius159(benchmark::State &state)
{
    const auto points = benchStroke();
    for (auto _ : state) {
        auto path = annotation_editor::pixel_path_builder::buildStrokePath(points, 159);
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_PixelStrokePathRadius159)->Unit(benchmark::kMillisecond);

void BM_PixelStrokePeerOneRectPerDiscRow(benchmark::State &state)
{
    const auto points = benchStroke();
    const auto &spans = annotation_editor::pixel_path_builder::circleRowSpans(159);
    for (auto _ : state) {
        QPainterPath path;
        for (const QPointF &point : points) {
            const int cx = int(std::round(point.x()));
            const int cy = int(std::round(point.y()));
            for (const auto &span : spans)
                path.addRect(cx + span.firstOffset, cy + span.rowOffset,
                             span.lastOffset - span.firstOffset + 1, 1);
        }
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_PixelStrokePeerOneRectPerDiscRow)->Unit(benchmark::kMillisecond);

// A slanted ray across a 1000 x 1000 grid of gently rolling ground, hitting near the far side.
void BM_HeightfieldRay1000x1000(benchmark::State &state)
{
    auto heights = std::make_shared<GroundSurface::Heights>();
    heights->reserve(1000 * 1000);
    for (int r = 0; r < 1000; ++r) {
        for (int c = 0; c < 1000; ++c)
            heights->push_back(float(0.2 * std::sin(c / 50.0) + 0.2 * std::cos(r / 70.0)));
    }
    const GroundSurface ground(1000, 1000, 0.0, 0.0, 0.2, std::move(heights));
    const scene::Ray ray{{1, 1, 20}, scene::Vec3(195, 195, -20).normalized()};
    for (auto _ : state) {
        auto hit = annotation_editor::raycastGroundHeightfield(ray, ground);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_HeightfieldRay1000x1000)->Unit(benchmark::kMicrosecond);

// A track of 2,000 frames: a sequence answer, and a frame answer (with a nested frame answer)
// at every 10th frame.
void BM_FillBlankValues2000Frames(benchmark::State &state)
{
    using namespace annotation_editor;
    const auto label = [](int n) {
        return FigureClassificationLabel{QUuid::createUuid(), QStringLiteral("label %1").arg(n)};
    };
    auto lane = std::make_shared<FigureClassificationStationConfig>();
    lane->classification = {QUuid::createUuid(), QStringLiteral("Lane"), {label(1), label(2)}};
    lane->scope = AnnotationScope::frame;
    auto kind = std::make_shared<FigureClassificationStationConfig>();
    kind->classification = {QUuid::createUuid(), QStringLiteral("Kind"), {label(3), label(4)}};
    kind->scope = AnnotationScope::frame;
    kind->children = {lane};
    auto colour = std::make_shared<FigureClassificationStationConfig>();
    colour->classification = {QUuid::createUuid(), QStringLiteral("Colour"), {label(5)}};

    std::vector<kestrum::common::LidarFrameKey> frames;
    FigureClassificationForest forest{{colour->classification.labels[0], colour, {}, {}}};
    for (int i = 0; i < 2000; ++i) {
        const QString key = QStringLiteral("frame-%1").arg(i);
        frames.push_back({key, i});
        if (i % 10 == 0)
            forest.push_back({kind->classification.labels[i % 20 == 0 ? 0 : 1],
                              kind,
                              {{lane->classification.labels[0], lane, {}, key}},
                              key});
    }
    for (auto _ : state) {
        auto filled = figure_classification_forest_utils::fillBlankValues(forest, frames);
        benchmark::DoNotOptimize(filled);
    }
}
BENCHMARK(BM_FillBlankValues2000Frames)->Unit(benchmark::kMillisecond);

// Scans a point array off the UI thread, as the lidar point finder does.
class BenchPointArrayFinder final : public annotation_editor::ClosestPointFinder
{
public:
    explicit BenchPointArrayFinder(std::shared_ptr<const std::vector<scene::Vec3>> points)
        : m_points(std::move(points))
    {}

    QFuture<std::optional<scene::Vec3>>
    getClosestPointWithMinZValue(const std::optional<kestrum::common::LidarFrameKey> &, bool,
                                 const scene::Ray &ray, bool, float maxDistance) override
    {
        return QtConcurrent::run([points = m_points, ray, maxDistance] {
            std::optional<scene::Vec3> lowest;
            const float limit = maxDistance * maxDistance;
            for (const scene::Vec3 &point : *points) {
                if (ray.distanceSqToPoint(point) < limit && (!lowest || point.z() < lowest->z()))
                    lowest = point;
            }
            return lowest;
        });
    }

private:
    std::shared_ptr<const std::vector<scene::Vec3>> m_points;
};

void BM_PlaneUnderCuboidLidarFallback2MPoints(benchmark::State &state)
{
    auto points = std::make_shared<std::vector<scene::Vec3>>();
    std::mt19937 random(3);
    std::uniform_real_distribution<float> xy(-50, 50), z(-0.1f, 0.1f);
    points->reserve(2'000'000);
    for (int i = 0; i < 2'000'000; ++i)
        points->emplace_back(xy(random), xy(random), z(random));
    const annotation_editor::SurfaceResolver resolver(
        std::make_shared<BenchPointArrayFinder>(points));
    kestrum::common::pointcloud::PointCloudCuboid::Fields fields;
    fields.dx = 4.5;
    fields.dy = 2.0;
    fields.dz = 1.6;
    const kestrum::common::pointcloud::PointCloudCuboid cuboid(fields);
    for (auto _ : state) {
        bool done = false;
        std::optional<scene::Plane> plane;
        auto run = [&]() -> QCoro::Task<void> {
            plane = co_await resolver.getPlaneUnderCuboid(cuboid);
            done = true;
        };
        auto task = run();
        // The UI thread only waits for the four lookups here; it stays free for events.
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        benchmark::DoNotOptimize(plane);
    }
}
BENCHMARK(BM_PlaneUnderCuboidLidarFallback2MPoints)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
