#include "testing/gl_test_support.h"

#include <QOpenGLExtraFunctions>
#include <QImage>
#include <QOpenGLFramebufferObject>

#include <gtest/gtest.h>

TEST(GlSmoke, ClearsAFramebufferAndReadsThePixelBack)
{
    GL_TEST_REQUIRE_CONTEXT(gl);
    auto *functions = gl->context->extraFunctions();
    QOpenGLFramebufferObject fbo(16, 16);
    ASSERT_TRUE(fbo.bind());
    functions->glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    functions->glClear(GL_COLOR_BUFFER_BIT);
    const QImage image = fbo.toImage();
    EXPECT_EQ(image.pixel(8, 8), qRgb(255, 0, 0));
    EXPECT_GE(gl->context->format().majorVersion(), 3);
}
