#include "annotation_editor/editor_3d/visualization/lidar_intensity_visualization_mode.h"

#include "annotation_editor/editor_3d/visualization/shader_color_text.h"
#include "annotation_editor/editor_3d/visualization/shader_number_text.h"

#include <QStringList>

namespace annotation_editor {

namespace {

int intensityColorNumber(const scene::Color &color)
{
    return (sceneChannelToByte(color.r) << 16) ^ (sceneChannelToByte(color.g) << 8) ^
           sceneChannelToByte(color.b);
}

QString intensityRangeBranchText(const LidarIntensityRange &range)
{
    const QString lower = fixedDecimalText(range.lowerBound, 2);
    return QStringLiteral("  else if (value >= %1 && value <= %2) {\n"
                          "    lowerBound = %1;\n"
                          "    delta = %3;\n"
                          "    lowerColor = vec4(%4, 1.0);\n"
                          "    upperColor = vec4(%5, 0.0);\n"
                          "  }")
        .arg(lower, fixedDecimalText(range.upperBound, 2), fixedDecimalText(range.delta(), 2),
             rgbChannelsText(range.lowerColor, 2), rgbChannelsText(range.upperColor, 2));
}

} // namespace

QString intensityRangesKeyText(const std::vector<LidarIntensityRange> &ranges)
{
    QStringList parts;
    for (const auto &range : ranges) {
        parts << QStringList{shortestDoubleText(range.lowerBound),
                             shortestDoubleText(range.upperBound),
                             rgbChannelsText(range.lowerColor, 9),
                             rgbChannelsText(range.upperColor, 9),
                             shortestDoubleText(range.lowerLightness100),
                             shortestDoubleText(range.upperLightness100)}
                     .join(QLatin1Char('|'));
    }
    return parts.join(QLatin1Char('-'));
}

LidarIntensityVisualizationMode::LidarIntensityVisualizationMode(
    std::vector<LidarIntensityRange> ranges)
    : m_ranges(std::move(ranges))
{
    QStringList parts;
    for (const auto &range : m_ranges) {
        parts << QStringLiteral("%1|%2|%3|%4")
                     .arg(shortestDoubleText(range.lowerBound),
                          shortestDoubleText(range.upperBound))
                     .arg(intensityColorNumber(range.lowerColor))
                     .arg(intensityColorNumber(range.upperColor));
    }
    m_rangesKey = parts.join(QLatin1Char('-'));
}

std::shared_ptr<LidarIntensityVisualizationMode>
LidarIntensityVisualizationMode::withRanges(std::vector<LidarIntensityRange> ranges)
{
    return std::make_shared<LidarIntensityVisualizationMode>(std::move(ranges));
}

std::shared_ptr<LidarIntensityVisualizationMode> LidarIntensityVisualizationMode::fallback()
{
    return withRanges(fallbackIntensityRanges());
}

VisualizationModePtr LidarIntensityVisualizationMode::copyWithNewRanges(
    const std::vector<LidarIntensityRange> &ranges) const
{
    return withRanges(ranges);
}

bool LidarIntensityVisualizationMode::equals(const VisualizationMode &other) const
{
    const auto *intensity = dynamic_cast<const LidarIntensityVisualizationMode *>(&other);
    return intensity && intensity->m_ranges == m_ranges;
}

QString LidarIntensityVisualizationMode::glslFunctionGetColorCacheKey(
    const kestrum::common::LidarFrameKey &) const
{
    return intensityRangesKeyText(m_ranges);
}

QString LidarIntensityVisualizationMode::glslFunctionGetColorText(
    const kestrum::common::LidarFrameKey &) const
{
    if (m_ranges.empty())
        return fallbackNeutralText();
    QStringList branches;
    for (const auto &range : m_ranges)
        branches << intensityRangeBranchText(range);
    return QStringLiteral("vec4 getColor(float value) {\n"
                          "  float lowerBound = 0.0;\n"
                          "  float delta = 0.0;\n"
                          "  vec4 lowerColor = vec4(0.0);\n"
                          "  vec4 upperColor = vec4(0.0);\n"
                          "  %1\n"
                          "  bool pointInRange = delta > 0.0001;\n"
                          "  float alpha = pointInRange ? (value - lowerBound) / delta : 0.0;\n"
                          "  return vec4((1.0 - alpha) * lowerColor.r + alpha * upperColor.r,\n"
                          "              (1.0 - alpha) * lowerColor.g + alpha * upperColor.g,\n"
                          "              (1.0 - alpha) * lowerColor.b + alpha * upperColor.b,\n"
                          "              pointInRange ? 1.0 : 0.0);\n"
                          "}\n")
        .arg(joinElseIfChain(branches));
}

} // namespace annotation_editor
