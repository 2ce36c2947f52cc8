#pragma once

#include "scene/math/color.h"

#include <QColor>

#include <vector>

namespace annotation_editor {

// One band of intensities (0..255) with a colour and an HSL lightness (0..100) at each end.
struct LidarIntensityRange
{
    scene::Color lowerColor;
    scene::Color upperColor;
    double lowerBound = 0;
    double upperBound = 0;
    double lowerLightness100 = 0;
    double upperLightness100 = 0;

    [[nodiscard]] double lowerBoundNormalized() const { return lowerBound / 255; }
    [[nodiscard]] double upperBoundNormalized() const { return upperBound / 255; }
    [[nodiscard]] int lowerBoundPercent() const { return static_cast<int>(lowerBound / 255 * 100); }
    [[nodiscard]] int upperBoundPercent() const { return static_cast<int>(upperBound / 255 * 100); }
    [[nodiscard]] double delta() const { return upperBound - lowerBound; }
    [[nodiscard]] double lowerLightness() const { return lowerLightness100 / 100; }
    [[nodiscard]] double upperLightness() const { return upperLightness100 / 100; }
    [[nodiscard]] double lightnessDelta() const
    {
        return (upperLightness100 - lowerLightness100) / 100;
    }
    // Each channel halfway between the two colours.
    [[nodiscard]] QColor middleColor() const;
    [[nodiscard]] QColor lowerUiColor() const;
    [[nodiscard]] QColor upperUiColor() const;

    bool operator==(const LidarIntensityRange &) const = default;
};

// Blue-green 0..8, green-yellow 8..34, yellow-red 34..255.
[[nodiscard]] std::vector<LidarIntensityRange> fallbackIntensityRanges();

// A scene colour as a UI colour: each channel times 255, truncated.
[[nodiscard]] QColor sceneColorToUiColor(const scene::Color &color);
// A UI colour as a scene colour: the channels copied.
[[nodiscard]] scene::Color uiColorToSceneColor(const QColor &color);
// The 8-bit value of a scene colour channel (times 255, truncated).
[[nodiscard]] int sceneChannelToByte(float channel);

} // namespace annotation_editor
