#include "annotation_editor/editor_3d/controls/camera_scene_listeners.h"

#include "annotation_editor/editor_3d/camera/cameras_manager.h"
#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/scene_objects/three_mesh_manager.h"

namespace annotation_editor {

CameraModificationsListener::CameraModificationsListener(Viewer3dControllerCubit &controller,
                                                         CamerasManager &cameras, QObject *parent)
    : QObject(parent), m_cameras(cameras), m_lastCameraState(controller.state().cameraState),
      m_lastProjectionMode(controller.state().cameraProjectionMode)
{
    m_cameras.applyPrimaryCameraState(m_lastCameraState);
    controller.listen(this, [this](const Viewer3dControllerCubitState &state) {
        if (!(state.cameraState == m_lastCameraState)) {
            m_lastCameraState = state.cameraState;
            m_cameras.applyPrimaryCameraState(state.cameraState);
        }
        if (!(state.cameraProjectionMode == m_lastProjectionMode)) {
            m_lastProjectionMode = state.cameraProjectionMode;
            m_cameras.switchCameraForNewProjection(state.cameraProjectionMode);
        }
    });
}

LidarPointScaleChangesListener::LidarPointScaleChangesListener(
    Viewer3dControllerCubit &controller, std::function<void(double)> onLidarPointScale,
    QObject *parent)
    : QObject(parent), m_onLidarPointScale(std::move(onLidarPointScale)),
      m_lastScale(controller.state().lidarPointScale)
{
    m_onLidarPointScale(m_lastScale);
    controller.listen(this, [this](const Viewer3dControllerCubitState &state) {
        if (state.lidarPointScale == m_lastScale)
            return;
        m_lastScale = state.lidarPointScale;
        m_onLidarPointScale(state.lidarPointScale);
    });
}

VisualizationModeChangesListener::VisualizationModeChangesListener(
    Viewer3dControllerCubit &controller, const std::vector<ThreeMeshManager *> &meshManagers,
    QObject *parent)
    : QObject(parent), m_meshManagers(meshManagers),
      m_lastSettings(controller.state().visualizationSettings)
{
    controller.listen(this, [this](const Viewer3dControllerCubitState &state) {
        if (state.visualizationSettings == m_lastSettings)
            return;
        m_lastSettings = state.visualizationSettings;
        for (ThreeMeshManager *manager : m_meshManagers)
            manager->changeVisualization(state.visualizationSettings);
    });
}

} // namespace annotation_editor
