#include "halvane/datasets/sequences/view/popups/cuboid_mask_outlines.h"

#include "halvane/datasets/sequences/cubit/camera_calibration_cubit.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_state.h"
#include "halvane/datasets/sequences/view/popups/annotation_projection_figures.h"

#include <annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h>
#include <kestrum_common/cuboid/point_cloud_cuboid.h>
#include <kestrum_common/lidar/lidar_data.h>
#include <kestrum_common/lidar/lidar_frame.h>
#include <kestrum_common/polygon/polyline2d.h>
#include <kestrum_telemetry/kestrum_telemetry_logger.h>
#include <kestrum_ui_kit/colors/ui_kit_colors_for_objects.h>

namespace halvane::sequences {

using kestrum::common::LidarCameraImage;

std::vector<LidarCameraImage> getAllCamerasForFrame(const kestrum::common::LidarFrameKey &key,
                                                    const LidarSequenceDataLoaderState &loader)
{
    const auto &frames = loader.lidarSequenceData.frames();
    for (const auto &frame : frames) {
        if (frame.frameKey != key)
            continue;
        return frame.data.allCameraImages ? *frame.data.allCameraImages : frame.data.cameraImages;
    }
    kestrum::telemetry::debugPrintException(
        QStringLiteral("getAllCamerasForFrame: frame not found for key %1 (loaded: %2 frames)")
            .arg(key.key)
            .arg(frames.size()));
    return {};
}

std::vector<annotation_editor::FigurePtr> cuboidOutlineReferenceFigures(
    const std::vector<kestrum::common::pointcloud::PointCloudCuboid> &cuboids,
    const LidarCameraImage &calibratedImage, ProjectionImageSize size,
    const MaskObjectColours &colours)
{
    std::vector<annotation_editor::FigurePtr> figures;
    for (const auto &cuboid : cuboids) {
        const auto outline =
            projectCuboidToCamera(CameraCalibrationState{}, size, calibratedImage, cuboid);
        if (!outline)
            continue;
        const QString label = cuboid.label().value_or(QString());
        const auto known = colours.find(label);
        const QColor colour = known != colours.end()
                                  ? known->second
                                  : kestrum::ui_kit::UIKitColorsForObjects::fromName(label);
        const QUuid trackingUid = cuboid.trackingUid();
        figures.push_back(projectedOutlineFigure(
            *outline, trackingUid.toString(QUuid::WithoutBraces), colour, trackingUid));
    }
    return figures;
}

std::vector<annotation_editor::FigurePtr> polylineOutlineReferenceFigures(
    const std::vector<std::shared_ptr<const annotation_editor::PointCloudPolylineFigure>>
        &polylines,
    const LidarCameraImage &calibratedImage, ProjectionImageSize size)
{
    std::vector<annotation_editor::FigurePtr> figures;
    for (const auto &figure : polylines) {
        if (!figure)
            continue;
        const auto &polyline = figure->polyline();
        const auto outline =
            projectPolylineToCamera(CameraCalibrationState{}, size, calibratedImage, polyline);
        if (!outline)
            continue;
        const auto &object = polyline.object();
        const QColor colour = object ? QColor::fromRgba(object->color)
                                     : kestrum::ui_kit::UIKitColorsForObjects::fromName(QString());
        const QUuid trackingUid = polyline.trackingUid();
        figures.push_back(projectedOutlineFigure(
            *outline, trackingUid.toString(QUuid::WithoutBraces), colour, trackingUid));
    }
    return figures;
}

OutlineBuilder
cuboidOutlineBuilder(std::vector<kestrum::common::pointcloud::PointCloudCuboid> cuboids,
                     LidarCameraImage calibratedImage, MaskObjectColours colours)
{
    return [cuboids = std::move(cuboids), image = std::move(calibratedImage),
            colours = std::move(colours)](ProjectionImageSize size) {
        return cuboidOutlineReferenceFigures(cuboids, image, size, colours);
    };
}

OutlineBuilder polylineOutlineBuilder(
    std::vector<std::shared_ptr<const annotation_editor::PointCloudPolylineFigure>> polylines,
    LidarCameraImage calibratedImage)
{
    if (polylines.empty())
        return {};
    return [polylines = std::move(polylines),
            image = std::move(calibratedImage)](ProjectionImageSize size) {
        return polylineOutlineReferenceFigures(polylines, image, size);
    };
}

} // namespace halvane::sequences
