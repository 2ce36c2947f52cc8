#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

namespace kestrum::ui_kit {

// Colour conversions used by settings serialisation and visualisation. Channels are taken as
// real numbers in 0..1 (QColor's floating-point components).
class HexColor final
{
public:
    // Six lower-case hex digits RRGGBB, each channel the truncated channel x 255; no alpha.
    [[nodiscard]] static QString hexWithoutHashtag(const QColor &color);
    // 0xAARRGGBB, each channel x 255 rounded half away from zero.
    [[nodiscard]] static std::uint32_t intValue(const QColor &color);
    // HSL hue in degrees, 0 up to 360.
    [[nodiscard]] static double getHueIn0to360(const QColor &color);
};

} // namespace kestrum::ui_kit
