#pragma once

#include <annotation_editor/lidar/utils/camera_image_panels_mesh_manager.h>

#include <functional>

namespace annotation_editor {
class ActiveCamerasProvider;
}

namespace halvane::sequences {

class SequenceViewerState;
struct CameraCalibrationState;

// The position and rotation offsets the calibration holder keeps now for each camera it
// knows (the edited calibration, else the saved one), by the camera's key text.
[[nodiscard]] annotation_editor::CameraCalibrationDeltas
sequenceViewerCameraCalibrationDeltas(const CameraCalibrationState &state);

// What the top-down view applies once a 3D scene exists: the viewer's 3D controller switches
// to the top-down projection made from the active camera the provider gives. Nothing while
// the provider gives none, or once the viewer's 3D controller is gone.
[[nodiscard]] std::function<void()> sequenceViewerApplyTopDown(
    SequenceViewerState &state,
    std::function<const annotation_editor::ActiveCamerasProvider *()> cameras);

} // namespace halvane::sequences
