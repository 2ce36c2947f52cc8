#include "annotation_editor/editor_3d/visualization/image_projection_textures.h"

#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"

#include "kestrum_common/segmentation/texture_pool.h"
#include "scene/core/texture.h"

#include <algorithm>

namespace annotation_editor {

std::optional<ImageProjectionTexture>
imageProjectionTextureOf(std::shared_ptr<scene::Texture> texture)
{
    if (!texture)
        return std::nullopt;
    const QString imageUrl = texture->userData.value(QStringLiteral("imageUrl")).toString();
    if (imageUrl.isEmpty())
        return std::nullopt;
    ImageProjectionTexture result;
    result.imageUrl = imageUrl;
    const QVariant sizeInfo = texture->userData.value(QStringLiteral("textureSizeInfo"));
    if (sizeInfo.canConvert<kestrum::common::TextureSizeInfo>()) {
        const QSize size = sizeInfo.value<kestrum::common::TextureSizeInfo>().sourceImageSize;
        if (size.width() > 0 && size.height() > 0)
            result.originalImageSize = size;
    }
    result.isKtxTexture = texture->userData.value(QStringLiteral("isKtxTexture")).toBool();
    result.texture = std::move(texture);
    return result;
}

ImageProjectionVisualizationMode::TexturesByLayerKey
imageProjectionTexturesByLayerKey(const kestrum::common::TexturesByFrameKey &pooled,
                                  const SceneTextureOfPooled &sceneTextureOf)
{
    ImageProjectionVisualizationMode::TexturesByLayerKey result;
    for (const auto &[frame, textures] : pooled) {
        auto &layer = result[frame.key];
        for (const auto &pooledTexture : textures) {
            if (!pooledTexture || !sceneTextureOf)
                continue;
            if (auto texture = imageProjectionTextureOf(sceneTextureOf(*pooledTexture)))
                layer.push_back(std::move(*texture));
        }
    }
    return result;
}

ImageProjectionModeOffer::ImageProjectionModeOffer(
    kestrum::common::ImageProjectionLoaderCubit &loader, Viewer3dControllerCubit &controller,
    SceneTextureOfPooled sceneTextureOf, QObject *parent)
    : QObject(parent), m_controller(&controller), m_sceneTextureOf(std::move(sceneTextureOf))
{
    onLoaderState(loader.state());
    loader.listen(this, [this](const kestrum::common::ImageProjectionLoaderState &state) {
        onLoaderState(state);
    });
}

void ImageProjectionModeOffer::onLoaderState(
    const kestrum::common::ImageProjectionLoaderState &state)
{
    if (!state.texturesByFrameKey.hasData() || !m_controller || m_controller->isClosed())
        return;
    auto textures =
        imageProjectionTexturesByLayerKey(*state.texturesByFrameKey.data, m_sceneTextureOf);
    const bool any = std::any_of(textures.begin(), textures.end(),
                                 [](const auto &entry) { return !entry.second.empty(); });
    if (!any)
        return;
    m_offered = std::make_shared<ImageProjectionVisualizationMode>(std::move(textures));
    m_controller->addAvailableVisualizationMode(m_offered, false);
}

} // namespace annotation_editor
