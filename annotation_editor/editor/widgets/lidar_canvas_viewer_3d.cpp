#include "annotation_editor/editor/widgets/lidar_canvas_viewer_3d.h"

#include "annotation_editor/editor_3d/views/viewer_3d.h"

namespace annotation_editor {

namespace {

class LidarCanvasViewer3d final : public LidarCanvasViewer
{
public:
    explicit LidarCanvasViewer3d(Viewer3d *viewer) : m_viewer(viewer) {}
    QWidget *widget() override { return m_viewer; }
    QWidget *inputSurface() override { return m_viewer ? m_viewer->inputSurface() : nullptr; }
    void setCameraControlEnabled(bool enabled) override
    {
        if (m_viewer)
            m_viewer->setCameraControlEnabled(enabled);
    }

private:
    QPointer<Viewer3d> m_viewer;
};

} // namespace

LidarCanvasViewerFactory
lidarCanvasViewer3dFactory(Viewer3dControllerCubit &controller,
                           std::shared_ptr<NavigationRaycasting> navigationRaycasting)
{
    return [&controller, navigationRaycasting](
               const std::vector<ThreeMeshManager *> &managers, bool cameraControlEnabled,
               LidarCanvasSceneInitialized onSceneInitialized,
               QWidget *parent) -> std::unique_ptr<LidarCanvasViewer> {
        Viewer3dParams params;
        params.meshManagers = managers;
        params.controller = &controller;
        params.navigationRaycasting = navigationRaycasting;
        params.cameraControlEnabled = cameraControlEnabled;
        params.onSceneInitialized = std::move(onSceneInitialized);
        return std::make_unique<LidarCanvasViewer3d>(new Viewer3d(std::move(params), parent));
    };
}

} // namespace annotation_editor
