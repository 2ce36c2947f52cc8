#pragma once

#include "annotation_editor/editor_3d/visualization/image_projection_visualization_mode.h"

#include "kestrum_common/segmentation/image_projection_loader_cubit.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace scene {
class Texture;
}

namespace annotation_editor {

class Viewer3dControllerCubit;

// The renderer's texture of a texture the pool gave, or null while it has none (not uploaded
// yet). The app answers with the uploaded KTX texture.
using SceneTextureOfPooled =
    std::function<std::shared_ptr<scene::Texture>(const kestrum::common::PooledTexture &)>;

// A camera texture for projection, from the user data the pool and the uploader put on the
// scene texture: "imageUrl" (text), "textureSizeInfo" (its source image size) and
// "isKtxTexture". None without a texture or an address; without size information the texture
// is kept and the mode skips it.
[[nodiscard]] std::optional<ImageProjectionTexture>
imageProjectionTextureOf(std::shared_ptr<scene::Texture> texture);

// The projection textures of every frame, in the order the pool gave them; pooled textures
// without a scene texture are left out.
[[nodiscard]] ImageProjectionVisualizationMode::TexturesByLayerKey
imageProjectionTexturesByLayerKey(const kestrum::common::TexturesByFrameKey &pooled,
                                  const SceneTextureOfPooled &sceneTextureOf);

// Offers the image projection mode once the camera textures of a sequence, retained through
// the texture pool by the loader, have loaded: the mode joins the controller's available
// modes (replacing an earlier one, and staying current when it was). A load that brings no
// texture offers nothing. The loader keeps the references and gives them back on close.
class ImageProjectionModeOffer final : public QObject
{
public:
    ImageProjectionModeOffer(kestrum::common::ImageProjectionLoaderCubit &loader,
                             Viewer3dControllerCubit &controller,
                             SceneTextureOfPooled sceneTextureOf, QObject *parent = nullptr);

    // The mode offered last, if any.
    [[nodiscard]] const std::shared_ptr<ImageProjectionVisualizationMode> &offeredMode() const
    {
        return m_offered;
    }

private:
    void onLoaderState(const kestrum::common::ImageProjectionLoaderState &state);

    QPointer<Viewer3dControllerCubit> m_controller;
    SceneTextureOfPooled m_sceneTextureOf;
    std::shared_ptr<ImageProjectionVisualizationMode> m_offered;
};

} // namespace annotation_editor
