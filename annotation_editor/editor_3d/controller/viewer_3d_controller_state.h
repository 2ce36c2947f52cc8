#pragma once

#include "annotation_editor/editor_3d/camera/camera_projection_mode.h"
#include "annotation_editor/editor_3d/camera/camera_state.h"
#include "annotation_editor/editor_3d/visualization/visualization_settings.h"

namespace annotation_editor {

// The state of one 3D viewer: camera, projection, keyboard speed, point scale and the
// point-cloud visualization.
struct Viewer3dControllerCubitState
{
    static constexpr double kDefaultMovementSpeed = 15;

    CameraState cameraState;
    CameraProjectionMode cameraProjectionMode = PerspectiveCameraProjectionMode{};
    double cameraKeyboardBasedMovementSpeedWorldUnitsPerSec = kDefaultMovementSpeed;
    // Multiplier of the rendered lidar point size.
    double lidarPointScale = 1;
    VisualizationSettings visualizationSettings;
    bool allowCameraMove = true;

    bool operator==(const Viewer3dControllerCubitState &) const = default;
};

} // namespace annotation_editor
