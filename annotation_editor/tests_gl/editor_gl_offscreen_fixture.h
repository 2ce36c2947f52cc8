#pragma once

// The set-up most editor GL tests share: a current context, a renderer drawing into a square
// offscreen target cleared to transparent black, an orthographic camera looking down -Z on the
// square -halfExtent..halfExtent, a scene root, and pixel probes.

#include "scene/core/orthographic_camera.h"
#include "scene/core/render_target.h"
#include "scene/core/scene_root.h"
#include "scene/gl/gl_renderer.h"
#include "testing/gl_test_support.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace editor_gl_test {

using Rgba = std::array<int, 4>;

inline void expectRgbaNear(const Rgba &actual, const Rgba &expected, int tolerance = 1,
                           const char *what = "")
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " (channel " << i << ")";
}

// What the offscreen view looks at.
struct OffscreenView
{
    int size = 64;
    float halfExtent = 1;
    float cameraHeight = 10;
    float near = 0.1f;
    float far = 100;
    bool depthAndStencil = false;
};

class OffscreenGlTest : public ::testing::Test
{
protected:
    explicit OffscreenGlTest(OffscreenView view = {}) : m_view(view) {}

    void SetUp() override
    {
        gl = testing_support::makeCurrentGlContext();
        if (!gl)
            return;
        camera = std::make_shared<scene::OrthographicCamera>(-m_view.halfExtent, m_view.halfExtent,
                                                             m_view.halfExtent, -m_view.halfExtent,
                                                             m_view.near, m_view.far);
        camera->setPosition(0, 0, m_view.cameraHeight);
        camera->updateMatrixWorld();
        target = m_view.depthAndStencil
                     ? std::make_unique<scene::RenderTarget>(m_view.size, m_view.size,
                                                             scene::TextureDataType::UnsignedByte,
                                                             true, true)
                     : std::make_unique<scene::RenderTarget>(m_view.size, m_view.size);
        root = std::make_shared<scene::Scene>();
        resetRenderer();
    }
    void TearDown() override
    {
        if (renderer)
            renderer->release();
        renderer.reset();
        target.reset();
    }

    [[nodiscard]] int size() const { return m_view.size; }

    // A fresh renderer on the target, so that a compile error is the next draw's own.
    void resetRenderer()
    {
        if (renderer)
            renderer->release();
        renderer = std::make_unique<scene::GlRenderer>();
        renderer->setClearColor(scene::Color{0, 0, 0, 0});
        renderer->setRenderTarget(target.get());
    }

    // Draws the scene (the fixture's root by default) seen by the camera (the fixture's by
    // default); a program error fails the test.
    void render(scene::Scene *scene = nullptr, scene::Camera *viewCamera = nullptr)
    {
        renderer->render(scene ? *scene : *root, viewCamera ? *viewCamera : *camera);
        EXPECT_TRUE(renderer->lastProgramError().isEmpty())
            << renderer->lastProgramError().toStdString();
    }

    // The target pixel column or row under a scene coordinate.
    [[nodiscard]] int pixelOf(float coordinate) const
    {
        const float unit = (coordinate + m_view.halfExtent) / (2 * m_view.halfExtent);
        return std::clamp(static_cast<int>(unit * m_view.size), 0, m_view.size - 1);
    }
    // The pixel of the target, rows counted bottom-up.
    [[nodiscard]] Rgba probePixel(int x, int y)
    {
        std::array<std::uint8_t, 4> texel{};
        EXPECT_TRUE(renderer->readRenderTargetPixels(*target, x, y, 1, 1, texel));
        return {texel[0], texel[1], texel[2], texel[3]};
    }
    // The pixel under the scene position (x, y).
    [[nodiscard]] Rgba probe(float x, float y) { return probePixel(pixelOf(x), pixelOf(y)); }
    // The whole target, top row first.
    [[nodiscard]] QImage image()
    {
        const int side = m_view.size;
        QImage result(side, side, QImage::Format_RGBA8888);
        std::vector<std::uint8_t> texels(std::size_t(side) * std::size_t(side) * 4);
        EXPECT_TRUE(renderer->readRenderTargetPixels(*target, 0, 0, side, side, texels));
        for (int row = 0; row < side; ++row)
            std::memcpy(result.scanLine(side - 1 - row),
                        texels.data() + std::size_t(row) * std::size_t(side) * 4,
                        std::size_t(side) * 4);
        return result;
    }

    std::unique_ptr<testing_support::GlContext> gl;
    std::unique_ptr<scene::GlRenderer> renderer;
    std::shared_ptr<scene::OrthographicCamera> camera;
    std::unique_ptr<scene::RenderTarget> target;
    std::shared_ptr<scene::Scene> root;

private:
    OffscreenView m_view;
};

} // namespace editor_gl_test

// At the top of a test of a fixture with a `gl` member: skips without a context, or fails
// under REQUIRE_GL=1.
#define EDITOR_GL_REQUIRE()                                                                        \
    do {                                                                                           \
        if (!gl) {                                                                                 \
            if (::testing_support::glRequired())                                                   \
                FAIL() << "No OpenGL context, but REQUIRE_GL=1";                                   \
            GTEST_SKIP() << "No OpenGL context on this machine";                                   \
        }                                                                                          \
    } while (false)
