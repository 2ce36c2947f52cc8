#include "annotation_editor/editor_3d/visualization/neutral_visualization_mode.h"

#include "annotation_editor/editor_3d/visualization/shader_color_text.h"
#include "annotation_editor/editor_3d/visualization/shader_number_text.h"

namespace annotation_editor {

std::shared_ptr<NeutralVisualizationMode> NeutralVisualizationMode::white()
{
    return std::make_shared<NeutralVisualizationMode>(scene::Color{1, 1, 1, 1});
}

bool NeutralVisualizationMode::equals(const VisualizationMode &other) const
{
    const auto *neutral = dynamic_cast<const NeutralVisualizationMode *>(&other);
    return neutral && neutral->m_color.r == m_color.r && neutral->m_color.g == m_color.g &&
           neutral->m_color.b == m_color.b;
}

QString
NeutralVisualizationMode::glslFunctionGetColorCacheKey(const kestrum::common::LidarFrameKey &) const
{
    return rgbChannelsText(m_color, 9);
}

QString
NeutralVisualizationMode::glslFunctionGetColorText(const kestrum::common::LidarFrameKey &) const
{
    return QStringLiteral("vec4 getColor(float value) {\n"
                          "  return vec4(%1, 1.0);\n"
                          "}\n")
        .arg(rgbChannelsText(m_color, 2));
}

} // namespace annotation_editor
