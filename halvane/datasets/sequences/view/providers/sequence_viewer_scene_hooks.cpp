#include "halvane/datasets/sequences/view/providers/sequence_viewer_scene_hooks.h"

#include "halvane/datasets/sequences/cubit/camera_calibration_cubit.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state.h"

#include <annotation_editor/editor_3d/camera/cameras_manager.h>
#include <annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h>

#include <QPointer>

namespace halvane::sequences {

annotation_editor::CameraCalibrationDeltas
sequenceViewerCameraCalibrationDeltas(const CameraCalibrationState &state)
{
    annotation_editor::CameraCalibrationDeltas deltas;
    const auto add = [&](const CameraCalibrationsByCamera &calibrations) {
        for (const auto &[key, calibration] : calibrations) {
            if (deltas.contains(key))
                continue;
            const auto current = state.currentCalibrationDataForCamera(calibration.sensorId());
            const auto &xyzw = current.rotation();
            deltas.emplace(key, annotation_editor::CameraCalibrationDelta{
                                    current.translation(),
                                    Eigen::Quaterniond(xyzw.w(), xyzw.x(), xyzw.y(), xyzw.z())});
        }
    };
    add(state.currentCalibrationDataForCameras);
    add(state.existingCalibrationDataForCameras);
    return deltas;
}

std::function<void()> sequenceViewerApplyTopDown(
    SequenceViewerState &state,
    std::function<const annotation_editor::ActiveCamerasProvider *()> cameras)
{
    QPointer<SequenceViewerState> guard(&state);
    return [guard, cameras = std::move(cameras)] {
        if (!guard || !cameras)
            return;
        auto *controller = sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
            guard->viewer3dControllerCubit);
        const auto *active = cameras();
        if (!controller || !active)
            return;
        // The ground of the sequence's frames lies at the lidar's zero height.
        if (const auto mode = annotation_editor::tryTopDownModeFromActiveCamera(*active, 0.0f))
            controller->changeCameraProjectionMode(*mode);
    };
}

} // namespace halvane::sequences
