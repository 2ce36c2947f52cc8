#pragma once

#include "annotation_editor/editor/figure.h"
#include "annotation_editor/editor/widgets/lidar_canvas_scene_sink.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace annotation_editor {

class CamerasManager;
class EditorCanvasContentView;
class EditorRaycaster;
class EditorCubit;
class Editor3dContentInteractionsWatcher;
class LidarCanvasContentDispatcher;
class ThreeMeshManager;
class TouchBasedControlsStatusListener;
struct EditorCubitState;

// The 3D viewer as the lidar canvas places it: the widget and its camera-control switch.
class LidarCanvasViewer
{
public:
    virtual ~LidarCanvasViewer() = default;
    [[nodiscard]] virtual QWidget *widget() = 0;
    // Where pointer input arrives and the content-interactions watcher listens.
    [[nodiscard]] virtual QWidget *inputSurface() { return widget(); }
    virtual void setCameraControlEnabled(bool enabled) = 0;
};

// Told once the viewer's scene exists.
using LidarCanvasSceneInitialized = std::function<void(CamerasManager &, EditorRaycaster &)>;
// Makes the viewer over the scene managers in their order, with its camera controls on or off.
using LidarCanvasViewerFactory = std::function<std::unique_ptr<LidarCanvasViewer>(
    const std::vector<ThreeMeshManager *> &meshManagers, bool cameraControlEnabled,
    LidarCanvasSceneInitialized onSceneInitialized, QWidget *parent)>;

// False exactly while a lasso stroke of the segmentation tool adds or removes points.
[[nodiscard]] bool isLidarCameraRotationAllowed(const EditorCubitState &state);

// The canvas of the 3D editor screens: the viewer with the screen's scene managers, the one
// place where editor figures reach the scene (through LidarCanvasContentDispatcher, once at
// start and then on every changed snapshot), and the active tool's helper figures (the lasso)
// drawn flat above the 3D canvas. Camera controls are on while the tool does not take pans and
// no lasso stroke is drawn. Under a view that publishes a content-interactions configuration
// (the lidar screens' common editor view), the watcher runs on the viewer's input surface, above
// the camera controls. The managers stay the screen's.
class LidarEditorCanvasContentView final : public QWidget
{
    Q_OBJECT

public:
    struct Setup
    {
        LidarCanvasManagers managers;
        // Further scene content, appended to the viewer's managers.
        std::vector<ThreeMeshManager *> additionalMeshManagers;
        EditorCubit *editor = nullptr;
        LidarCanvasViewerFactory viewerFactory;
        LidarCanvasSceneInitialized onSceneInitialized;
        // Null: the sink over `managers`.
        std::shared_ptr<LidarCanvasSceneSink> sceneSink;
    };

    explicit LidarEditorCanvasContentView(Setup setup, QWidget *parent = nullptr);
    ~LidarEditorCanvasContentView() override;

    // The managers handed to the viewer: point clouds, cuboids, polylines, 3D polylines and
    // handles when given, then the additional ones.
    [[nodiscard]] static std::vector<ThreeMeshManager *>
    viewerMeshManagers(const LidarCanvasManagers &managers,
                       const std::vector<ThreeMeshManager *> &additional);
    [[nodiscard]] bool cameraControlEnabled() const { return m_cameraControlEnabled; }
    [[nodiscard]] QWidget *helperFiguresOverlay() const;
    // None without a published configuration or a viewer.
    [[nodiscard]] Editor3dContentInteractionsWatcher *contentInteractionsWatcher() const
    {
        return m_contentInteractions;
    }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onContent();
    void onEditorState(const EditorCubitState &state);
    void updateCameraControl();

    Setup m_setup;
    std::unique_ptr<LidarCanvasViewer> m_viewer;
    std::unique_ptr<LidarCanvasContentDispatcher> m_dispatcher;
    QWidget *m_overlayLayer = nullptr;
    class HelperFiguresView;
    HelperFiguresView *m_helperView = nullptr;
    EditorCanvasContentView *m_contentView = nullptr;
    TouchBasedControlsStatusListener *m_touchStatus = nullptr;
    Editor3dContentInteractionsWatcher *m_contentInteractions = nullptr;
    bool m_touchControlsEnabled = true;
    bool m_rotationAllowed = true;
    bool m_cameraControlEnabled = true;
};

} // namespace annotation_editor
