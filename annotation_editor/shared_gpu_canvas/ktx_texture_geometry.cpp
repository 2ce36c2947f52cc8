#include "annotation_editor/shared_gpu_canvas/ktx_texture_geometry.h"

#include "scene/core/buffer_attribute.h"
#include "scene/core/buffer_geometry.h"
#include "scene/core/texture.h"

namespace annotation_editor {

bool flipGeometryY(const scene::Texture *texture, scene::BufferGeometry *geometry)
{
    const QString flippedKey = QStringLiteral("uvFlippedY");
    if (!texture || !geometry ||
        !texture->userData.value(QStringLiteral("isKtxTexture")).toBool() ||
        geometry->userData.value(flippedKey).toBool()) {
        return false;
    }
    scene::BufferAttribute *uv = geometry->attribute("uv");
    if (!uv || uv->itemSize() < 2)
        return false;
    for (std::size_t item = 0; item < uv->count(); ++item)
        uv->setComponent(item, 1, 1.0f - uv->component(item, 1));
    geometry->userData.insert(flippedKey, true);
    uv->markChanged();
    return true;
}

} // namespace annotation_editor
