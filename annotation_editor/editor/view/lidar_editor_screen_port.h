#pragma once

#include "annotation_editor/editor_3d/camera/camera_projection_mode.h"
#include "annotation_editor/lidar/utils/point_cloud_display_configs.h"

#include "kestrum_common/cuboid/point_cloud_cuboid.h"

#include <QString>

#include <optional>

namespace annotation_editor {

enum class LidarScreenNoticeKind { info, success, error };

// What the lidar editor screens and their listeners do outside the editor: the viewer's
// projection and side views, the projection-mode button, the calibration preview in the scene
// and the notices. The screen implements it over the viewer, its managers and the UI kit;
// tests record the calls.
class LidarEditorScreenPort
{
public:
    virtual ~LidarEditorScreenPort() = default;

    [[nodiscard]] virtual CameraProjectionMode viewerProjectionMode() const = 0;
    virtual void changeCameraProjectionMode(const CameraProjectionMode &mode) = 0;
    // The projection-mode button's mode; none when the screen has no such button.
    [[nodiscard]] virtual std::optional<CameraProjectionMode> projectionActionMode() const = 0;
    virtual void triggerProjectionAction() = 0;
    // Ignored until the scene exists.
    virtual void
    showCuboidSideViews(const std::optional<kestrum::common::pointcloud::PointCloudCuboid> &cuboid,
                        bool enabled) = 0;
    // Point clouds, cuboids and (when the screen has one) the polyline modifier, in that order.
    virtual void
    applyLidarToLidarCalibration(const std::optional<LidarToLidarCalibrationByFrame> &current,
                                 const LidarToLidarCalibrationByFrame &initial) = 0;
    virtual void showNotice(LidarScreenNoticeKind kind, const QString &text) = 0;
};

} // namespace annotation_editor
