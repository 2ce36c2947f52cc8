#include "annotation_editor/editor_3d/visualization/lidar_intensity_range.h"

#include <algorithm>

namespace annotation_editor {

int sceneChannelToByte(float channel)
{
    return std::clamp(static_cast<int>(static_cast<double>(channel) * 255), 0, 255);
}

QColor sceneColorToUiColor(const scene::Color &color)
{
    return QColor(sceneChannelToByte(color.r), sceneChannelToByte(color.g),
                  sceneChannelToByte(color.b), sceneChannelToByte(color.a));
}

scene::Color uiColorToSceneColor(const QColor &color)
{
    return {static_cast<float>(color.redF()), static_cast<float>(color.greenF()),
            static_cast<float>(color.blueF()), static_cast<float>(color.alphaF())};
}

QColor LidarIntensityRange::middleColor() const
{
    const auto halfway = [](float lower, float upper) { return lower + (upper - lower) * 0.5f; };
    return sceneColorToUiColor({halfway(lowerColor.r, upperColor.r),
                                halfway(lowerColor.g, upperColor.g),
                                halfway(lowerColor.b, upperColor.b), 1.0f});
}

QColor LidarIntensityRange::lowerUiColor() const
{
    return sceneColorToUiColor(lowerColor);
}

QColor LidarIntensityRange::upperUiColor() const
{
    return sceneColorToUiColor(upperColor);
}

std::vector<LidarIntensityRange> fallbackIntensityRanges()
{
    const auto blue = scene::Color::fromHex(0x0000ff);
    const auto green = scene::Color::fromHex(0x00ff00);
    const auto yellow = scene::Color::fromHex(0xffff00);
    const auto red = scene::Color::fromHex(0xff0000);
    return {
        {blue, green, 0, 8, 85, 74},
        {green, yellow, 8, 34, 74, 62},
        {yellow, red, 34, 255, 62, 50},
    };
}

} // namespace annotation_editor
