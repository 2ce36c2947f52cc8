// A pooled KTX texture made into a renderer texture and sampled on screen.

#include "halvane/shared_widgets/ktx_container.h"
#include "halvane/shared_widgets/ktx_texture_uploader.h"
#include "halvane/shared_widgets/three_js_ktx_loader.h"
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
#include <cstring>

using namespace halvane;

namespace {

constexpr std::uint32_t kS3tcDxt1Rgb = 0x83F0;

void appendKtxWord(QByteArray &out, std::uint32_t value)
{
    out.append(reinterpret_cast<const char *>(&value), 4);
}

// A 4 x 4 one-level DXT1 file whose only block is solid red.
QByteArray solidRedDxt1Ktx()
{
    QByteArray out("\xABKTX 11\xBB\r\n\x1A\n", 12);
    for (std::uint32_t word :
         {0x04030201u, 0u, 1u, 0u, kS3tcDxt1Rgb, 0x1907u, 4u, 4u, 0u, 0u, 1u, 1u, 0u}) {
        appendKtxWord(out, word);
    }
    appendKtxWord(out, 8);
    const std::array<std::uint8_t, 8> block{0x00, 0xF8, 0x00, 0x00, 0, 0, 0, 0};
    out.append(reinterpret_cast<const char *>(block.data()), block.size());
    return out;
}

} // namespace

TEST(KtxTextureUploadGl, PooledKtxTextureIsSampledByTheRenderer)
{
    GL_TEST_REQUIRE_CONTEXT(context);
    KtxPoolTexture pooled(KtxContainer::parse(solidRedDxt1Ktx()));
    pooled.userData.insert(QStringLiteral("isKtxTexture"), true);
    KtxTextureUploader uploader;
    const auto formats = KtxTextureUploader::currentContextFormats();
    if (std::find(formats.begin(), formats.end(), kS3tcDxt1Rgb) == formats.end())
        GTEST_SKIP() << "this driver offers no DXT1";
    uploader.initTexture(pooled);
    ASSERT_NE(pooled.sceneTexture(), nullptr);
    EXPECT_TRUE(pooled.sceneTexture()->isCompressed());
    EXPECT_EQ(pooled.sceneTexture()->compressedFormat(), kS3tcDxt1Rgb);
    EXPECT_TRUE(pooled.sceneTexture()->userData.value(QStringLiteral("isKtxTexture")).toBool());

    scene::GlRenderer renderer;
    scene::RenderTarget target(16, 16);
    renderer.setRenderTarget(&target);
    renderer.setClearColor(scene::Color{0, 0, 1, 1});
    scene::Scene sceneRoot;
    auto material = std::make_shared<scene::MeshBasicMaterial>();
    material->map = pooled.sceneTexture();
    sceneRoot.add(std::make_shared<scene::Mesh>(scene::makePlaneGeometry(2, 2), material));
    scene::OrthographicCamera camera(-1, 1, 1, -1, 0.1f, 10);
    camera.setPosition(0, 0, 5);
    camera.updateMatrixWorld();
    renderer.render(sceneRoot, camera);
    std::array<std::uint8_t, 4> texel{};
    ASSERT_TRUE(renderer.readRenderTargetPixels(target, 8, 8, 1, 1, texel));
    EXPECT_GE(texel[0], 250);
    EXPECT_LE(texel[1], 5);
    EXPECT_LE(texel[2], 5);
    renderer.release();
}

TEST(KtxTextureUploadGl, FormatTheDriverLacksIsAClearError)
{
    KtxPoolTexture pooled(KtxContainer::parse(solidRedDxt1Ktx()));
    KtxTextureUploader uploader([] { return std::vector<std::uint32_t>{0x9274}; });
    try {
        uploader.initTexture(pooled);
        FAIL() << "an unsupported format was accepted";
    } catch (const KtxFormatError &error) {
        EXPECT_NE(std::string(error.what()).find("0x83f0"), std::string::npos) << error.what();
    }
    EXPECT_EQ(pooled.sceneTexture(), nullptr);
}
