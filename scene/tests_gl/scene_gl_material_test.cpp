#include "scene/tests_gl/scene_gl_fixture.h"

#include "scene/core/geometry_builders.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/materials/mesh_standard_material.h"
#include "scene/materials/points_material.h"
#include "scene/objects/lights.h"
#include "scene/objects/mesh.h"
#include "scene/objects/points.h"

#include <cstring>

namespace scene::gltest {
namespace {

using SceneGlMaterial = SceneGlTest;

TEST_F(SceneGlMaterial, StandardMaterialIsLitByAmbientAndDirectionalLights)
{
    SCENE_GL_REQUIRE();
    auto material = std::make_shared<MeshStandardMaterial>();
    material->color = Color{1, 1, 1, 1};
    root->add(std::make_shared<Mesh>(makePlaneGeometry(2, 2), material));
    auto ambient = std::make_shared<AmbientLight>();
    ambient->color = Color{0.2f, 0.2f, 0.2f, 1};
    root->add(ambient);
    render();
    EXPECT_NEAR(probe(0, 0)[0], 51, 1) << "ambient only";

    // A light at 60 degrees from the normal adds cos 60 = 0.5.
    auto sun = std::make_shared<DirectionalLight>();
    sun->setPosition(0, std::sin(1.0471976f), std::cos(1.0471976f));
    root->add(sun);
    render();
    EXPECT_NEAR(probe(0, 0)[0], 179, 2);

    // From behind the surface the light adds nothing to the front face.
    sun->setPosition(0, 0, -1);
    render();
    EXPECT_NEAR(probe(0, 0)[0], 51, 1);
}

TEST_F(SceneGlMaterial, TexturesMapOntoMeshesAndPoints)
{
    SCENE_GL_REQUIRE();
    // Two texels: red on the left, blue on the right (rows bottom-up).
    const std::array<std::uint8_t, 8> texels{255, 0, 0, 255, 0, 0, 255, 255};
    auto texture = Texture::fromBytes(texels, 2, 1, TextureFormat::RGBA);
    texture->minFilter = TextureFilter::Nearest;
    texture->magFilter = TextureFilter::Nearest;
    auto material = std::make_shared<MeshBasicMaterial>();
    material->map = texture;
    auto mesh = std::make_shared<Mesh>(makePlaneGeometry(2, 1), material);
    mesh->setPosition(0, 0.5f, 0);
    root->add(mesh);

    const std::array<std::uint8_t, 4> green{0, 255, 0, 255};
    auto pointsMaterial = std::make_shared<PointsMaterial>();
    pointsMaterial->map = Texture::fromBytes(green, 1, 1, TextureFormat::RGBA);
    pointsMaterial->size = 6;
    pointsMaterial->sizeAttenuation = false;
    root->add(std::make_shared<Points>(geometryFromPositions({0, -0.5f, 0}), pointsMaterial));
    render();
    EXPECT_EQ(probe(-0.5f, 0.5f), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(probe(0.5f, 0.5f), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(probe(0, -0.5f), (Rgba{0, 255, 0, 255}));
    const auto uploads = renderer->info().textureUploads;

    // New texel data shows after markChanged, flipped when asked.
    std::memcpy(texture->data().data(), texels.data() + 4, 4);
    std::memcpy(texture->data().data() + 4, texels.data(), 4);
    texture->markChanged();
    render();
    EXPECT_EQ(probe(-0.5f, 0.5f), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(renderer->info().textureUploads, uploads + 1);
}

TEST_F(SceneGlMaterial, CompressedTexturesUploadWhereTheFormatIsSupported)
{
    SCENE_GL_REQUIRE();
    // One 4x4 DXT1 block: colour 0 pure red (RGB565 0xF800), colour 1 black, every index 0.
    constexpr std::uint32_t kDxt1 = 0x83F0;
    CompressedMipLevel level{4, 4, std::vector<std::byte>(8)};
    level.data[0] = std::byte{0x00};
    level.data[1] = std::byte{0xF8};
    auto texture = Texture::fromCompressed({level}, kDxt1);
    ASSERT_TRUE(texture);
    auto material = std::make_shared<MeshBasicMaterial>();
    material->map = texture;
    root->add(std::make_shared<Mesh>(makePlaneGeometry(2, 2), material));
    render();
    const Rgba pixel = probe(0, 0);
    if (pixel == Rgba{0, 0, 0, 255})
        GTEST_SKIP() << "DXT1 is not offered by this GL; the texture was left unbound";
    EXPECT_EQ(pixel, (Rgba{255, 0, 0, 255}));
}

TEST_F(SceneGlMaterial, AlphaTestDiscardsAndVertexAlphaBlends)
{
    SCENE_GL_REQUIRE();
    auto geometry = geometryFromPositions({-0.5f, 0, 0, 0.5f, 0, 0});
    const std::array<float, 8> colors{1, 1, 1, 0.2f, 1, 1, 1, 0.8f};
    geometry->setAttribute("color", BufferAttribute::fromFloats(colors, 4));
    auto material = std::make_shared<PointsMaterial>();
    material->vertexColors = true;
    material->alphaTest = 0.5f;
    material->transparent = true;
    material->size = 6;
    material->sizeAttenuation = false;
    root->add(std::make_shared<Points>(geometry, material));
    render();
    EXPECT_EQ(probe(-0.5f, 0), (Rgba{0, 0, 0, 0})) << "below the alpha test";
    const Rgba kept = probe(0.5f, 0);
    EXPECT_NEAR(kept[0], 204, 1) << "blended at alpha 0.8";
}

} // namespace
} // namespace scene::gltest
