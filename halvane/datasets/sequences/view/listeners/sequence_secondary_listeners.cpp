#include "halvane/datasets/sequences/view/listeners/sequence_secondary_listeners.h"

#include "halvane/common/errors/error_sanitizer.h"
#include "halvane/datasets/sequences/cubit/lidar_calibration_submission_cubit.h"

#include "halvane/datasets/sequences/view/config/sequence_viewer_configuration.h"
#include "halvane/datasets/sequences/view/listeners/sequence_listener_table.h"

#include <annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h>
#include <annotation_editor/editor_3d/points_chunk/points_chunk_box_3d_content_manager.h>
#include <annotation_editor/editor_3d/visualization/visualization_mode.h>
#include <annotation_editor/lidar/utils/cuboid_annotations_mesh_manager.h>
#include <annotation_editor/lidar/utils/lidar_data_mesh_manager.h>
#include <annotation_editor/lidar/utils/polyline_3d_annotations_mesh_manager.h>
#include <annotation_editor/lidar/utils/polyline_annotations_3d_objects_manager.h>
#include <kestrum_api/models/user.h>

#include <algorithm>
#include <cmath>

namespace halvane::sequences {

namespace {

using annotation_editor::Viewer3dControllerCubitState;
using kestrum::common::FrameSelectionAndVisibilityControllerState;

// A NaN scale never equals anything, itself included.
bool samePointScale(double a, double b)
{
    return !std::isnan(a) && !std::isnan(b) && a == b;
}

// Tells the host whether points outside the chunk show, then limits the point cloud to the
// chunk's points (hiding the box) or shows the whole map with the box's edges.
void applySecondaryChunkMode(const ChunkPointsVisualizationState &state,
                             const SequenceViewerCallbacks &host,
                             const SequenceSceneTargetsSource &targets)
{
    using annotation_editor::PointsChunkBoxVisualizationMode;
    const bool chunk = state.mode == ChunkPointsVisualizationMode::chunk;
    if (host.onShowPointsOutsideChunkChanged)
        host.onShowPointsOutsideChunkChanged(!chunk);
    const auto scene = targets ? targets() : SequenceSceneTargets{};
    if (chunk) {
        annotation_editor::ShowPointsInChunkConfig config;
        bool any = false;
        for (const auto &[key, indices] : state.chunkPointIndicesPerFrame) {
            any = any || !indices.empty();
            config.chunkPointIndicesPerFrame[key] =
                std::vector<std::int64_t>(indices.begin(), indices.end());
        }
        if (!any)
            return;
        if (scene.points)
            scene.points->setShowPointsInChunkConfig(config);
        if (scene.chunkBox)
            scene.chunkBox->changeVisualizationMode(PointsChunkBoxVisualizationMode::hidden);
        return;
    }
    if (scene.points)
        scene.points->setShowPointsInChunkConfig(std::nullopt);
    if (scene.chunkBox)
        scene.chunkBox->changeVisualizationMode(PointsChunkBoxVisualizationMode::edgesOnly);
}

// The calibration saves: an error of either stage is shown; a saved calibration becomes the
// reference of the next save and is announced.
void installSecondaryCalibrationRows(SequenceListenerTable &table,
                                     kestrum::core::Cubit<LidarCalibrationSubmissionState> &holder,
                                     const SequenceSecondaryListenerActions &actions)
{
    const auto showError = actions.showError;
    table.listen(holder, whenChanged([](const LidarCalibrationSubmissionState &s) {
                     return s.lidarCalibrationSubmission;
                 }),
                 [showError, showSuccess = actions.showSuccess, saved = actions.onCalibrationSaved](
                     const LidarCalibrationSubmissionState &state) {
                     const auto &resource = state.lidarCalibrationSubmission;
                     if (!resource.hasData()) {
                         if (resource.hasError() && showError)
                             showError(QStringLiteral("Error saving calibration"),
                                       ErrorSanitizer::forSaving(resource.error));
                         return;
                     }
                     if (saved)
                         saved();
                     if (showSuccess)
                         showSuccess(QStringLiteral("Success"),
                                     QStringLiteral("Lidar calibration submitted successfully"));
                 });
    table.listen(holder, whenChanged([](const LidarCalibrationSubmissionState &s) {
                     return s.polylineCalibrationSubmission;
                 }),
                 [showError](const LidarCalibrationSubmissionState &state) {
                     const auto &resource = state.polylineCalibrationSubmission;
                     if (resource.hasError() && showError)
                         showError(QStringLiteral("Error saving polylines"),
                                   ErrorSanitizer::forSaving(resource.error));
                 });
}

} // namespace

SequenceSecondaryListeners::SequenceSecondaryListeners(kestrum::core::Clock &clock)
    : m_pointScaleDebouncer(clock, kReportDebounce), m_cameraStateDebouncer(clock, kReportDebounce),
      m_hiddenFramesDebouncer(clock, kReportDebounce)
{}

void SequenceSecondaryListeners::install(SequenceListenerTable &table,
                                         const SequenceSecondaryListenerSources &sources,
                                         const SequenceViewerCallbacks &callbacks,
                                         const SequenceSecondaryListenerActions &actions)
{
    const SequenceViewerCallbacks *host = &callbacks;
    table.listen(
        sources.viewer3d,
        [](const Viewer3dControllerCubitState &previous, const Viewer3dControllerCubitState &next) {
            return !annotation_editor::sameVisualizationMode(
                previous.visualizationSettings.visualizationMode,
                next.visualizationSettings.visualizationMode);
        },
        [host](const Viewer3dControllerCubitState &state) {
            if (host->onVisualizationModeChanged && state.visualizationSettings.visualizationMode)
                host->onVisualizationModeChanged(*state.visualizationSettings.visualizationMode);
        });
    table.listen(sources.frameSelection, SequenceListenEveryState{},
                 [host](const FrameSelectionAndVisibilityControllerState &state) {
                     if (host->onFrameChanged)
                         host->onFrameChanged(sequenceSelectedFrameIndex(state));
                 });
    table.listen(
        sources.viewer3d,
        [](const Viewer3dControllerCubitState &previous, const Viewer3dControllerCubitState &next) {
            return !samePointScale(previous.lidarPointScale, next.lidarPointScale);
        },
        [this, host](const Viewer3dControllerCubitState &state) {
            m_pointScaleDebouncer.call([host, scale = state.lidarPointScale] {
                if (host->onLidarPointScaleChanged)
                    host->onLidarPointScaleChanged(scale);
            });
        });
    if (sources.cuboidVisibility) {
        table.listen(*sources.cuboidVisibility,
                     whenChanged([](const CuboidVisiblityState &s) { return s.visible; }),
                     [host](const CuboidVisiblityState &state) {
                         if (host->onCuboidVisibilityChanged)
                             host->onCuboidVisibilityChanged(state.visible);
                     });
    }
    table.listen(sources.viewer3d,
                 whenChanged([](const Viewer3dControllerCubitState &s) { return s.cameraState; }),
                 [this, host](const Viewer3dControllerCubitState &state) {
                     m_cameraStateDebouncer.call([host, camera = state.cameraState] {
                         if (host->onCameraStateChanged)
                             host->onCameraStateChanged(camera);
                     });
                 });
    table.listen(sources.frameSelection,
                 whenChanged([](const FrameSelectionAndVisibilityControllerState &s) {
                     return s.selectedFrameState;
                 }),
                 [onChanged = actions.onSelectedFrameChanged](
                     const FrameSelectionAndVisibilityControllerState &state) {
                     if (onChanged)
                         onChanged(state.selectedFrameState.frame());
                 });
    table.listen(sources.frameSelection,
                 whenChanged([](const FrameSelectionAndVisibilityControllerState &s) {
                     return s.frameVisibilityState;
                 }),
                 [this, host](const FrameSelectionAndVisibilityControllerState &state) {
                     m_hiddenFramesDebouncer.call([host, hidden = sequenceHiddenFrameIds(state)] {
                         if (host->onHiddenFramesChanged)
                             host->onHiddenFramesChanged(hidden);
                     });
                 });
    table.listen(sources.viewer3d, SequenceListenEveryState{},
                 [onActivity = actions.onUserActivity](const Viewer3dControllerCubitState &) {
                     if (onActivity)
                         onActivity();
                 });
    const auto targets = actions.sceneTargets;
    if (sources.chunkPoints) {
        table.listen(*sources.chunkPoints,
                     whenChanged([](const ChunkPointsVisualizationState &s) { return s.mode; }),
                     [host, targets](const ChunkPointsVisualizationState &state) {
                         applySecondaryChunkMode(state, *host, targets);
                     });
    }
    if (sources.categoriesVisibility) {
        table.listen(*sources.categoriesVisibility, SequenceListenEveryState{},
                     [host](const annotation_editor::SegmentationCategoriesVisibilityState &state) {
                         if (!host->onLabelsVisibilityChanged)
                             return;
                         std::map<int, bool> visible;
                         for (const auto &[code, visibility] : state.visibilityByCategory)
                             visible[code] =
                                 visibility ==
                                 annotation_editor::SegmentationCategoryVisibility::visible;
                         host->onLabelsVisibilityChanged(visible);
                     });
    }
    if (sources.polylines4DVisibility) {
        table.listen(*sources.polylines4DVisibility, SequenceListenEveryState{},
                     [targets](const Polylines4DVisibilityState &state) {
                         if (!targets)
                             return;
                         const auto scene = targets();
                         if (scene.polylineObjects)
                             scene.polylineObjects->onPolylinesVisibilityChanged(state.visible);
                         if (scene.polylines3d)
                             scene.polylines3d->setEnabled(state.visible);
                     });
    }
    if (sources.cuboidVisibility) {
        table.listen(*sources.cuboidVisibility, SequenceListenEveryState{},
                     [targets](const CuboidVisiblityState &state) {
                         if (!targets)
                             return;
                         if (auto *cuboids = targets().cuboids)
                             cuboids->onCuboidsVisibilityChanged(state.visible);
                     });
    }
    if (sources.calibrationSubmission)
        installSecondaryCalibrationRows(table, *sources.calibrationSubmission, actions);
}

SequenceVisualizationModeSwitch::SequenceVisualizationModeSwitch(
    std::optional<kestrum::common::VisualizationModeQueryParamsDefinition> initialMode,
    std::function<DatasetSequenceDetailPageMode()> pageMode, SequenceSceneTargetsSource targets)
    : m_initialMode(std::move(initialMode)), m_pageMode(std::move(pageMode)),
      m_targets(std::move(targets))
{}

void SequenceVisualizationModeSwitch::afterInitialScene()
{
    const auto targets = m_targets ? m_targets() : SequenceSceneTargets{};
    auto *controller = targets.viewer3d;
    auto *points = targets.points;
    if (!controller || !points)
        return;
    if (!m_initialModeApplied) {
        if (m_initialMode)
            controller->changeVisualizationModeByQueryParamsDefinition(*m_initialMode);
        points->changeVisualization(controller->state().visualizationSettings);
        m_initialModeApplied = true;
        return;
    }
    const bool segmentation =
        m_pageMode && m_pageMode() == DatasetSequenceDetailPageMode::editorSegmentation;
    const auto wanted = segmentation ? annotation_editor::VisualizationModeName::label
                                     : annotation_editor::VisualizationModeName::intensity;
    auto settings = controller->state().visualizationSettings;
    const auto mode = settings.availableVisualizationModes.find(wanted);
    if (!mode)
        return;
    settings.visualizationMode = mode;
    points->changeVisualization(settings);
    controller->changeVisualizationMode(mode);
}

std::vector<int> sequenceHiddenFrameIds(const FrameSelectionAndVisibilityControllerState &state)
{
    return state.frameVisibilityState.list().sequenceIndicesWhere(
        [](kestrum::common::FrameVisibility visibility) {
            return visibility == kestrum::common::FrameVisibility::hidden;
        });
}

int sequenceSelectedFrameIndex(const FrameSelectionAndVisibilityControllerState &state)
{
    const auto &frame = state.selectedFrameState.frame();
    return frame ? int(frame->index) : -1;
}

bool shouldDisplaySequenceLabels(const kestrum::api::User *user,
                                 kestrum::common::SequenceStatus status)
{
    using kestrum::common::SequenceStatus;
    if (!user)
        return false;
    if (user->isStaff.value_or(false) || user->type == kestrum::api::UserType::coworker)
        return true;
    if (user->type != kestrum::api::UserType::customer)
        return false;
    switch (status) {
    case SequenceStatus::kestrumQcPassed:
    case SequenceStatus::exportInProgress:
    case SequenceStatus::exportBlocked:
    case SequenceStatus::exportDelivered:
    case SequenceStatus::customerReview:
    case SequenceStatus::reworkRequested:
    case SequenceStatus::customerApproved:
        return true;
    default:
        break;
    }
    return std::find(user->groups.begin(), user->groups.end(),
                     QStringLiteral("HV-LIDAR-EOL-labels")) != user->groups.end();
}

} // namespace halvane::sequences
