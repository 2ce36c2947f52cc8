#include "halvane/datasets/sequences/view/popups/annotation_projection_figures.h"

#include <annotation_editor/common/figure_attributes.h>
#include <annotation_editor/editor/editor_cubit_state.h>
#include <annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h>
#include <annotation_editor/tools/box/box_figures.h>
#include <annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h>
#include <annotation_editor/tools/polygon/polygon_figure.h>
#include <kestrum_common/cuboid/point_cloud_cuboid.h>
#include <kestrum_common/lidar/lidar_data.h>
#include <kestrum_common/lidar/lidar_frame_key.h>
#include <kestrum_common/polygon/polyline2d.h>
#include <kestrum_common/polyline/point_cloud_polyline.h>

namespace halvane::sequences {

using annotation_editor::FigurePtr;
using annotation_editor::PolygonFigure;

namespace {

constexpr double kProjectedOutlineStrokePixels = 2;

const kestrum::common::Polyline2d *activeFigurePolygon(const FigurePtr &figure)
{
    if (const auto box = figure.as<annotation_editor::PolygonBasedBoxFigure>())
        return &box->polygonFigure().polygon();
    if (const auto polygon = figure.as<PolygonFigure>())
        return &polygon->polygon();
    return nullptr;
}

} // namespace

FigurePtr projectedOutlineFigure(const kestrum::common::Polyline2d &outline, const QString &uid,
                                 std::optional<QColor> colour, std::optional<QUuid> trackingUid)
{
    const annotation_editor::DefaultFigureAttributesFactory factory;
    auto attributes = *factory.defaultFigureAttributes<annotation_editor::PolygonFigureAttributes>(
        QStringLiteral("PolygonFigure"));
    attributes.stroke = attributes.stroke.copyWith(
        colour, annotation_editor::ScreenSize{kProjectedOutlineStrokePixels});
    attributes.forceHideEdgeDirection = true;
    attributes.ignoresNonSelectedStateCorrections = true;
    auto polygon =
        trackingUid ? outline.copyWith(std::nullopt, std::nullopt, trackingUid) : outline;
    return FigurePtr(std::make_shared<PolygonFigure>(uid, std::move(polygon), attributes));
}

std::optional<QString> activeFigureUid(const annotation_editor::EditorCubitState &state)
{
    if (!state.activeFigureToolState || !state.activeFigureToolState->figure)
        return std::nullopt;
    return state.activeFigureToolState->figure->uid();
}

std::optional<QUuid> activeFigureTrackingUid(const annotation_editor::EditorCubitState &state)
{
    if (!state.activeFigureToolState || !state.activeFigureToolState->figure)
        return std::nullopt;
    const auto *polygon = activeFigurePolygon(state.activeFigureToolState->figure);
    return polygon ? polygon->trackingUid() : std::nullopt;
}

std::optional<kestrum::common::Polyline2d>
projectTracked3dFigure(const QUuid &trackingUid, const Tracked3dFigureSources &sources,
                       const kestrum::common::LidarFrameKey &frame,
                       const CameraCalibrationState &calibration, ProjectionImageSize size,
                       const kestrum::common::LidarCameraImage &image)
{
    for (const auto &polyline : sources.knownPolylines) {
        if (polyline && polyline->polyline().trackingUid() == trackingUid)
            return projectPolylineToCamera(calibration, size, image, polyline->polyline());
    }
    for (const FigurePtr &figure : sources.editorFigures) {
        if (const auto track = figure.as<annotation_editor::LidarCuboidTrackFigureKind>()) {
            if (track->cuboidTrack().trackingUid() != trackingUid)
                continue;
            const auto *entry = track->cuboidTrack().entryAt(frame);
            if (!entry)
                return std::nullopt;
            return projectCuboidToCamera(calibration, size, image, entry->cuboid,
                                         sources.compressionStrength);
        }
        if (const auto polyline = figure.as<annotation_editor::PointCloudPolylineFigure>()) {
            if (polyline->polyline().trackingUid() == trackingUid)
                return projectPolylineToCamera(calibration, size, image, polyline->polyline());
        }
    }
    return std::nullopt;
}

} // namespace halvane::sequences
