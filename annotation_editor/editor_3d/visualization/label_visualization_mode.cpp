#include "annotation_editor/editor_3d/visualization/label_visualization_mode.h"

#include "annotation_editor/editor_3d/visualization/lidar_intensity_range.h"
#include "annotation_editor/editor_3d/visualization/shader_color_text.h"
#include "annotation_editor/editor_3d/visualization/shader_number_text.h"

#include <QStringList>

namespace annotation_editor {

QString colorSwitchCasesText(const std::vector<std::pair<int, scene::Color>> &colors, int decimals)
{
    QStringList cases;
    for (const auto &[code, color] : colors)
        cases << QStringLiteral("    case %1: return %2;")
                     .arg(code)
                     .arg(opaqueVec4Text(color, decimals));
    return cases.join(QLatin1Char('\n'));
}

QString colorTableKeyText(const std::vector<std::pair<int, scene::Color>> &colors)
{
    QStringList entries;
    for (const auto &[code, color] : colors)
        entries << QString::number(code) + QLatin1Char(':') + rgbChannelsText(color, 9);
    return entries.join(QLatin1Char(';'));
}

LabelVisualizationMode::LabelVisualizationMode(
    const std::vector<std::pair<int, QColor>> &labelColors)
{
    m_labelColors.reserve(labelColors.size());
    for (const auto &[code, color] : labelColors)
        m_labelColors.emplace_back(code, uiColorToSceneColor(color));
}

bool LabelVisualizationMode::equals(const VisualizationMode &other) const
{
    const auto *label = dynamic_cast<const LabelVisualizationMode *>(&other);
    return label && label->m_labelColors == m_labelColors;
}

QString
LabelVisualizationMode::glslFunctionGetColorCacheKey(const kestrum::common::LidarFrameKey &) const
{
    return colorTableKeyText(m_labelColors);
}

QString
LabelVisualizationMode::glslFunctionGetColorText(const kestrum::common::LidarFrameKey &) const
{
    if (m_labelColors.empty())
        return fallbackNeutralText();
    return QStringLiteral("vec4 getColor(float value) {\n"
                          "  int intValue = int(value);\n"
                          "  switch (intValue) {\n"
                          "%1\n"
                          "  }\n"
                          "  return %2;\n"
                          "}\n")
        .arg(colorSwitchCasesText(m_labelColors, 2), opaqueVec4Text(fallbackColor(), 2));
}

} // namespace annotation_editor
