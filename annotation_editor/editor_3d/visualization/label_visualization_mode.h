#pragma once

#include "annotation_editor/editor_3d/visualization/visualization_mode.h"

#include <QColor>

#include <utility>
#include <vector>

namespace annotation_editor {

// Each point in the colour of its label code (the per-point byte); unknown codes grey.
class LabelVisualizationMode final : public VisualizationMode
{
public:
    // Label code to UI colour, in the order the shader's cases are written.
    explicit LabelVisualizationMode(const std::vector<std::pair<int, QColor>> &labelColors);

    [[nodiscard]] const std::vector<std::pair<int, scene::Color>> &labelColors() const
    {
        return m_labelColors;
    }

    [[nodiscard]] VisualizationModeName modeName() const override
    {
        return VisualizationModeName::label;
    }
    [[nodiscard]] QString programCacheKey(const kestrum::common::LidarFrameKey &) const override
    {
        return QStringLiteral("0");
    }
    [[nodiscard]] bool equals(const VisualizationMode &other) const override;

protected:
    [[nodiscard]] QString
    glslFunctionGetColorCacheKey(const kestrum::common::LidarFrameKey &layerKey) const override;
    [[nodiscard]] QString
    glslFunctionGetColorText(const kestrum::common::LidarFrameKey &layerKey) const override;

private:
    std::vector<std::pair<int, scene::Color>> m_labelColors;
};

// The cases "case <code>: return vec4(r, g, b, 1.0);" of a colour table, one a line.
[[nodiscard]] QString colorSwitchCasesText(const std::vector<std::pair<int, scene::Color>> &colors,
                                           int decimals);
// The exact inputs of a colour table, for cache keys.
[[nodiscard]] QString colorTableKeyText(const std::vector<std::pair<int, scene::Color>> &colors);

} // namespace annotation_editor
