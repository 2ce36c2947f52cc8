#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace kestrum::core {
class Clock;
class ClockTimer;
} // namespace kestrum::core
namespace scene {
class Scene;
}

namespace annotation_editor {

class CameraControlTypeCubit;
class CamerasManager;
class EditorRaycaster;
class NavigationRaycasting;
class Reusable3dCanvasController;
class ThreeMeshManager;
class Viewer3dControllerCubit;
class Viewer3dUserSettingsCubit;

// What a Viewer3d is made with. The mesh managers, the controller and the optional holders
// belong to the caller and must outlive the viewer.
struct Viewer3dParams
{
    // Whose objects make up the scene, in order; the viewer keeps this very list.
    std::vector<ThreeMeshManager *> meshManagers;
    // Camera, projection, point scale and visualization state. Required.
    Viewer3dControllerCubit *controller = nullptr;
    // What camera navigation ray-casts against. Required (NoNavigationRaycasting for none);
    // when it is also a ThreeMeshManager its objects join the scene.
    std::shared_ptr<NavigationRaycasting> navigationRaycasting;
    // The control-type holder to use, not owned; null: the viewer makes its own from the
    // Viewer3dSettingsRepository provided above it (or settingsRepository) when it is first
    // shown, and closes it with itself.
    CameraControlTypeCubit *cameraControlTypeCubit = nullptr;
    // Passed to the mouse and touch controls; false disables drag, pan and touch gestures.
    bool cameraControlEnabled = true;
    // Told once when the scene has been built.
    std::function<void(CamerasManager &, EditorRaycaster &)> onSceneInitialized;
    // Optional: the scroll direction setting the drag rotation reads.
    const Viewer3dUserSettingsCubit *userSettings = nullptr;
    // Null: the clock of the UI kit region the viewer is made in (UIKitScope::clock).
    kestrum::core::Clock *clock = nullptr;
};

// The 3D view of the annotation editor: owns a scene filled with the objects of its mesh
// managers and draws it through the reusable 3D canvas above it with the cameras of its
// CamerasManager (the primary view and three cuboid side views). Around the drawing it keeps
// the camera controls (keyboard always; mouse or touch by the control type), the cursor-ray
// updater and the overlays (side-view frame, joysticks and up/down buttons), and a render loop
// throttled to one step per 33 ms on the monotonic clock.
//
// Must lie inside a Reusable3dCanvasView. The scene is built once, when the canvas first
// becomes ready; a different canvas above (after a re-parent) takes the four canvas clients,
// the scene stays. The background of the view is kBackgroundArgb.
class Viewer3d final : public QWidget
{
    Q_OBJECT

public:
    static constexpr unsigned int kBackgroundArgb = 0xFF121212;
    // The render loop ticks at a third of the render interval, so accepted steps keep a
    // 33 ms pace.
    static constexpr int kTickIntervalMs = 11;

    explicit Viewer3d(Viewer3dParams params, QWidget *parent = nullptr);
    ~Viewer3d() override;

    // Read at the next gesture.
    void setCameraControlEnabled(bool enabled);
    [[nodiscard]] bool cameraControlEnabled() const;

    [[nodiscard]] CamerasManager &camerasManager() const;
    [[nodiscard]] EditorRaycaster &editorRaycaster() const;
    [[nodiscard]] const std::shared_ptr<scene::Scene> &scene() const;
    [[nodiscard]] bool isSceneInitialized() const;
    // The holder in use; null until the viewer is first shown when it makes its own.
    [[nodiscard]] CameraControlTypeCubit *cameraControlTypeCubit() const;
    // The canvas the viewer draws through now, or null.
    [[nodiscard]] Reusable3dCanvasController *canvasController() const;
    // The widget over the whole view that takes pointer and key input; the camera controls
    // watch it as event filters, and hosts put their own watchers (content interactions,
    // lasso) on it too. Overlays lie above it.
    [[nodiscard]] QWidget *inputSurface() const;
    // The GL surface the viewer draws on.
    [[nodiscard]] QWidget *drawingSurface() const;
    // The view's rectangle in window coordinates, as last given to the cameras manager.
    [[nodiscard]] QRectF lastWidgetRect() const;

    // One render step: at most one per 33 ms unless skipFpsCheck. An accepted step gives the
    // first active camera to every mesh manager (onCameraUpdate), asks the canvas for a pass
    // and stamps the rendered-frame time. Returns whether it was accepted.
    bool renderStep(bool skipFpsCheck = false);
    [[nodiscard]] int acceptedRenderSteps() const;
    [[nodiscard]] bool renderLoopRunning() const;

Q_SIGNALS:
    void sceneInitialized();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Private;

    void onCanvasChanged(Reusable3dCanvasController *previous);
    void onCanvasStateChanged();
    void initSceneAndStartRenderLoop();
    void initScene();
    void notifyAboutSceneInitialization();
    void buildControls();
    void ensureControlTypeCubit();
    void applyControlType();
    void onWidgetRectChanged();
    void layoutChildren();

    std::unique_ptr<Private> d;
};

} // namespace annotation_editor
