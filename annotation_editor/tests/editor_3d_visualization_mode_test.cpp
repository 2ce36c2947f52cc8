// Point-cloud visualization modes: the numbers in shader text, the generated getColor texts,
// their keys, and the per-point bytes.

#include "annotation_editor/editor_3d/visualization/label_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/lidar_intensity_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/neutral_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/panoptic_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/rainbow_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/shader_number_text.h"
#include "annotation_editor/editor_3d/visualization/visualization_settings.h"
#include "scene/core/buffer_attribute.h"
#include "scene/core/buffer_geometry.h"
#include "scene/materials/shader_material.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace annotation_editor;
using kestrum::common::IndicesInclusiveRange;
using kestrum::common::LidarFrameKey;

namespace {

const LidarFrameKey kLayer{QStringLiteral("frame-0"), 0};

// Filled with the names of the hue and the HSL function.
const QString kHslFunctions =
    QStringLiteral("float %1(float f1, float f2, float hue) {\n"
                   "  if (hue < 0.0) hue += 1.0;\n"
                   "  else if (hue > 1.0) hue -= 1.0;\n"
                   "  if ((6.0 * hue) < 1.0) return f1 + (f2 - f1) * 6.0 * hue;\n"
                   "  if ((2.0 * hue) < 1.0) return f2;\n"
                   "  if ((3.0 * hue) < 2.0) return f1 + (f2 - f1) * ((2.0 / 3.0) - hue) * 6.0;\n"
                   "  return f1;\n"
                   "}\n"
                   "vec4 %2(float h, float s, float l) {\n"
                   "  float hue = fract(h);\n"
                   "  if (s == 0.0) return vec4(l, l, l, 1.0);\n"
                   "  float f2 = l < 0.5 ? l * (1.0 + s) : l + s - s * l;\n"
                   "  float f1 = 2.0 * l - f2;\n"
                   "  return vec4(%1(f1, f2, hue + 1.0 / 3.0), %1(f1, f2, hue),\n"
                   "              %1(f1, f2, hue - 1.0 / 3.0), 1.0);\n"
                   "}\n");

const QString kFallbackNeutralText = QStringLiteral("vec4 getColor(float value) {\n"
                                                    "  return vec4(0.53, 0.53, 0.53, 1.0);\n"
                                                    "}\n");

} // namespace

