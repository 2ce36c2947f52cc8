#include "annotation_editor/editor_3d/visualization/rainbow_visualization_mode.h"

#include "annotation_editor/editor_3d/visualization/lidar_intensity_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/shader_color_text.h"
#include "annotation_editor/editor_3d/visualization/shader_number_text.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace annotation_editor {

namespace {

constexpr int kRainbowMaxHues = 6;

// HSL hue in degrees, 0 for greys.
double rainbowHslHue(const scene::Color &color)
{
    const double r = color.r, g = color.g, b = color.b;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double chroma = max - min;
    if (chroma == 0)
        return 0;
    double hue = 0;
    if (max == r)
        hue = 60 * std::fmod((g - b) / chroma, 6);
    else if (max == g)
        hue = 60 * ((b - r) / chroma + 2);
    else
        hue = 60 * ((r - g) / chroma + 4);
    return hue < 0 ? hue + 360 : hue;
}

QString rainbowLightnessBranchText(const LidarIntensityRange &range)
{
    return QStringLiteral("  else if (intensity >= %1 && intensity <= %2) {\n"
                          "    lowerBound = %1;\n"
                          "    delta = %3;\n"
                          "    lowerLightness = %4;\n"
                          "    upperLightness = %5;\n"
                          "    lightnessDelta = %6;\n"
                          "  }")
        .arg(fixedDecimalText(range.lowerBound, 2), fixedDecimalText(range.upperBound, 2),
             fixedDecimalText(range.delta(), 2), fixedDecimalText(range.lowerLightness(), 2),
             fixedDecimalText(range.upperLightness(), 2),
             fixedDecimalText(range.lightnessDelta(), 2));
}

} // namespace

double RainbowVisualizationMode::fallbackLightness100MaxFromColor(const scene::Color &color,
                                                                  bool isLower)
{
    const double hue = rainbowHslHue(color);
    if (std::isnan(hue))
        return 0;
    if (hue < 30)
        return 50;
    if (hue < 90)
        return 62;
    if (hue < 210)
        return 74;
    if (hue < 330)
        return isLower ? 85 : 74;
    return 50;
}

RainbowVisualizationMode::RainbowVisualizationMode(
    kestrum::common::IndicesInclusiveRange indicesRangeInSequence,
    std::vector<LidarIntensityRange> ranges)
    : m_indicesRangeInSequence(indicesRangeInSequence), m_ranges(std::move(ranges))
{
    const int first = indicesRangeInSequence.first;
    const int count = std::max(0, indicesRangeInSequence.count());
    const int hueCount = std::min(count, kRainbowMaxHues);
    auto hues = std::make_shared<HueTable>(indicesRangeInSequence, rainbowHslHue(fallbackColor()));
    for (int position = 0; position < count; ++position) {
        const double hue = static_cast<double>(position % hueCount) / hueCount * 360;
        hues->setAtFrameIndex(first + position, hue);
        m_uniqueKeyForShaders +=
            QStringLiteral("%1_%2|").arg(first + position).arg(static_cast<int>(hue));
    }
    m_hues = std::move(hues);
    QStringList bounds;
    for (const auto &range : m_ranges)
        bounds << shortestDoubleText(range.lowerBound) + QLatin1Char('|') +
                      shortestDoubleText(range.upperBound);
    m_uniqueKeyForShaders += bounds.join(QLatin1Char('-'));
}

VisualizationModePtr
RainbowVisualizationMode::copyWithNewRanges(const std::vector<LidarIntensityRange> &ranges) const
{
    return std::make_shared<RainbowVisualizationMode>(m_indicesRangeInSequence, ranges);
}

bool RainbowVisualizationMode::equals(const VisualizationMode &other) const
{
    const auto *rainbow = dynamic_cast<const RainbowVisualizationMode *>(&other);
    return rainbow && rainbow->m_ranges == m_ranges && rainbow->m_hues == m_hues;
}

QString
RainbowVisualizationMode::glslFunctionGetColorCacheKey(const kestrum::common::LidarFrameKey &) const
{
    QStringList hues;
    m_hues->forEach([&hues](int index, double hue) {
        hues << QString::number(index) + QLatin1Char(':') + shortestDoubleText(hue);
    });
    return intensityRangesKeyText(m_ranges) + QLatin1Char('#') + hues.join(QLatin1Char(','));
}

QString
RainbowVisualizationMode::glslFunctionGetColorText(const kestrum::common::LidarFrameKey &) const
{
    QStringList cases;
    m_hues->forEach([&cases](int index, double hue) {
        cases << QStringLiteral("    case %1: return %2;")
                     .arg(index)
                     .arg(fixedDecimalText(hue / 360, 4));
    });
    // Frames outside the table take hue 0, so that every path of the function returns.
    cases << QStringLiteral("    default: return 0.0;");
    QStringList branches;
    for (const auto &range : m_ranges)
        branches << rainbowLightnessBranchText(range);
    const QString chain = branches.isEmpty() ? QString() : joinElseIfChain(branches);
    return hslToRgbFunctionsText(QString()) +
           QStringLiteral(
               "float getHueForFrame() {\n"
               "  switch (int(frameIndexInSequence)) {\n"
               "%1\n"
               "  }\n"
               "}\n"
               "float getLightnessForIntensity(float intensity) {\n"
               "  float lowerBound = 0.0;\n"
               "  float delta = 0.0;\n"
               "  float lowerLightness = 0.0;\n"
               "  float upperLightness = 0.0;\n"
               "  float lightnessDelta = 0.0;\n"
               "  %2\n"
               "  if (delta > 0.0001) {\n"
               "    return lowerLightness + (intensity - lowerBound) / delta * lightnessDelta;\n"
               "  }\n"
               "  return 0.0;\n"
               "}\n"
               "vec4 getColor(float value) {\n"
               "  float hue = getHueForFrame();\n"
               "  float lightness = getLightnessForIntensity(value);\n"
               "  if (lightness > 0.0001) {\n"
               "    return hsl2rgb(hue, 1.0, lightness);\n"
               "  }\n"
               "  return vec4(0.0);\n"
               "}\n")
               .arg(cases.join(QLatin1Char('\n')), chain);
}

} // namespace annotation_editor
