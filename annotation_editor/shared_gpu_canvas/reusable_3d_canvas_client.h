#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace scene {
class Camera;
class GlRenderer;
class Scene;
} // namespace scene

namespace annotation_editor {

class CameraRenderingInfo;

// One thing a reusable 3D canvas draws: a scene seen by a camera in a rectangle of the window.
// Clients are registered with the canvas by shared pointer and removed by identity.
struct Reusable3dCanvasClient
{
    // Ascending: most views use 0, backgrounds below, overlays above.
    int drawOrder = 0;
    std::shared_ptr<scene::Scene> scene;
    std::shared_ptr<CameraRenderingInfo> cameraRenderingInfo;
    bool enabled = true;
    // Called just before the client is drawn, with the context current.
    std::function<void(scene::GlRenderer &)> beforeRender;
    // Draws the client instead of the renderer's own render.
    std::function<void(scene::GlRenderer &, scene::Scene &, scene::Camera &)> customRender;
    // The widget of the view that owns the client; null once it is gone. The canvas draws the
    // client on the surface that holds this widget and skips it while the widget is hidden.
    std::function<QWidget *()> contextProvider;
};

} // namespace annotation_editor
