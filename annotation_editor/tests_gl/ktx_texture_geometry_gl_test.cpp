// A flip of the texture coordinates after a mesh was drawn reaches the GPU.

#include "annotation_editor/shared_gpu_canvas/ktx_texture_geometry.h"
#include "scene/core/buffer_geometry.h"
#include "scene/core/geometry_builders.h"
#include "scene/core/orthographic_camera.h"
#include "scene/core/render_target.h"
#include "scene/core/scene_root.h"
#include "scene/core/texture.h"
#include "scene/gl/gl_renderer.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/mesh.h"
#include "testing/gl_test_support.h"

#include <gtest/gtest.h>

#include <array>

using annotation_editor::flipGeometryY;

namespace {

// Two texels, rows bottom-up: red below, green above.
std::shared_ptr<scene::Texture> redBelowGreenTextureForGl(bool ktx)
{
    const std::array<std::uint8_t, 8> texels{255, 0, 0, 255, 0, 255, 0, 255};
    auto texture = scene::Texture::fromBytes(texels, 1, 2, scene::TextureFormat::RGBA);
    texture->minFilter = scene::TextureFilter::Nearest;
    texture->magFilter = scene::TextureFilter::Nearest;
    if (ktx)
        texture->userData.insert(QStringLiteral("isKtxTexture"), true);
    return texture;
}

} // namespace

TEST(KtxTextureGeometryGl, AFlipAfterTheFirstDrawReachesTheGpu)
{
    GL_TEST_REQUIRE_CONTEXT(context);
    scene::GlRenderer renderer;
    scene::RenderTarget target(8, 8);
    renderer.setRenderTarget(&target);
    scene::Scene sceneRoot;
    auto material = std::make_shared<scene::MeshBasicMaterial>();
    material->map = redBelowGreenTextureForGl(true);
    auto geometry = scene::makePlaneGeometry(2, 2);
    sceneRoot.add(std::make_shared<scene::Mesh>(geometry, material));
    scene::OrthographicCamera camera(-1, 1, 1, -1, 0.1f, 10);
    camera.setPosition(0, 0, 5);
    camera.updateMatrixWorld();

    // Rows of the target are read bottom-up: row 7 is the top.
    const auto topAndBottom = [&] {
        renderer.render(sceneRoot, camera);
        std::array<std::uint8_t, 4> top{};
        std::array<std::uint8_t, 4> bottom{};
        EXPECT_TRUE(renderer.readRenderTargetPixels(target, 4, 7, 1, 1, top));
        EXPECT_TRUE(renderer.readRenderTargetPixels(target, 4, 0, 1, 1, bottom));
        return std::array<int, 2>{top[0] > 200   ? 'r'
                                  : top[1] > 200 ? 'g'
                                                 : '?',
                                  bottom[0] > 200   ? 'r'
                                  : bottom[1] > 200 ? 'g'
                                                    : '?'};
    };
    EXPECT_EQ(topAndBottom(), (std::array<int, 2>{'g', 'r'}));
    ASSERT_TRUE(flipGeometryY(material->map.get(), geometry.get()));
    EXPECT_EQ(topAndBottom(), (std::array<int, 2>{'r', 'g'}));
    renderer.release();
}
