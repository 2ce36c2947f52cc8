#include "testing/gl_test_support.h"

#include <QSurfaceFormat>

namespace testing_support {

bool glRequired()
{
    return qgetenv("REQUIRE_GL") == "1";
}

std::unique_ptr<GlContext> makeCurrentGlContext()
{
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);

    auto result = std::make_unique<GlContext>();
    result->context = std::make_unique<QOpenGLContext>();
    result->context->setFormat(format);
    if (!result->context->create())
        return nullptr;
    result->surface = std::make_unique<QOffscreenSurface>();
    result->surface->setFormat(result->context->format());
    result->surface->create();
    if (!result->surface->isValid() || !result->context->makeCurrent(result->surface.get()))
        return nullptr;
    return result;
}

} // namespace testing_support
