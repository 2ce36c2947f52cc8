// Texture coordinates of meshes that show KTX textures are flipped once.

#include "annotation_editor/shared_gpu_canvas/ktx_texture_geometry.h"
#include "scene/core/buffer_attribute.h"
#include "scene/core/buffer_geometry.h"
#include "scene/core/geometry_builders.h"
#include "scene/core/texture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using annotation_editor::flipGeometryY;

namespace {

std::shared_ptr<scene::Texture> twoTexelTexture(bool ktx)
{
    const std::array<std::uint8_t, 8> texels{255, 0, 0, 255, 0, 255, 0, 255};
    auto texture = scene::Texture::fromBytes(texels, 1, 2, scene::TextureFormat::RGBA);
    if (ktx)
        texture->userData.insert(QStringLiteral("isKtxTexture"), true);
    return texture;
}

std::vector<float> uvYs(const scene::BufferGeometry &geometry)
{
    const scene::BufferAttribute &uv = *geometry.attribute("uv");
    std::vector<float> ys;
    for (std::size_t item = 0; item < uv.count(); ++item)
        ys.push_back(uv.component(item, 1));
    return ys;
}

} // namespace

TEST(KtxTextureGeometry, FlipsTheTextureCoordinatesOfKtxMeshesOnce)
{
    const auto ktx = twoTexelTexture(true);
    const auto plain = twoTexelTexture(false);
    struct Case
    {
        const char *name;
        const scene::Texture *texture;
        bool withUv;
        bool flips;
    };
    const Case cases[] = {
        {"a KTX texture", ktx.get(), true, true},
        {"another texture", plain.get(), true, false},
        {"no texture", nullptr, true, false},
        {"a geometry without texture coordinates", ktx.get(), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto geometry = scene::makePlaneGeometry(2, 2);
        if (!c.withUv)
            geometry->deleteAttribute("uv");
        const std::vector<float> before = c.withUv ? uvYs(*geometry) : std::vector<float>{};
        const auto version = c.withUv ? geometry->attribute("uv")->version() : 0u;
        EXPECT_EQ(flipGeometryY(c.texture, geometry.get()), c.flips);
        EXPECT_EQ(geometry->userData.value(QStringLiteral("uvFlippedY")).toBool(), c.flips);
        if (!c.withUv)
            continue;
        std::vector<float> expected = before;
        if (c.flips) {
            for (float &y : expected)
                y = 1.0f - y;
        }
        EXPECT_EQ(uvYs(*geometry), expected);
        EXPECT_EQ(geometry->attribute("uv")->version(), version + (c.flips ? 1u : 0u));

        // A second call changes nothing.
        EXPECT_FALSE(flipGeometryY(c.texture, geometry.get()));
        EXPECT_EQ(uvYs(*geometry), expected);
    }
    EXPECT_FALSE(flipGeometryY(ktx.get(), nullptr));
}
