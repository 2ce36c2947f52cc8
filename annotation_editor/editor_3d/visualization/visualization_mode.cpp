#include "annotation_editor/editor_3d/visualization/visualization_mode.h"

#include "annotation_editor/editor_3d/visualization/neutral_visualization_mode.h"
#include "scene/core/buffer_attribute.h"
#include "scene/core/buffer_geometry.h"

#include <QHash>

#include <map>
#include <mutex>

namespace annotation_editor {

namespace {

// Shader texts by mode name and inputs; lives for the whole process and only grows.
struct GlslFunctionGetColorCache
{
    std::mutex mutex;
    std::map<VisualizationModeName, QHash<QString, QString>> texts;
};

GlslFunctionGetColorCache &glslFunctionGetColorCache()
{
    static GlslFunctionGetColorCache cache;
    return cache;
}

} // namespace

std::map<std::string, scene::UniformValue> &
VisualizationMode::initUniforms(scene::Material &material) const
{
    return material.uniforms;
}

QString
VisualizationMode::glslFunctionGetColor(const kestrum::common::LidarFrameKey &layerKey) const
{
    const QString key = glslFunctionGetColorCacheKey(layerKey);
    auto &cache = glslFunctionGetColorCache();
    {
        const std::lock_guard lock(cache.mutex);
        const auto &texts = cache.texts[modeName()];
        if (const auto found = texts.constFind(key); found != texts.constEnd())
            return *found;
    }
    // Written outside the lock: a mode's text may itself come from the cache.
    QString text = glslFunctionGetColorText(layerKey);
    const std::lock_guard lock(cache.mutex);
    return *cache.texts[modeName()].insert(key, std::move(text));
}

void VisualizationMode::changeColors(scene::BufferGeometry &geometry,
                                     const std::optional<std::vector<std::uint8_t>> &bytes) const
{
    if (!bytes)
        return;
    scene::BufferAttribute *attribute = geometry.attribute("customParam");
    if (attribute && attribute->type() == scene::AttributeType::UInt8 &&
        attribute->itemSize() == 1 && attribute->count() == bytes->size()) {
        std::copy(bytes->begin(), bytes->end(), attribute->values<std::uint8_t>().begin());
        attribute->markChanged();
        return;
    }
    auto replacement = scene::BufferAttribute::fromBytes(*bytes, 1, false);
    if (attribute)
        replacement->markChanged();
    geometry.setAttribute("customParam", std::move(replacement));
}

int VisualizationMode::orderKey(VisualizationModeName name)
{
    switch (name) {
    case VisualizationModeName::label:
        return 0;
    case VisualizationModeName::intensity:
        return 1;
    case VisualizationModeName::imageProjection:
        return 2;
    case VisualizationModeName::neutral:
        return 3;
    case VisualizationModeName::rainbow:
        return 4;
    case VisualizationModeName::panoptic:
        break;
    }
    return 5;
}

QString VisualizationMode::fallbackNeutralText()
{
    return NeutralVisualizationMode(fallbackColor()).glslFunctionGetColor({});
}

} // namespace annotation_editor
