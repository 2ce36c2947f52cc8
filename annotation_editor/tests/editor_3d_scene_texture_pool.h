#pragma once

#include "kestrum_common/segmentation/texture_pool.h"
#include "scene/core/texture.h"

#include <QFuture>
#include <QSize>
#include <QVariant>

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace editor_3d_test {

// A pooled texture that carries its scene texture, as the app's uploaded KTX textures do.
class ScenePooledTexture final : public kestrum::common::PooledTexture
{
public:
    explicit ScenePooledTexture(std::shared_ptr<scene::Texture> texture)
        : sceneTexture(std::move(texture))
    {}
    std::shared_ptr<scene::Texture> sceneTexture;
};

// A texture pool over prepared scene textures by address, counting references. An address it
// does not know gives a pooled texture without a scene texture (not uploaded yet).
class SceneTexturePool final : public kestrum::common::TexturePool
{
public:
    // A width x height texture of one colour with the user data the pool and the uploader
    // write: "imageUrl", "textureSizeInfo" (the source size) and "isKtxTexture".
    void add(const QString &url, std::array<std::uint8_t, 4> rgba, QSize sourceSize,
             bool isKtx = false)
    {
        std::vector<std::uint8_t> texels;
        for (int i = 0; i < 4; ++i)
            texels.insert(texels.end(), rgba.begin(), rgba.end());
        auto texture = scene::Texture::fromBytes(texels, 2, 2, scene::TextureFormat::RGBA);
        texture->userData.insert(QStringLiteral("imageUrl"), url);
        if (sourceSize.isValid())
            texture->userData.insert(
                QStringLiteral("textureSizeInfo"),
                QVariant::fromValue(kestrum::common::TextureSizeInfo{sourceSize, QSize(2, 2)}));
        texture->userData.insert(QStringLiteral("isKtxTexture"), isKtx);
        textures[url] = std::move(texture);
    }

    QFuture<std::shared_ptr<kestrum::common::PooledTexture>>
    retain(const kestrum::common::TextureKey &key) override
    {
        ++references[key.url];
        ++retains;
        const auto found = textures.find(key.url);
        return QtFuture::makeReadyFuture<std::shared_ptr<kestrum::common::PooledTexture>>(
            std::make_shared<ScenePooledTexture>(found == textures.end() ? nullptr
                                                                         : found->second));
    }
    void release(const kestrum::common::TextureKey &key) override
    {
        --references[key.url];
        ++releases;
    }

    // The resolver the projection textures take.
    static std::shared_ptr<scene::Texture>
    sceneTextureOf(const kestrum::common::PooledTexture &pooled)
    {
        const auto *texture = dynamic_cast<const ScenePooledTexture *>(&pooled);
        return texture ? texture->sceneTexture : nullptr;
    }

    std::map<QString, std::shared_ptr<scene::Texture>> textures;
    std::map<QString, int> references;
    int retains = 0;
    int releases = 0;
};

} // namespace editor_3d_test
