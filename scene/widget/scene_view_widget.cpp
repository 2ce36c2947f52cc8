#include "scene/widget/scene_view_widget.h"

#include "scene/core/perspective_camera.h"
#include "scene/core/scene_root.h"
#include "scene/gl/gl_renderer.h"
#include "scene/widget/gl_widget_support.h"

#include <QOpenGLContext>

namespace scene {

SceneViewWidget::SceneViewWidget(QWidget *parent) : QOpenGLWidget(parent)
{
    setFormat(sceneSurfaceFormat(format(), 8, 0));
}

SceneViewWidget::~SceneViewWidget()
{
    // The base class destroys the context after this object is gone: the connection must not
    // reach this half-destroyed object then.
    disconnect(m_contextConnection);
    releaseRenderer();
}

void SceneViewWidget::releaseRenderer()
{
    releaseRendererOf(*this, m_renderer);
}

void SceneViewWidget::setScene(std::shared_ptr<Scene> scene)
{
    m_scene = std::move(scene);
    update();
}

void SceneViewWidget::setCamera(std::shared_ptr<Camera> camera)
{
    m_camera = std::move(camera);
    if (m_camera && m_camera->isPerspective() && height() > 0) {
        static_cast<PerspectiveCamera &>(*m_camera).aspect = float(width()) / float(height());
        m_camera->updateProjectionMatrix();
    }
    update();
}

void SceneViewWidget::setClearColor(const Color &color)
{
    m_clearColor = color;
    update();
}

void SceneViewWidget::initializeGL()
{
    m_renderer = std::make_unique<GlRenderer>();
    disconnect(m_contextConnection);
    m_contextConnection = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this,
                                  [this] { releaseRenderer(); });
}

void SceneViewWidget::resizeGL(int width, int height)
{
    if (!m_renderer)
        return;
    m_renderer->setPixelRatio(static_cast<float>(devicePixelRatioF()));
    m_renderer->setSize(width, height);
    if (m_camera && m_camera->isPerspective() && height > 0) {
        static_cast<PerspectiveCamera &>(*m_camera).aspect = float(width) / float(height);
        m_camera->updateProjectionMatrix();
    }
}

void SceneViewWidget::paintGL()
{
    if (!m_renderer)
        return;
    m_renderer->resetState();
    m_renderer->setDefaultFramebuffer(defaultFramebufferObject());
    m_renderer->setRenderTarget(nullptr);
    m_renderer->setClearColor(m_clearColor);
    const bool handled = beforeRender && beforeRender(*m_renderer);
    if (!handled && m_scene && m_camera)
        m_renderer->render(*m_scene, *m_camera);
    else if (!handled)
        m_renderer->clear();
    Q_EMIT frameRendered();
}

} // namespace scene
