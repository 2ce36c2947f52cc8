#include "scene/widget/gl_widget_support.h"

#include "scene/gl/gl_renderer.h"

#include <QOpenGLContext>
#include <QOpenGLWidget>

namespace scene {

QSurfaceFormat sceneSurfaceFormat(QSurfaceFormat base, int stencilBits, int alphaBits)
{
    base.setDepthBufferSize(24);
    if (stencilBits > 0)
        base.setStencilBufferSize(stencilBits);
    if (alphaBits > 0)
        base.setAlphaBufferSize(alphaBits);
    if (QOpenGLContext::openGLModuleType() == QOpenGLContext::LibGL) {
        base.setVersion(3, 3);
        base.setProfile(QSurfaceFormat::CoreProfile);
    } else {
        base.setVersion(3, 0);
    }
    return base;
}

void releaseRendererOf(QOpenGLWidget &widget, std::unique_ptr<GlRenderer> &renderer)
{
    if (!renderer)
        return;
    if (widget.context() && widget.context()->isValid()) {
        widget.makeCurrent();
        renderer->release();
        renderer.reset();
        widget.doneCurrent();
    } else {
        renderer.reset();
    }
}

} // namespace scene
