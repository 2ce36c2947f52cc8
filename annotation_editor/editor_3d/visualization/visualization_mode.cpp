#include "annotation_editor/editor_3d/visualization/visualization_mode.h"

#include "annotation_editor/editor_3d/visualization/neutral_visualization_mode.h"
#include "scene/core/buffer_attribute.h"
#include "scene/core/buffer_geometry.h"

#include <QHash>
#include <QtGlobal>

#include <algorithm>
#include <map>
#include <span>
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
    // The attribute is drawn for every position: a byte list of another length (a stale
    // projection of another frame) is cut or padded with zeros, never uploaded short.
    std::span<const std::uint8_t> source(*bytes);
    std::vector<std::uint8_t> fitted;
    if (const scene::BufferAttribute *positions = geometry.attribute("position");
        positions && positions->count() != bytes->size()) {
        qWarning("Point colour bytes: %zu for %zu points, fitted to the points", bytes->size(),
                 positions->count());
        fitted.assign(positions->count(), 0);
        std::copy_n(bytes->begin(), std::min(bytes->size(), fitted.size()), fitted.begin());
        source = fitted;
    }
    scene::BufferAttribute *attribute = geometry.attribute("customParam");
    if (attribute && attribute->type() == scene::AttributeType::UInt8 &&
        attribute->itemSize() == 1 && attribute->count() == source.size()) {
        std::copy(source.begin(), source.end(), attribute->values<std::uint8_t>().begin());
        attribute->markChanged();
        return;
    }
    auto replacement = scene::BufferAttribute::fromBytes(source, 1, false);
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
