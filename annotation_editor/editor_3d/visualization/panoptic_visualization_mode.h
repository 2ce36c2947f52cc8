#pragma once

#include "annotation_editor/editor_3d/visualization/visualization_mode.h"

#include <QColor>

#include <optional>
#include <utility>
#include <vector>

namespace annotation_editor {

// Points of no object instance in their category's colour, every instance in its own hue from
// the golden-ratio sequence; with a focus category (>= 0) the other categories are grey.
class PanopticVisualizationMode final : public VisualizationMode
{
public:
    // Without colours the default palette of 50 categories is used. Every construction takes
    // a new instance serial, so two modes never share a program cache key.
    explicit PanopticVisualizationMode(
        const std::optional<std::vector<std::pair<int, QColor>>> &categoryColors = std::nullopt,
        int focusCategory = -1);

    [[nodiscard]] static std::vector<std::pair<int, scene::Color>> defaultPalette();

    [[nodiscard]] const std::vector<std::pair<int, scene::Color>> &categoryColors() const
    {
        return m_categoryColors;
    }
    [[nodiscard]] int focusCategory() const { return m_focusCategory; }
    [[nodiscard]] int instanceSerial() const { return m_instanceSerial; }

    [[nodiscard]] VisualizationModeName modeName() const override
    {
        return VisualizationModeName::panoptic;
    }
    // Sets the uniform "focusCategory" from the material's user data entry of that name
    // (-1 when absent).
    std::map<std::string, scene::UniformValue> &
    initUniforms(scene::Material &material) const override;
    [[nodiscard]] QString programCacheKey(const kestrum::common::LidarFrameKey &) const override;
    [[nodiscard]] bool equals(const VisualizationMode &other) const override;

protected:
    [[nodiscard]] QString
    glslFunctionGetColorCacheKey(const kestrum::common::LidarFrameKey &layerKey) const override;
    [[nodiscard]] QString
    glslFunctionGetColorText(const kestrum::common::LidarFrameKey &layerKey) const override;

private:
    std::vector<std::pair<int, scene::Color>> m_categoryColors;
    int m_focusCategory;
    int m_instanceSerial;
};

} // namespace annotation_editor
