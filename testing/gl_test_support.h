#pragma once

#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <memory>

namespace testing_support {

// A current GL 3.3 core (or better) context on an offscreen surface, for GL tests.
struct GlContext
{
    std::unique_ptr<QOpenGLContext> context;
    std::unique_ptr<QOffscreenSurface> surface;
};

// Makes a context current, or returns nothing when the machine has none. Tests skip then,
// unless REQUIRE_GL=1, in which case they must fail: see GL_TEST_REQUIRE_CONTEXT.
std::unique_ptr<GlContext> makeCurrentGlContext();

[[nodiscard]] bool glRequired();

} // namespace testing_support

// Use at the top of a GL test: skips without a context, or fails under REQUIRE_GL=1.
#define GL_TEST_REQUIRE_CONTEXT(name)                                                              \
    auto name = ::testing_support::makeCurrentGlContext();                                        \
    if (!name) {                                                                                   \
        if (::testing_support::glRequired())                                                       \
            FAIL() << "No OpenGL context, but REQUIRE_GL=1";                                       \
        GTEST_SKIP() << "No OpenGL context on this machine";                                       \
    }
