#pragma once

#include "annotation_editor/editor_3d/camera/camera_projection_mode.h"
#include "annotation_editor/editor_3d/camera/camera_state.h"
#include "annotation_editor/editor_3d/visualization/visualization_settings.h"

#include <QObject>

#include <functional>
#include <vector>

namespace annotation_editor {

class CamerasManager;
class ThreeMeshManager;
class Viewer3dControllerCubit;

// Keeps the viewer's cameras on the controller's camera state and projection: the present
// state at once, then every changed camera state, then (for the same state) a changed
// projection.
class CameraModificationsListener final : public QObject
{
public:
    CameraModificationsListener(Viewer3dControllerCubit &controller, CamerasManager &cameras,
                                QObject *parent);

private:
    CamerasManager &m_cameras;
    CameraState m_lastCameraState;
    CameraProjectionMode m_lastProjectionMode;
};

// Tells the host the lidar point scale: the present one at once, then every change.
class LidarPointScaleChangesListener final : public QObject
{
public:
    LidarPointScaleChangesListener(Viewer3dControllerCubit &controller,
                                   std::function<void(double)> onLidarPointScale, QObject *parent);

private:
    std::function<void(double)> m_onLidarPointScale;
    double m_lastScale;
};

// Gives each mesh manager, in list order, every changed visualization.
class VisualizationModeChangesListener final : public QObject
{
public:
    // The list is the caller's and must outlive the listener.
    VisualizationModeChangesListener(Viewer3dControllerCubit &controller,
                                     const std::vector<ThreeMeshManager *> &meshManagers,
                                     QObject *parent);

private:
    const std::vector<ThreeMeshManager *> &m_meshManagers;
    VisualizationSettings m_lastSettings;
};

} // namespace annotation_editor
