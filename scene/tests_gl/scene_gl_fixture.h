#pragma once

#include "scene/core/buffer_geometry.h"
#include "scene/core/orthographic_camera.h"
#include "scene/core/render_target.h"
#include "scene/core/scene_root.h"
#include "scene/gl/gl_renderer.h"
#include "scene/materials/mesh_basic_material.h"
#include "testing/gl_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace scene::gltest {

using Rgba = std::array<int, 4>;

// A 64x64 RGBA8 target with depth and stencil, an orthographic camera at z = 10 looking down
// -Z onto the square -1..1, and a renderer clearing to transparent black.
class SceneGlTest : public ::testing::Test
{
protected:
    static constexpr int kSize = 64;

    void SetUp() override;
    void TearDown() override;

    // Pixel of the render target at device coordinates (x, y) in -1..1.
    [[nodiscard]] Rgba probe(float x, float y);
    void render() { renderer->render(*root, *camera); }

    std::unique_ptr<testing_support::GlContext> gl;
    std::unique_ptr<GlRenderer> renderer;
    std::shared_ptr<Scene> root;
    std::shared_ptr<OrthographicCamera> camera;
    std::unique_ptr<RenderTarget> target;
};

// Positions (x, y, z triples) as a geometry.
[[nodiscard]] std::shared_ptr<BufferGeometry> geometryFromPositions(std::vector<float> positions);
// A rectangle x0..x1, y0..y1 at height z, facing +Z.
[[nodiscard]] std::shared_ptr<BufferGeometry> makeRect(float x0, float y0, float x1, float y1,
                                                       float z = 0);

// An unlit material of one colour.
inline std::shared_ptr<MeshBasicMaterial> basicMaterial(Color color)
{
    auto material = std::make_shared<MeshBasicMaterial>();
    material->color = color;
    return material;
}

} // namespace scene::gltest

#define SCENE_GL_REQUIRE()                                                                         \
    do {                                                                                           \
        if (!gl) {                                                                                 \
            if (::testing_support::glRequired())                                                   \
                FAIL() << "No OpenGL context, but REQUIRE_GL=1";                                   \
            GTEST_SKIP() << "No OpenGL context on this machine";                                   \
        }                                                                                          \
    } while (false)
