#pragma once

#include "scene/math/color.h"

#include <QOpenGLWidget>

#include <functional>
#include <memory>

namespace scene {

class Camera;
class GlRenderer;
class Scene;

// One 3D view: a QOpenGLWidget that draws a scene with a camera through its own GlRenderer.
// A perspective camera's aspect follows the widget. beforeRender runs in paintGL with the
// context current, for callers that draw several passes or set viewports themselves (it may
// call renderer().render itself and return true to skip the default render).
class SceneViewWidget final : public QOpenGLWidget
{
    Q_OBJECT

public:
    explicit SceneViewWidget(QWidget *parent = nullptr);
    ~SceneViewWidget() override;

    void setScene(std::shared_ptr<Scene> scene);
    void setCamera(std::shared_ptr<Camera> camera);
    [[nodiscard]] const std::shared_ptr<Scene> &scene() const { return m_scene; }
    [[nodiscard]] const std::shared_ptr<Camera> &camera() const { return m_camera; }
    void setClearColor(const Color &color);

    // Null before initializeGL.
    [[nodiscard]] GlRenderer *renderer() const { return m_renderer.get(); }
    std::function<bool(GlRenderer &)> beforeRender;

Q_SIGNALS:
    // After each frame was drawn (context still current).
    void frameRendered();

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

private:
    void releaseRenderer();

    std::shared_ptr<Scene> m_scene;
    std::shared_ptr<Camera> m_camera;
    std::unique_ptr<GlRenderer> m_renderer;
    QMetaObject::Connection m_contextConnection;
    Color m_clearColor{0, 0, 0, 1};
};

} // namespace scene
