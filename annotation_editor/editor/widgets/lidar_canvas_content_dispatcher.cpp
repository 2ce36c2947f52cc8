#include "annotation_editor/editor/widgets/lidar_canvas_content_dispatcher.h"

#include "annotation_editor/editor/widgets/canvas/editor_canvas_content.h"
#include "annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h"
#include "annotation_editor/editor/widgets/lidar_canvas_scene_sink.h"
#include "annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <exception>
#include <stdexcept>

namespace annotation_editor {

namespace {

template <typename Kind> [[nodiscard]] const Kind *lidarCanvasKindOf(const FigurePtr &figure)
{
    return figure ? dynamic_cast<const Kind *>(figure.get()) : nullptr;
}

[[nodiscard]] CuboidRenderInfosPerFrame
lidarCanvasCuboidRenderInfos(const std::vector<std::pair<FigurePtr, bool>> &cuboids)
{
    CuboidRenderInfosPerFrame perFrame;
    for (const auto &[figure, selectable] : cuboids) {
        const auto *kind = lidarCanvasKindOf<LidarCuboidTrackFigureKind>(figure);
        for (const auto &entry : kind->cuboidTrack().frames) {
            PointCloudCuboidRenderInfo info{entry.cuboid, std::nullopt};
            if (selectable)
                info.raycastInfo = CuboidRaycastInfo{entry.frameKey, entry.cuboid.trackingUid()};
            perFrame[entry.frameKey].push_back(std::move(info));
        }
    }
    return perFrame;
}

[[nodiscard]] std::vector<std::pair<QUuid, int>>
lidarCanvasReferenceVersions(const std::vector<LidarToLidarReferenceFigure> &figures)
{
    std::vector<std::pair<QUuid, int>> versions;
    versions.reserve(figures.size());
    for (const auto &figure : figures)
        versions.emplace_back(figure.id, figure.version);
    return versions;
}

} // namespace

void LidarCanvasContentDispatcher::dispatch(
    const EditorCanvasContent &content,
    const std::optional<kestrum::common::LidarFrameKey> &activeFrame)
{
    Buckets buckets;
    for (const auto &figure : content.nonEditableFigures)
        processFigure(buckets, figure, false);
    for (const auto &figure : content.helperFigures)
        processFigure(buckets, figure, false);

    const FigurePtr &edited = content.activeFigure;
    dispatchEditedFigure(buckets, edited, activeFrame);

    for (const auto &figure : content.figures) {
        if (edited && figure && figure->uid() == edited->uid())
            continue;
        processFigure(buckets, figure, true);
    }

    dispatchHandles(content.handles);
    if (buckets.segmentation)
        dispatchSegmentation(buckets.segmentation);
    dispatchBuckets(buckets);
}

void LidarCanvasContentDispatcher::processFigure(Buckets &buckets, const FigurePtr &figure,
                                                 bool isSelectableForEdition) const
{
    if (!figure)
        return;
    if (lidarCanvasKindOf<LidarSegmentationFigureKind>(figure) != nullptr) {
        if (buckets.segmentation)
            throw std::logic_error("Only one segmentation figure is expected");
        buckets.segmentation = figure;
    } else if (lidarCanvasKindOf<LidarCuboidTrackFigureKind>(figure) != nullptr) {
        buckets.cuboids.emplace_back(figure, isSelectableForEdition);
    } else if (figure.as<PointCloudPolylineFigure>()) {
        buckets.polylines.emplace_back(figure, isSelectableForEdition);
    } else if (lidarCanvasKindOf<Polyline3dTrackFigureKind>(figure) != nullptr) {
        buckets.polylines3d.push_back(figure);
    } else if (lidarCanvasKindOf<PolylinePendingEdge3dFigureKind>(figure) != nullptr) {
        if (buckets.pendingEdge)
            throw std::logic_error("Only one polylinePendingEdge3dFigure is expected");
        buckets.pendingEdge = figure;
    } else if (const auto *plane = lidarCanvasKindOf<PointCloudPlaneFigureKind>(figure)) {
        if (plane->planeData().plane)
            buckets.planes.emplace_back(figure, isSelectableForEdition);
    } else if (const auto *calibration =
                   lidarCanvasKindOf<LidarToLidarCalibrationFigureKind>(figure)) {
        buckets.references = calibration->referenceFigures();
    }
    // Lasso polygons, ground reconstruction figures and other kinds have no scene content.
}

void LidarCanvasContentDispatcher::dispatchEditedFigure(
    Buckets &buckets, const FigurePtr &edited,
    const std::optional<kestrum::common::LidarFrameKey> &activeFrame)
{
    const bool isCuboid = lidarCanvasKindOf<LidarCuboidTrackFigureKind>(edited) != nullptr;
    const FigurePtr editedCuboid = isCuboid ? edited : FigurePtr{};
    if (!(editedCuboid == m_lastEditedCuboid)) {
        m_lastEditedCuboid = editedCuboid;
        std::optional<LidarCuboidTrack> track;
        if (editedCuboid)
            track = lidarCanvasKindOf<LidarCuboidTrackFigureKind>(editedCuboid)->cuboidTrack();
        m_sink.replaceCuboidThatIsBeingEdited(track);
    }

    const auto focusedPolyline = edited.as<PointCloudPolylineFigure>();
    const FigurePtr focused = focusedPolyline ? edited : FigurePtr{};
    if (!(focused == m_lastFocusedPolyline)) {
        m_lastFocusedPolyline = focused;
        m_sink.onFocusedPolylineChanged(focusedPolyline);
    }

    const auto *polyline3dKind = lidarCanvasKindOf<Polyline3dTrackFigureKind>(edited);
    if (m_sink.hasPolyline3dManager()) {
        const FigurePtr polyline3d = polyline3dKind != nullptr ? edited : FigurePtr{};
        const std::optional<kestrum::common::LidarFrameKey> frame =
            polyline3d ? activeFrame : std::nullopt;
        if (!(polyline3d == m_lastEditedPolyline3d) || frame != m_lastEditedPolyline3dFrame) {
            m_lastEditedPolyline3d = polyline3d;
            m_lastEditedPolyline3dFrame = frame;
            m_sink.replacePolylineThatIsBeingEdited(
                polyline3dKind != nullptr ? polyline3dKind->polylineTrack() : nullptr, frame);
        }
    }

    if (edited && !isCuboid && !focusedPolyline && polyline3dKind == nullptr)
        processFigure(buckets, edited, false);
}

void LidarCanvasContentDispatcher::dispatchHandles(const std::vector<HandlePtr> &handles)
{
    if (!m_sink.hasHandlesManager())
        return;
    try {
        std::vector<HandlePtr> handles3d;
        for (const auto &handle : handles) {
            if (handle && dynamic_cast<const Handle3d *>(handle.get()) != nullptr)
                handles3d.push_back(handle);
        }
        m_sink.replaceAllHandles(handles3d);
    } catch (const std::exception &error) {
        kestrum::telemetry::debugPrintException(error);
    }
}

void LidarCanvasContentDispatcher::dispatchSegmentation(const FigurePtr &segmentation)
{
    LidarCanvasSegmentationLabels labels;
    for (const auto &entry :
         lidarCanvasKindOf<LidarSegmentationFigureKind>(segmentation)->frameSegmentations()) {
        if (!entry.data)
            continue;
        labels.insert_or_assign(entry.frameKey, *entry.data);
    }
    m_sink.onLabelsChanged(labels);
}

void LidarCanvasContentDispatcher::dispatchBuckets(const Buckets &buckets)
{
    if (buckets.cuboids != m_lastCuboids) {
        m_lastCuboids = buckets.cuboids;
        m_sink.replaceAllCuboids(lidarCanvasCuboidRenderInfos(buckets.cuboids));
    }
    if (buckets.polylines != m_lastPolylines) {
        m_lastPolylines = buckets.polylines;
        std::vector<LidarCanvasPolylineItem> items;
        for (const auto &[figure, selectable] : buckets.polylines)
            items.push_back({figure.as<PointCloudPolylineFigure>(), selectable});
        m_sink.replaceNonSelectedPolylines(items);
    }
    if (!(buckets.pendingEdge == m_lastPendingEdge)) {
        m_lastPendingEdge = buckets.pendingEdge;
        std::optional<PolylinePendingEdge3d> edge;
        if (buckets.pendingEdge)
            edge = lidarCanvasKindOf<PolylinePendingEdge3dFigureKind>(buckets.pendingEdge)
                       ->pendingEdge();
        m_sink.onPendingEdgeOfFocusedPolylineChanged(edge);
    }
    if (buckets.planes != m_lastPlanes) {
        m_lastPlanes = buckets.planes;
        std::vector<std::pair<PointCloudPlaneFigureData, bool>> planes;
        for (const auto &[figure, selectable] : buckets.planes)
            planes.emplace_back(lidarCanvasKindOf<PointCloudPlaneFigureKind>(figure)->planeData(),
                                selectable);
        m_sink.replaceFrameIndependentPlanes(planes);
    }
    const std::vector<LidarToLidarReferenceFigure> references =
        buckets.references.value_or(std::vector<LidarToLidarReferenceFigure>{});
    auto referenceVersions = lidarCanvasReferenceVersions(references);
    if (referenceVersions != m_lastReferenceVersions) {
        m_lastReferenceVersions = std::move(referenceVersions);
        m_sink.replaceReferenceObjects(references);
    }
    if (m_sink.hasPolyline3dManager() && buckets.polylines3d != m_lastPolylines3d) {
        m_lastPolylines3d = buckets.polylines3d;
        std::vector<Polyline3dTrackPtr> tracks;
        for (const auto &figure : buckets.polylines3d)
            tracks.push_back(lidarCanvasKindOf<Polyline3dTrackFigureKind>(figure)->polylineTrack());
        m_sink.replaceAllPolylines(tracks);
    }
}

} // namespace annotation_editor
