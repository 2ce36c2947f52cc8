#pragma once

#include "annotation_editor/editor/view/lidar_editor_screen_port.h"

#include <QPointer>

class QWidget;

namespace annotation_editor {

class CamerasManager;
class CuboidAnnotationsMeshManager;
class LidarDataMeshManager;
class LidarToLidarCalibrationPolylineModifier;
class SwitchProjectionModeEditorActionCubit;
class Viewer3dControllerCubit;

// The screen port over the real viewer, managers and UI kit notices. Every member is optional
// and not owned; a missing one makes its calls do nothing.
class LidarEditorScenePort final : public LidarEditorScreenPort
{
public:
    struct Parts
    {
        Viewer3dControllerCubit *viewerController = nullptr;
        SwitchProjectionModeEditorActionCubit *projectionAction = nullptr;
        LidarDataMeshManager *lidarData = nullptr;
        CuboidAnnotationsMeshManager *cuboids = nullptr;
        LidarToLidarCalibrationPolylineModifier *calibrationPolylineModifier = nullptr;
        // Where notices are shown.
        QWidget *noticeContext = nullptr;
    };

    explicit LidarEditorScenePort(Parts parts)
        : m_parts(parts), m_noticeContext(parts.noticeContext)
    {}
    // Known once the scene exists.
    void setCamerasManager(CamerasManager *cameras) { m_cameras = cameras; }
    void setProjectionAction(SwitchProjectionModeEditorActionCubit *action)
    {
        m_parts.projectionAction = action;
    }

    [[nodiscard]] CameraProjectionMode viewerProjectionMode() const override;
    void changeCameraProjectionMode(const CameraProjectionMode &mode) override;
    [[nodiscard]] std::optional<CameraProjectionMode> projectionActionMode() const override;
    void triggerProjectionAction() override;
    void
    showCuboidSideViews(const std::optional<kestrum::common::pointcloud::PointCloudCuboid> &cuboid,
                        bool enabled) override;
    void applyLidarToLidarCalibration(const std::optional<LidarToLidarCalibrationByFrame> &current,
                                      const LidarToLidarCalibrationByFrame &initial) override;
    void showNotice(LidarScreenNoticeKind kind, const QString &text) override;

private:
    Parts m_parts;
    QPointer<QWidget> m_noticeContext;
    CamerasManager *m_cameras = nullptr;
};

} // namespace annotation_editor
