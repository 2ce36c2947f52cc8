#include "halvane/datasets/sequences/view/saving/lidar_calibration_cubit_submitter.h"

#include "halvane/datasets/sequences/cubit/lidar_calibration_submission_cubit.h"

#include "annotation_editor/editor/view/lidar_figure_modifications.h"
#include "annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h"
#include "annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h"
#include "kestrum_api/models/dataset_object_edition.h"

#include <QUuid>

#include <Eigen/Geometry>
#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <set>

namespace halvane::sequences {

namespace {

std::vector<annotation_editor::FigurePtr>
calibrationPolylineFigures(const LidarCalibrationReferencePolylines::Polylines &polylines)
{
    std::vector<annotation_editor::FigurePtr> figures;
    figures.reserve(polylines.size());
    for (const auto &polyline : polylines) {
        if (polyline)
            figures.emplace_back(polyline);
    }
    return figures;
}

kestrum::api::Json calibrationPlaneJson(const QString &uid,
                                        const annotation_editor::Plane3dData &plane)
{
    const Eigen::Quaterniond &rotation = plane.rotation;
    return kestrum::api::Json{{"cross_frames_uid", uid.toStdString()},
                              {"type", "3d_plane"},
                              {"figure_data",
                               {{"qx", rotation.x()},
                                {"qy", rotation.y()},
                                {"qz", rotation.z()},
                                {"qw", rotation.w()},
                                {"px", plane.centroid.x()},
                                {"py", plane.centroid.y()},
                                {"pz", plane.centroid.z()}}}};
}

} // namespace

LidarCalibrationEdit
lidarCalibrationEditOf(const annotation_editor::LidarToLidarCalibrationFigureKind &figure)
{
    LidarCalibrationEdit calibration;
    calibration.parametersByFrame = figure.calibrationByFrame();
    for (const auto &reference : figure.referenceFigures()) {
        LidarCalibrationReferenceFigure copy;
        copy.uid = reference.id.toString(QUuid::WithoutBraces);
        reference.planesByFrame.forEach(
            [&copy](int frameIndex,
                    const std::optional<annotation_editor::PointCloudPlaneFigureData> &data) {
                if (data && data->plane)
                    copy.planesByFrame.emplace(frameIndex, *data->plane);
            });
        calibration.referenceFigures.push_back(std::move(copy));
    }
    return calibration;
}

std::vector<LidarCalibrationEdit>
lidarCalibrationEditsOf(const std::vector<annotation_editor::FigurePtr> &figures)
{
    std::vector<LidarCalibrationEdit> calibrations;
    for (const auto &figure : figures) {
        if (const auto *calibration =
                dynamic_cast<const annotation_editor::LidarToLidarCalibrationFigureKind *>(
                    figure.get()))
            calibrations.push_back(lidarCalibrationEditOf(*calibration));
    }
    return calibrations;
}

std::vector<kestrum::api::Json> lidarCalibrationEntriesJson(const LidarCalibrationEdit &calibration)
{
    std::vector<kestrum::api::Json> entries;
    for (const auto &[frameIndex, parameters] : calibration.parametersByFrame) {
        auto references = kestrum::api::Json::array();
        for (const auto &reference : calibration.referenceFigures) {
            const auto plane = reference.planesByFrame.find(frameIndex);
            if (plane != reference.planesByFrame.end())
                references.push_back(calibrationPlaneJson(reference.uid, plane->second));
        }
        const Eigen::Quaterniond &rotation = parameters.rotation;
        entries.push_back(kestrum::api::Json{{"frame_index", frameIndex},
                                             {"dx", parameters.positionDelta.x()},
                                             {"dy", parameters.positionDelta.y()},
                                             {"dz", parameters.positionDelta.z()},
                                             {"qx", rotation.x()},
                                             {"qy", rotation.y()},
                                             {"qz", rotation.z()},
                                             {"qw", rotation.w()},
                                             {"reference_figures", std::move(references)}});
    }
    return entries;
}

LidarCalibrationCubitSubmitter::LidarCalibrationCubitSubmitter(
    LidarCalibrationSubmissionCubit &cubit,
    std::function<LidarCalibrationReferencePolylines()> referencePolylines)
    : m_cubit(&cubit), m_referencePolylines(std::move(referencePolylines))
{}

bool LidarCalibrationCubitSubmitter::inProgress() const
{
    if (!m_cubit)
        return false;
    const auto &state = m_cubit->state();
    return state.lidarCalibrationSubmission.inProgress ||
           state.polylineCalibrationSubmission.inProgress;
}

void LidarCalibrationCubitSubmitter::submit(const std::set<std::int64_t> &changedFrameIndices,
                                            const LidarCalibrationEdit &edited)
{
    if (!m_cubit || m_cubit->isClosed())
        return;
    const auto polylines =
        m_referencePolylines ? m_referencePolylines() : LidarCalibrationReferencePolylines{};
    // The edits go from the polylines the editing started with to the moved ones.
    auto editions = [initial = calibrationPolylineFigures(polylines.initial),
                     current = calibrationPolylineFigures(polylines.current)] {
        return annotation_editor::getFigureModifications(
            current, initial, annotation_editor::NoPolyline3dClassificationDiff{});
    };
    auto task = m_cubit->submit(changedFrameIndices, lidarCalibrationEntriesJson(edited),
                                std::move(editions));
    Q_UNUSED(task);
}

} // namespace halvane::sequences
