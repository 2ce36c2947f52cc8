#include "annotation_editor/tools/common/lidar_points_in_selection_finder.h"

#include "annotation_editor/editor_3d/screen_areas/point_in_screen_area_checker.h"
#include "annotation_editor/editor_3d/screen_areas/polygon_screen_area.h"
#include "annotation_editor/lidar/utils/point_cloud_perf_debug.h"
#include "annotation_editor/tools/common/visible_point_cloud_points_iterator.h"

#include "kestrum_common/lidar/lidar_sequence.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>

namespace annotation_editor {

namespace {

// One frame's hits and the box around them.
struct SelectionFrameHits
{
    kestrum::common::LidarFrameKey key;
    std::vector<int> indices;
    std::array<double, 3> min{};
    std::array<double, 3> max{};
    std::int64_t tested = 0;
};

QString selectionMilliseconds(double microseconds)
{
    return QString::number(microseconds / 1000.0, 'f', 1);
}

} // namespace

kestrum::common::Box3 SelectionResult::emptyBox()
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    return {{infinity, infinity, infinity}, {-infinity, -infinity, -infinity}};
}

LidarPointsInSelectionFinder::LidarPointsInSelectionFinder(
    std::optional<ChunkPointIndicesPerFrame> chunkPointIndicesPerFrame,
    const LidarDataMeshManager *meshManager,
    std::shared_ptr<const kestrum::common::LidarSequence> sequence,
    PointInScreenAreaChecker &pointInScreenAreaChecker,
    std::optional<kestrum::common::Box3> chunkBox, std::shared_ptr<HalfFloatPointsDecoder> decoder)
    : m_chunkPointIndicesPerFrame(std::move(chunkPointIndicesPerFrame)),
      m_checker(pointInScreenAreaChecker),
      m_iterator(std::make_unique<VisiblePointCloudPointsIterator>(
          std::move(sequence), meshManager, std::move(chunkBox), std::move(decoder)))
{}

LidarPointsInSelectionFinder::~LidarPointsInSelectionFinder() = default;

void LidarPointsInSelectionFinder::setLidarSequence(
    std::shared_ptr<const kestrum::common::LidarSequence> sequence)
{
    m_iterator->setLidarSequence(std::move(sequence));
}

SelectionResult LidarPointsInSelectionFinder::findPointsInSelection(
    const std::vector<QPointF> &lassoVertices, bool checkIfPointIsInChunk, bool computeBoundingBox,
    const PointIndicesPerFrame *pointIndices)
{
    // No GPU selection exists: the box is always computed on this path.
    (void)computeBoundingBox;
    SelectionResult result;
    result.boundingBox = SelectionResult::emptyBox();
    if (lassoVertices.empty())
        return result;
    const auto started = std::chrono::steady_clock::now();
    const PolygonScreenArea area(lassoVertices);
    // A fresh series per selection: its camera data is taken once, here, and every frame
    // (possibly on several threads) tests through that copy.
    const auto seriesKey = m_checker.newSeriesKey();
    const std::optional<PointInScreenAreaChecker::Series> series = m_checker.seriesData(seriesKey);
    m_checker.onPointInAreaCheckSeriesFinished(seriesKey);
    if (!series)
        return result;

    VisiblePointsWalkOptions options;
    options.pointIndices = pointIndices;
    options.checkIfPointIsInChunk = checkIfPointIsInChunk;
    constexpr double infinity = std::numeric_limits<double>::infinity();
    auto hits = m_iterator->mapFrames<SelectionFrameHits>(
        false, options, [&](const VisiblePointsFrame &frame) {
            SelectionFrameHits frameHits;
            frameHits.key = frame.key();
            frameHits.min = {infinity, infinity, infinity};
            frameHits.max = {-infinity, -infinity, -infinity};
            scene::Vec3 scratch;
            frame.forEachPoint([&](const LidarPointIterationInfo &point) {
                ++frameHits.tested;
                scratch = scene::Vec3(float(point.x), float(point.y), float(point.z));
                if (!series->isPointInArea(scratch, area))
                    return;
                frameHits.indices.push_back(point.pointIndex);
                frameHits.min = {std::min(frameHits.min[0], point.x),
                                 std::min(frameHits.min[1], point.y),
                                 std::min(frameHits.min[2], point.z)};
                frameHits.max = {std::max(frameHits.max[0], point.x),
                                 std::max(frameHits.max[1], point.y),
                                 std::max(frameHits.max[2], point.z)};
            });
            return frameHits;
        });

    // Slots are in frame order, so the result equals a serial walk's.
    std::int64_t tested = 0;
    std::int64_t selected = 0;
    for (SelectionFrameHits &frameHits : hits) {
        tested += frameHits.tested;
        if (frameHits.indices.empty())
            continue;
        selected += static_cast<std::int64_t>(frameHits.indices.size());
        for (std::size_t axis = 0; axis < 3; ++axis) {
            result.boundingBox.min[axis] =
                std::min(result.boundingBox.min[axis], frameHits.min[axis]);
            result.boundingBox.max[axis] =
                std::max(result.boundingBox.max[axis], frameHits.max[axis]);
        }
        result.pointIndicesByFrame[frameHits.key] = std::move(frameHits.indices);
    }

    PointCloudPerfDebug::log([&] {
        const double totalUs = double(std::chrono::duration_cast<std::chrono::microseconds>(
                                          std::chrono::steady_clock::now() - started)
                                          .count());
        const double convertUs = double(m_iterator->conversionMicroseconds());
        return QStringLiteral("lasso-select(CPU): frames=%1 pointsTested=%2 pointsSelected=%3 "
                              "totalMs=%4 (convertMs=%5, testMs=%6)")
            .arg(result.pointIndicesByFrame.size())
            .arg(tested)
            .arg(selected)
            .arg(selectionMilliseconds(totalUs), selectionMilliseconds(convertUs),
                 selectionMilliseconds(totalUs - convertUs));
    });
    return result;
}

} // namespace annotation_editor
