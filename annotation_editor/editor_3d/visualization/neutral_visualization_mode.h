#pragma once

#include "annotation_editor/editor_3d/visualization/visualization_mode.h"

namespace annotation_editor {

// Every point in one colour.
class NeutralVisualizationMode final : public VisualizationMode
{
public:
    explicit NeutralVisualizationMode(const scene::Color &color) : m_color(color) {}
    // The mode over white.
    [[nodiscard]] static std::shared_ptr<NeutralVisualizationMode> white();

    [[nodiscard]] const scene::Color &color() const { return m_color; }

    [[nodiscard]] VisualizationModeName modeName() const override
    {
        return VisualizationModeName::neutral;
    }
    [[nodiscard]] QString programCacheKey(const kestrum::common::LidarFrameKey &) const override
    {
        return QStringLiteral("3");
    }
    // Equal when red, green and blue are.
    [[nodiscard]] bool equals(const VisualizationMode &other) const override;

protected:
    [[nodiscard]] QString
    glslFunctionGetColorCacheKey(const kestrum::common::LidarFrameKey &layerKey) const override;
    [[nodiscard]] QString
    glslFunctionGetColorText(const kestrum::common::LidarFrameKey &layerKey) const override;

private:
    scene::Color m_color;
};

} // namespace annotation_editor
