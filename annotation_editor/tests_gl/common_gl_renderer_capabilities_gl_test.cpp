// The capability check against a real GL context: the live answer while the renderer's context
// is current, the renderer's own record when it is not.

#include "annotation_editor/common/gl_renderer_capabilities.h"
#include "annotation_editor/tests/editor_test_support.h"

#include "scene/gl/gl_renderer.h"
#include "testing/gl_test_support.h"

#include <QOpenGLFunctions>

#include <gtest/gtest.h>

namespace {

TEST(GlRendererCapabilitiesGl, AnswersFromTheCurrentContext)
{
    GL_TEST_REQUIRE_CONTEXT(gl);
    scene::GlRenderer renderer;
    annotation_editor::test::CaptureReportSink reports;
    QOpenGLFunctions *functions = gl->context->functions();

    functions->glEnable(GL_BLEND);
    EXPECT_EQ(annotation_editor::isCapabilityEnabled(renderer, GL_BLEND, reports), true);
    functions->glDisable(GL_BLEND);
    EXPECT_EQ(annotation_editor::isCapabilityEnabled(renderer, GL_BLEND, reports), false);
    EXPECT_TRUE(reports.errors.isEmpty());
    renderer.release();
}

TEST(GlRendererCapabilitiesGl, WithoutTheCurrentContextTheRendererRecordAnswers)
{
    GL_TEST_REQUIRE_CONTEXT(gl);
    auto renderer = std::make_unique<scene::GlRenderer>();
    annotation_editor::test::CaptureReportSink reports;
    // Blending was switched on behind the renderer's back; it has no record of it.
    gl->context->functions()->glEnable(GL_BLEND);
    gl->context->doneCurrent();
    EXPECT_EQ(annotation_editor::isCapabilityEnabled(*renderer, GL_BLEND, reports), false);
    EXPECT_TRUE(reports.errors.isEmpty());

    ASSERT_TRUE(gl->context->makeCurrent(gl->surface.get()));
    renderer->release();
}

} // namespace
