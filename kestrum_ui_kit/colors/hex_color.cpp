#include "kestrum_ui_kit/colors/hex_color.h"

#include <algorithm>
#include <cmath>

namespace kestrum::ui_kit {

namespace {
std::uint32_t floatToInt8(double x)
{
    return static_cast<std::uint32_t>(std::round(x * 255.0)) & 0xFFu;
}
} // namespace

QString HexColor::hexWithoutHashtag(const QColor &color)
{
    const auto part = [](double x) {
        return QStringLiteral("%1").arg(static_cast<int>(x * 255.0), 2, 16, QLatin1Char('0'));
    };
    return (part(color.redF()) + part(color.greenF()) + part(color.blueF())).toLower();
}

std::uint32_t HexColor::intValue(const QColor &color)
{
    return floatToInt8(color.alphaF()) << 24 | floatToInt8(color.redF()) << 16 |
           floatToInt8(color.greenF()) << 8 | floatToInt8(color.blueF());
}

double HexColor::getHueIn0to360(const QColor &color)
{
    const double r = color.redF(), g = color.greenF(), b = color.blueF();
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double delta = max - min;
    if (delta == 0.0)
        return 0.0;
    double hue = 0.0;
    if (max == r)
        hue = 60.0 * std::fmod((g - b) / delta, 6.0);
    else if (max == g)
        hue = 60.0 * ((b - r) / delta + 2.0);
    else
        hue = 60.0 * ((r - g) / delta + 4.0);
    return hue < 0.0 ? hue + 360.0 : hue;
}

} // namespace kestrum::ui_kit