TEST(ShaderNumberText, ShortestAndFixedForms)
{
    struct Case
    {
        double value;
        const char *shortest;
        int decimals;
        const char *fixed;
    };
    const Case cases[] = {
        {8, "8.0", 2, "8.00"},
        {8.007, "8.007", 2, "8.01"},
        {0.625, "0.625", 2, "0.63"}, // an exact tie goes away from zero
        {0.125, "0.125", 2, "0.13"},
        {-0.625, "-0.625", 2, "-0.63"},
        {0.615, "0.615", 2, "0.61"}, // 0.615 is stored just below the tie
        {0.999, "0.999", 2, "1.00"},
        {9.995, "9.995", 1, "10.0"},
        {1.0 / 6, "0.16666666666666666", 4, "0.1667"},
        {255, "255.0", 0, "255"},
        {-0.001, "-0.001", 2, "0.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(shortestDoubleText(c.value), QLatin1String(c.shortest));
        EXPECT_EQ(fixedDecimalText(c.value, c.decimals), QLatin1String(c.fixed));
    }
    EXPECT_EQ(fixedDecimalText(std::numeric_limits<double>::quiet_NaN(), 2), QStringLiteral("nan"));
}

TEST(VisualizationModeText, NeutralAndLabelTexts)
{
    EXPECT_EQ(NeutralVisualizationMode::white()->glslFunctionGetColor(kLayer),
              QStringLiteral("vec4 getColor(float value) {\n"
                             "  return vec4(1.00, 1.00, 1.00, 1.0);\n"
                             "}\n"));
    const LabelVisualizationMode labels({{7, QColor(0, 128, 255)}, {1, QColor(255, 0, 0)}});
    EXPECT_EQ(labels.glslFunctionGetColor(kLayer),
              QStringLiteral("vec4 getColor(float value) {\n"
                             "  int intValue = int(value);\n"
                             "  switch (intValue) {\n"
                             "    case 7: return vec4(0.00, 0.50, 1.00, 1.0);\n"
                             "    case 1: return vec4(1.00, 0.00, 0.00, 1.0);\n"
                             "  }\n"
                             "  return vec4(0.53, 0.53, 0.53, 1.0);\n"
                             "}\n"));
    // Nothing to colour with: the neutral grey instead of an empty switch.
    EXPECT_EQ(LabelVisualizationMode({}).glslFunctionGetColor(kLayer), kFallbackNeutralText);
    EXPECT_EQ(LidarIntensityVisualizationMode::withRanges({})->glslFunctionGetColor(kLayer),
              kFallbackNeutralText);
    EXPECT_EQ(PanopticVisualizationMode(std::vector<std::pair<int, QColor>>{})
                  .glslFunctionGetColor(kLayer),
              kFallbackNeutralText);
}

TEST(VisualizationModeText, IntensityTextChainsTheRangesFromAPlainIf)
{
    const auto mode = LidarIntensityVisualizationMode::fallback();
    EXPECT_EQ(mode->glslFunctionGetColor(kLayer),
              QStringLiteral("vec4 getColor(float value) {\n"
                             "  float lowerBound = 0.0;\n"
                             "  float delta = 0.0;\n"
                             "  vec4 lowerColor = vec4(0.0);\n"
                             "  vec4 upperColor = vec4(0.0);\n"
                             "  if (value >= 0.00 && value <= 8.00) {\n"
                             "    lowerBound = 0.00;\n"
                             "    delta = 8.00;\n"
                             "    lowerColor = vec4(0.00, 0.00, 1.00, 1.0);\n"
                             "    upperColor = vec4(0.00, 1.00, 0.00, 0.0);\n"
                             "  }\n"
                             "  else if (value >= 8.00 && value <= 34.00) {\n"
                             "    lowerBound = 8.00;\n"
                             "    delta = 26.00;\n"
                             "    lowerColor = vec4(0.00, 1.00, 0.00, 1.0);\n"
                             "    upperColor = vec4(1.00, 1.00, 0.00, 0.0);\n"
                             "  }\n"
                             "  else if (value >= 34.00 && value <= 255.00) {\n"
                             "    lowerBound = 34.00;\n"
                             "    delta = 221.00;\n"
                             "    lowerColor = vec4(1.00, 1.00, 0.00, 1.0);\n"
                             "    upperColor = vec4(1.00, 0.00, 0.00, 0.0);\n"
                             "  }\n"
                             "  bool pointInRange = delta > 0.0001;\n"
                             "  float alpha = pointInRange ? (value - lowerBound) / delta : 0.0;\n"
                             "  return vec4((1.0 - alpha) * lowerColor.r + alpha * upperColor.r,\n"
                             "              (1.0 - alpha) * lowerColor.g + alpha * upperColor.g,\n"
                             "              (1.0 - alpha) * lowerColor.b + alpha * upperColor.b,\n"
                             "              pointInRange ? 1.0 : 0.0);\n"
                             "}\n"));
    EXPECT_EQ(
        mode->rangesKey(),
        QStringLiteral("0.0|8.0|255|65280-8.0|34.0|65280|16776960-34.0|255.0|16776960|16711680"));
    EXPECT_EQ(mode->programCacheKey(kLayer), QStringLiteral("1-") + mode->rangesKey());

    // Bounds of edited ranges keep their decimals in the key.
    auto edited = fallbackIntensityRanges();
    edited[0].upperBound = 8.007;
    EXPECT_TRUE(LidarIntensityVisualizationMode::withRanges(edited)->rangesKey().startsWith(
        QStringLiteral("0.0|8.007|")));
    EXPECT_FALSE(LidarIntensityVisualizationMode::withRanges(edited)->equals(*mode));
    EXPECT_TRUE(LidarIntensityVisualizationMode::fallback()->equals(*mode));
}

TEST(VisualizationModeText, RainbowTextForTwoFramesAndOneRange)
{
    const std::vector<LidarIntensityRange> ranges{
        {scene::Color::fromHex(0x0000ff), scene::Color::fromHex(0xff0000), 0, 255, 85, 50}};
    const RainbowVisualizationMode mode(IndicesInclusiveRange{4, 5}, ranges);
    EXPECT_EQ(mode.uniqueKeyForShaders(), QStringLiteral("4_0|5_180|0.0|255.0"));
    EXPECT_EQ(mode.glslFunctionGetColor(kLayer),
              kHslFunctions.arg(QStringLiteral("hue2rgb"), QStringLiteral("hsl2rgb")) +
                  QStringLiteral("float getHueForFrame() {\n"
                                 "  switch (int(frameIndexInSequence)) {\n"
                                 "    case 4: return 0.0000;\n"
                                 "    case 5: return 0.5000;\n"
                                 "    default: return 0.0;\n"
                                 "  }\n"
                                 "}\n"
                                 "float getLightnessForIntensity(float intensity) {\n"
                                 "  float lowerBound = 0.0;\n"
                                 "  float delta = 0.0;\n"
                                 "  float lowerLightness = 0.0;\n"
                                 "  float upperLightness = 0.0;\n"
                                 "  float lightnessDelta = 0.0;\n"
                                 "  if (intensity >= 0.00 && intensity <= 255.00) {\n"
                                 "    lowerBound = 0.00;\n"
                                 "    delta = 255.00;\n"
                                 "    lowerLightness = 0.85;\n"
                                 "    upperLightness = 0.50;\n"
                                 "    lightnessDelta = -0.35;\n"
                                 "  }\n"
                                 "  if (delta > 0.0001) {\n"
                                 "    return lowerLightness + (intensity - lowerBound) / delta * "
                                 "lightnessDelta;\n"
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
                                 "}\n"));
}

TEST(VisualizationModeText, RainbowHuesRepeatAfterSixFrames)
{
    struct Case
    {
        const char *name;
        IndicesInclusiveRange frames;
        std::vector<double> hues;
        const char *keyStart;
    };
    const Case cases[] = {
        {"three frames", {0, 2}, {0, 120, 240}, "0_0|1_120|2_240|0.0|8.0-8.0|34.0-34.0|255.0"},
        {"four frames", {0, 3}, {0, 90, 180, 270}, "0_0|1_90|2_180|3_270|"},
        {"eight frames",
         {0, 7},
         {0, 60, 120, 180, 240, 300, 0, 60},
         "0_0|1_60|2_120|3_180|4_240|5_300|6_0|7_60|"},
        {"frames 10 to 14", {10, 14}, {0, 72, 144, 216, 288}, "10_0|11_72|12_144|13_216|14_288|"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const RainbowVisualizationMode mode(c.frames, fallbackIntensityRanges());
        for (std::size_t i = 0; i < c.hues.size(); ++i)
            EXPECT_DOUBLE_EQ(
                mode.hue0to360ByIndex().getAtFrameIndex(c.frames.first + static_cast<int>(i)),
                c.hues[i]);
        EXPECT_TRUE(mode.uniqueKeyForShaders().startsWith(QLatin1String(c.keyStart)))
            << mode.uniqueKeyForShaders().toStdString();
        const QString text = mode.glslFunctionGetColor(kLayer);
        EXPECT_TRUE(
            text.contains(QStringLiteral("    case %1: return 0.0000;\n").arg(c.frames.first)));
    }
    const QString eight =
        RainbowVisualizationMode({0, 7}, fallbackIntensityRanges()).glslFunctionGetColor(kLayer);
    EXPECT_TRUE(
        eight.contains(QStringLiteral("    case 5: return 0.8333;\n    case 6: return 0.0000;\n"
                                      "    case 7: return 0.1667;\n")));

    // Equal ranges are not enough: the hue table must be the same object.
    const RainbowVisualizationMode a({0, 7}, fallbackIntensityRanges());
    const RainbowVisualizationMode b({0, 7}, fallbackIntensityRanges());
    EXPECT_FALSE(a.equals(b));
    EXPECT_TRUE(a.equals(a));
}

TEST(VisualizationModeText, FallbackLightnessFollowsTheHue)
{
    struct Case
    {
        std::uint32_t rgb;
        bool lower;
        double expected;
    };
    const Case cases[] = {
        {0x0000ff, true, 85}, {0x0000ff, false, 74}, {0x00ff00, true, 74}, {0xffff00, true, 62},
        {0xff0000, true, 50}, {0xff0040, true, 50},  {0xff0080, true, 85}, {0x888888, true, 50},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rgb);
        EXPECT_EQ(RainbowVisualizationMode::fallbackLightness100MaxFromColor(
                      scene::Color::fromHex(c.rgb), c.lower),
                  c.expected);
    }
}

TEST(VisualizationModeText, PanopticTextFocusesACategoryAndColoursInstances)
{
    const PanopticVisualizationMode mode(
        std::vector<std::pair<int, QColor>>{{2, QColor(255, 0, 0)}}, 3);
    EXPECT_EQ(
        mode.glslFunctionGetColor(kLayer),
        kHslFunctions.arg(QStringLiteral("panopticHue2rgb"), QStringLiteral("panopticHsl2rgb")) +
            QStringLiteral("vec4 getColor(float value) {\n"
                           "  int cat = int(category);\n"
                           "  int inst = int(instanceId);\n"
                           "  if (focusCategory >= 0.0 && cat != int(focusCategory)) {\n"
                           "    return vec4(0.42, 0.43, 0.46, 1.0);\n"
                           "  }\n"
                           "  if (inst == 0) {\n"
                           "    switch (cat) {\n"
                           "    case 2: return vec4(1.000, 0.000, 0.000, 1.0);\n"
                           "    }\n"
                           "    return vec4(0.533, 0.533, 0.533, 1.0);\n"
                           "  }\n"
                           "  float hue = fract(float(inst) * 0.618033988749895);\n"
                           "  return panopticHsl2rgb(hue, 0.75, 0.55);\n"
                           "}\n"));

    const PanopticVisualizationMode twin(
        std::vector<std::pair<int, QColor>>{{2, QColor(255, 0, 0)}}, 3);
    EXPECT_NE(mode.instanceSerial(), twin.instanceSerial());
    EXPECT_NE(mode.programCacheKey(kLayer), twin.programCacheKey(kLayer));
    EXPECT_EQ(twin.programCacheKey(kLayer), QStringLiteral("5_3_%1").arg(twin.instanceSerial()));

    scene::ShaderMaterial material;
    mode.initUniforms(material);
    EXPECT_EQ(std::get<float>(material.uniforms.at("focusCategory")), -1.0f);
    material.userData.insert(QStringLiteral("focusCategory"), 4.0);
    mode.initUniforms(material);
    EXPECT_EQ(std::get<float>(material.uniforms.at("focusCategory")), 4.0f);

    const auto palette = PanopticVisualizationMode::defaultPalette();
    ASSERT_EQ(palette.size(), 50u);
    // Entry 0: hue 0, saturation 0.8, value 0.9 -> (230, 46, 46).
    EXPECT_EQ(sceneColorToUiColor(palette[0].second), QColor(230, 46, 46));
    EXPECT_EQ(PanopticVisualizationMode().categoryColors().size(), 50u);
}

TEST(VisualizationMode, ChangeColorsUploadsThePerPointBytes)
{
    scene::BufferGeometry geometry;
    const auto mode = LidarIntensityVisualizationMode::fallback();
    mode->changeColors(geometry, std::nullopt);
    EXPECT_FALSE(geometry.attribute("customParam"));

    mode->changeColors(geometry, std::vector<std::uint8_t>{1, 2, 3});
    auto *attribute = geometry.attribute("customParam");
    ASSERT_TRUE(attribute);
    const auto version = attribute->version();
    mode->changeColors(geometry, std::vector<std::uint8_t>{7, 8, 9});
    EXPECT_EQ(geometry.attribute("customParam"), attribute) << "same size: updated in place";
    EXPECT_GT(attribute->version(), version);
    const auto values = attribute->values<std::uint8_t>();
    EXPECT_EQ(std::vector<std::uint8_t>(values.begin(), values.end()),
              (std::vector<std::uint8_t>{7, 8, 9}));
}

TEST(VisualizationMode, ChangeColorsFitsTheBytesToThePointCount)
{
    // Three points: a byte list of another length must never be uploaded as it is, or the
    // draw of three points would read past the attribute.
    scene::BufferGeometry geometry;
    geometry.setAttribute("position",
                          scene::BufferAttribute::fromFloats(std::vector<float>(9, 0.0F), 3));
    const auto mode = LidarIntensityVisualizationMode::fallback();
    const struct
    {
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint8_t> uploaded;
    } cases[] = {
        {{5}, {5, 0, 0}},
        {{1, 2, 3, 4, 5}, {1, 2, 3}},
        {{}, {0, 0, 0}},
    };
    for (const auto &c : cases) {
        mode->changeColors(geometry, c.bytes);
        const auto *attribute = geometry.attribute("customParam");
        ASSERT_TRUE(attribute);
        const auto values = attribute->values<std::uint8_t>();
        EXPECT_EQ(std::vector<std::uint8_t>(values.begin(), values.end()), c.uploaded)
            << c.bytes.size() << " bytes";
    }
}

TEST(VisualizationSettings, OverrideVectorAndEquality)
{
    VisualizationSettings settings;
    settings.visualizationMode = NeutralVisualizationMode::white();
    EXPECT_EQ(settings.selectedFrameColorOverrideAsVec4(), (std::array<double, 4>{0, 0, 0, 0}));
    settings.selectedFrameColorOverride = QColor::fromRgbF(1, 0.5, 0, 1);
    EXPECT_NEAR(settings.selectedFrameColorOverrideAsVec4()[1], 0.5, 1e-4);

    auto same = settings;
    same.visualizationMode =
        std::make_shared<NeutralVisualizationMode>(scene::Color{1, 1, 1, 0.2f});
    EXPECT_EQ(same, settings) << "neutral modes compare red, green and blue";
    same.selectedFrameColorOverride.reset();
    EXPECT_NE(same, settings);
}
