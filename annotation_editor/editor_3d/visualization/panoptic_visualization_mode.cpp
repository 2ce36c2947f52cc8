#include "annotation_editor/editor_3d/visualization/panoptic_visualization_mode.h"

#include "annotation_editor/editor_3d/visualization/label_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/lidar_intensity_range.h"
#include "annotation_editor/editor_3d/visualization/shader_color_text.h"

#include <atomic>
#include <cmath>

namespace annotation_editor {

namespace {

constexpr int kPanopticPaletteSize = 50;
constexpr double kGoldenRatioConjugate = 0.618033988749895;

int nextPanopticInstanceSerial()
{
    static std::atomic<int> counter{0};
    return ++counter;
}

// HSV (hue in degrees) to an opaque colour with 8-bit channels, rounded to nearest.
scene::Color panopticHsvColor(double hue, double saturation, double value)
{
    const double chroma = value * saturation;
    const double sector = hue / 60;
    const double x = chroma * (1 - std::fabs(std::fmod(sector, 2) - 1));
    double r = 0, g = 0, b = 0;
    if (sector < 1) {
        r = chroma, g = x;
    } else if (sector < 2) {
        r = x, g = chroma;
    } else if (sector < 3) {
        g = chroma, b = x;
    } else if (sector < 4) {
        g = x, b = chroma;
    } else if (sector < 5) {
        r = x, b = chroma;
    } else {
        r = chroma, b = x;
    }
    const double m = value - chroma;
    const auto channel = [m](double c) {
        return static_cast<float>(std::lround((c + m) * 255) / 255.0);
    };
    return {channel(r), channel(g), channel(b), 1.0f};
}

} // namespace

std::vector<std::pair<int, scene::Color>> PanopticVisualizationMode::defaultPalette()
{
    std::vector<std::pair<int, scene::Color>> palette;
    palette.reserve(kPanopticPaletteSize);
    for (int i = 0; i < kPanopticPaletteSize; ++i) {
        const double hue = std::fmod(i * kGoldenRatioConjugate, 1.0) * 360;
        palette.emplace_back(i, panopticHsvColor(hue, 0.8, 0.9));
    }
    return palette;
}

PanopticVisualizationMode::PanopticVisualizationMode(
    const std::optional<std::vector<std::pair<int, QColor>>> &categoryColors, int focusCategory)
    : m_focusCategory(focusCategory), m_instanceSerial(nextPanopticInstanceSerial())
{
    if (!categoryColors) {
        m_categoryColors = defaultPalette();
        return;
    }
    for (const auto &[code, color] : *categoryColors)
        m_categoryColors.emplace_back(code, uiColorToSceneColor(color));
}

std::map<std::string, scene::UniformValue> &
PanopticVisualizationMode::initUniforms(scene::Material &material) const
{
    auto &uniforms = VisualizationMode::initUniforms(material);
    bool ok = false;
    const double focus = material.userData.value(QStringLiteral("focusCategory")).toDouble(&ok);
    uniforms["focusCategory"] = ok ? static_cast<float>(focus) : -1.0f;
    return uniforms;
}

QString PanopticVisualizationMode::programCacheKey(const kestrum::common::LidarFrameKey &) const
{
    return QStringLiteral("5_%1_%2").arg(m_focusCategory).arg(m_instanceSerial);
}

bool PanopticVisualizationMode::equals(const VisualizationMode &other) const
{
    const auto *panoptic = dynamic_cast<const PanopticVisualizationMode *>(&other);
    return panoptic && panoptic->m_categoryColors == m_categoryColors &&
           panoptic->m_focusCategory == m_focusCategory &&
           panoptic->m_instanceSerial == m_instanceSerial;
}

QString PanopticVisualizationMode::glslFunctionGetColorCacheKey(
    const kestrum::common::LidarFrameKey &) const
{
    return QString::number(m_focusCategory) + QLatin1Char('#') +
           colorTableKeyText(m_categoryColors);
}

QString
PanopticVisualizationMode::glslFunctionGetColorText(const kestrum::common::LidarFrameKey &) const
{
    if (m_categoryColors.empty())
        return fallbackNeutralText();
    return hslToRgbFunctionsText(QStringLiteral("panoptic")) +
           QStringLiteral("vec4 getColor(float value) {\n"
                          "  int cat = int(category);\n"
                          "  int inst = int(instanceId);\n"
                          "  if (focusCategory >= 0.0 && cat != int(focusCategory)) {\n"
                          "    return vec4(0.42, 0.43, 0.46, 1.0);\n"
                          "  }\n"
                          "  if (inst == 0) {\n"
                          "    switch (cat) {\n"
                          "%1\n"
                          "    }\n"
                          "    return %2;\n"
                          "  }\n"
                          "  float hue = fract(float(inst) * 0.618033988749895);\n"
                          "  return panopticHsl2rgb(hue, 0.75, 0.55);\n"
                          "}\n")
               .arg(colorSwitchCasesText(m_categoryColors, 3), opaqueVec4Text(fallbackColor(), 3));
}

} // namespace annotation_editor
