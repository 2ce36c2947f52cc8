#include "annotation_editor/editor/view/lidar_editor_screen_listeners.h"

#include "annotation_editor/editor/editor_cubit_state.h"
#include "annotation_editor/editor/view/lidar_editor_screen_port.h"
#include "annotation_editor/editor/widgets/lidar_editor_tool_state_kinds.h"
#include "annotation_editor/editor_actions/annotation_modifications_submission_cubit.h"
#include "annotation_editor/editor_actions/switch_projection_mode_editor_action.h"

#include "kestrum_common/polyline/point_cloud_polyline_graph_helpers.h"

#include <QPointer>
#include <QTimer>

namespace annotation_editor {

namespace {

template <typename Kind>
[[nodiscard]] const Kind *lidarListenerToolKind(const EditorCubitState &state)
{
    return dynamic_cast<const Kind *>(state.activeFigureToolState.get());
}

[[nodiscard]] bool lidarListenerHandleDragged(const EditorCubitState &state)
{
    const auto *kind = lidarListenerToolKind<LidarHandleInteractionStateKind>(state);
    return kind != nullptr && kind->handleInteractionInProgress();
}

[[nodiscard]] std::optional<QString> lidarPendingCrossFrameToast(const EditorCubitState &state)
{
    if (const auto *kind = lidarListenerToolKind<LidarPolyline3dEditingStateKind>(state))
        return kind->pendingCrossFrameToast();
    return std::nullopt;
}

} // namespace

std::optional<QUuid> lidarActiveFrameCuboidObjectId(const EditorCubitState &state)
{
    const auto *cuboidState = lidarListenerToolKind<LidarCuboidToolStateKind>(state);
    if (cuboidState == nullptr)
        return std::nullopt;
    const auto cuboid = cuboidState->activeFrameCuboid();
    if (!cuboid)
        return std::nullopt;
    return cuboid->trackingUid();
}

bool LidarSwitchBackToPerspectiveListener::listenWhen(const EditorCubitState &previous,
                                                      const EditorCubitState &next) const
{
    return checkIfProjectionChangeAvailable(previous, m_pointCloudPolylineType) &&
           !checkIfProjectionChangeAvailable(next, m_pointCloudPolylineType);
}

void LidarSwitchBackToPerspectiveListener::listen(QObject &, const EditorCubitState &)
{
    const auto mode = m_port.projectionActionMode();
    if (mode && !std::holds_alternative<PerspectiveCameraProjectionMode>(*mode))
        m_port.triggerProjectionAction();
}

std::optional<CameraProjectionMode>
LidarCuboidOrthographicProjectionListener::desiredProjection(const EditorCubitState &state) const
{
    if (!std::holds_alternative<OrthographicCameraProjectionModeWithPoi>(
            m_port.viewerProjectionMode()))
        return std::nullopt;
    const auto *cuboidState = lidarListenerToolKind<LidarCuboidToolStateKind>(state);
    if (cuboidState == nullptr || !cuboidState->isEditingState())
        return std::nullopt;
    const auto cuboid = cuboidState->activeFrameCuboid();
    if (!cuboid)
        return std::nullopt;
    return CameraProjectionMode(OrthographicCameraProjectionModeWithPoi::forCuboid(*cuboid));
}

void LidarCuboidOrthographicProjectionListener::listen(QObject &, const EditorCubitState &state)
{
    if (!m_lastApplied) {
        m_lastApplied = desiredProjection(state);
        return;
    }
    if (lidarListenerToolKind<LidarCuboidToolStateKind>(state) != nullptr &&
        lidarListenerHandleDragged(state))
        return;
    const auto desired = desiredProjection(state);
    if (!desired || *m_lastApplied == desired)
        return;
    m_port.changeCameraProjectionMode(*desired);
    m_lastApplied = desired;
}

void LidarCuboidSideViewsListener::listen(QObject &, const EditorCubitState &state)
{
    const auto *cuboidState = lidarListenerToolKind<LidarCuboidToolStateKind>(state);
    const auto *polylineState = lidarListenerToolKind<LidarSelectedPolylineStateKind>(state);
    const bool enabled = cuboidState != nullptr || polylineState != nullptr;
    std::optional<kestrum::common::pointcloud::PointCloudCuboid> cuboid;
    if (cuboidState != nullptr) {
        cuboid = cuboidState->activeFrameCuboid();
    } else if (polylineState != nullptr) {
        std::optional<QUuid> objectId;
        if (m_lastCuboid)
            objectId = m_lastCuboid->trackingUid();
        cuboid = kestrum::common::pointcloud::map_to_cuboid::toPointCloudCuboid(
            polylineState->selectedPolyline(), objectId);
    }
    if (m_lastEnabled == enabled && m_lastCuboid == cuboid)
        return;
    if (lidarListenerHandleDragged(state))
        return;
    m_port.showCuboidSideViews(cuboid, enabled);
    m_lastCuboid = cuboid;
    m_lastEnabled = enabled;
}

void LidarCuboidSideViewsListener::scheduleInitialUpdate(QObject &context,
                                                         const EditorCubitState &state)
{
    QPointer<QObject> guard(&context);
    QTimer::singleShot(0, &context, [this, guard, state] {
        if (guard)
            listen(*guard, state);
    });
}

bool LidarSelectedCuboidTrackListener::listenWhen(const EditorCubitState &previous,
                                                  const EditorCubitState &next) const
{
    return lidarActiveFrameCuboidObjectId(previous) != lidarActiveFrameCuboidObjectId(next);
}

void LidarSelectedCuboidTrackListener::listen(QObject &, const EditorCubitState &state)
{
    if (m_callback)
        m_callback(lidarActiveFrameCuboidObjectId(state));
}

bool LidarCrossFrameNoticeListener::listenWhen(const EditorCubitState &previous,
                                               const EditorCubitState &next) const
{
    const auto toast = lidarPendingCrossFrameToast(next);
    return toast.has_value() && toast != lidarPendingCrossFrameToast(previous);
}

void LidarCrossFrameNoticeListener::listen(QObject &, const EditorCubitState &state)
{
    if (const auto toast = lidarPendingCrossFrameToast(state))
        m_port.showNotice(LidarScreenNoticeKind::info, *toast);
}

void LidarCalibrationChangesListener::listen(QObject &, const EditorCubitState &state)
{
    const auto *toolState = lidarListenerToolKind<LidarCalibrationToolStateKind>(state);
    const std::optional<int> version =
        toolState != nullptr ? toolState->dataVersion() : std::nullopt;
    if (version == m_lastVersion)
        return;
    std::optional<LidarToLidarCalibrationByFrame> calibration;
    if (toolState != nullptr)
        calibration = toolState->calibration();
    if (!calibration) {
        for (const auto &figure : state.figures) {
            if (const auto *kind =
                    dynamic_cast<const LidarCalibrationDataFigureKind *>(figure.get())) {
                calibration = kind->calibration();
                break;
            }
        }
    }
    m_port.applyLidarToLidarCalibration(calibration, m_initial);
    m_lastVersion = version;
}

LidarSubmissionListeners::LidarSubmissionListeners(
    AnnotationModificationsSubmissionCubit &submission, LidarEditorScreenPort &port,
    LidarSubmissionBaseline &baseline, QObject &context)
    : m_port(port), m_baseline(baseline),
      m_previous(std::make_unique<AnnotationModificationsSubmissionCubitState>(submission.state()))
{
    submission.listen(&context, [this](const AnnotationModificationsSubmissionCubitState &state) {
        onState(state);
    });
}

LidarSubmissionListeners::~LidarSubmissionListeners() = default;

void LidarSubmissionListeners::onState(const AnnotationModificationsSubmissionCubitState &state)
{
    const auto &next = state.submissionResource;
    const auto &previous = m_previous->submissionResource;
    if (next.error && next.error != previous.error) {
        m_baseline.pending.reset();
        bool noModifications = false;
        try {
            std::rethrow_exception(next.error);
        } catch (const NoModificationsToSubmitException &) {
            noModifications = true;
        } catch (...) {
        }
        m_port.showNotice(LidarScreenNoticeKind::error,
                          noModifications ? QStringLiteral("No changes to submit")
                                          : QStringLiteral("Failed to submit annotations"));
    }
    if (next.data && next.data != previous.data) {
        m_port.showNotice(LidarScreenNoticeKind::success,
                          QStringLiteral("Successfully submitted annotations"));
        if (m_baseline.pending)
            m_baseline.baseline = *m_baseline.pending;
        m_baseline.pending.reset();
    }
    *m_previous = state;
}

} // namespace annotation_editor
