#include "annotation_editor/editor/view/lidar_editor_scene_port.h"

#include "annotation_editor/editor_3d/camera/cameras_manager.h"
#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_actions/switch_projection_mode_editor_action.h"
#include "annotation_editor/lidar/utils/cuboid_annotations_mesh_manager.h"
#include "annotation_editor/lidar/utils/lidar_data_mesh_manager.h"
#include "annotation_editor/lidar/utils/lidar_to_lidar_calibration_polyline_modifier.h"

#include "kestrum_ui_kit/colors/ui_kit_enums.h"
#include "kestrum_ui_kit/dialogs/ks_snackbar.h"

namespace annotation_editor {

CameraProjectionMode LidarEditorScenePort::viewerProjectionMode() const
{
    if (m_parts.viewerController == nullptr)
        return PerspectiveCameraProjectionMode{};
    return m_parts.viewerController->state().cameraProjectionMode;
}

void LidarEditorScenePort::changeCameraProjectionMode(const CameraProjectionMode &mode)
{
    if (m_parts.viewerController != nullptr)
        m_parts.viewerController->changeCameraProjectionMode(mode);
}

std::optional<CameraProjectionMode> LidarEditorScenePort::projectionActionMode() const
{
    if (m_parts.projectionAction == nullptr)
        return std::nullopt;
    return m_parts.projectionAction->state().cameraProjectionMode;
}

void LidarEditorScenePort::triggerProjectionAction()
{
    if (m_parts.projectionAction != nullptr) {
        auto task = m_parts.projectionAction->onTriggered();
        Q_UNUSED(task);
    }
}

void LidarEditorScenePort::showCuboidSideViews(
    const std::optional<kestrum::common::pointcloud::PointCloudCuboid> &cuboid, bool enabled)
{
    if (m_cameras != nullptr)
        m_cameras->showCuboidSideViews(cuboid ? &*cuboid : nullptr, enabled);
}

void LidarEditorScenePort::applyLidarToLidarCalibration(
    const std::optional<LidarToLidarCalibrationByFrame> &current,
    const LidarToLidarCalibrationByFrame &initial)
{
    if (m_parts.lidarData != nullptr)
        m_parts.lidarData->updateLidarToLidarCalibration(current, initial);
    if (m_parts.cuboids != nullptr)
        m_parts.cuboids->updateLidarToLidarCalibration(current, initial);
    if (m_parts.calibrationPolylineModifier != nullptr)
        m_parts.calibrationPolylineModifier->onLidarToLidarCalibrationChanged(current, initial);
}

void LidarEditorScenePort::showNotice(LidarScreenNoticeKind kind, const QString &text)
{
    if (!m_noticeContext)
        return;
    using kestrum::ui_kit::KsFeedbackVariant;
    const KsFeedbackVariant variant =
        kind == LidarScreenNoticeKind::error     ? KsFeedbackVariant::error
        : kind == LidarScreenNoticeKind::success ? KsFeedbackVariant::success
                                                 : KsFeedbackVariant::info;
    kestrum::ui_kit::showKsSnackbar(m_noticeContext, text, variant);
}

} // namespace annotation_editor
