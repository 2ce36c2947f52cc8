#include "kestrum_common/painting/color_helpers.h"

#include <algorithm>
#include <cmath>

namespace kestrum::common {

namespace {

struct Hsl
{
    double h = 0.0; // degrees
    double s = 0.0;
    double l = 0.0;
};

Hsl toHsl(double r, double g, double b)
{
    const double maxC = std::max({r, g, b});
    const double minC = std::min({r, g, b});
    const double delta = maxC - minC;
    Hsl out;
    out.l = (maxC + minC) / 2.0;
    if (delta == 0.0) {
        return out;
    }
    if (maxC == r) {
        out.h = 60.0 * std::fmod((g - b) / delta, 6.0);
    } else if (maxC == g) {
        out.h = 60.0 * ((b - r) / delta + 2.0);
    } else {
        out.h = 60.0 * ((r - g) / delta + 4.0);
    }
    if (out.h < 0.0) {
        out.h += 360.0;
    }
    out.s = out.l == 1.0 ? 0.0 : delta / (1.0 - std::abs(2.0 * out.l - 1.0));
    return out;
}

int to8(double value)
{
    return std::clamp(static_cast<int>(std::lround(value * 255.0)), 0, 255);
}

QColor fromHsl(const Hsl &hsl, double alpha)
{
    const double chroma = (1.0 - std::abs(2.0 * hsl.l - 1.0)) * hsl.s;
    const double hp = hsl.h / 60.0;
    const double x = chroma * (1.0 - std::abs(std::fmod(hp, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    if (hp < 1) {
        r = chroma, g = x;
    } else if (hp < 2) {
        r = x, g = chroma;
    } else if (hp < 3) {
        g = chroma, b = x;
    } else if (hp < 4) {
        g = x, b = chroma;
    } else if (hp < 5) {
        r = x, b = chroma;
    } else {
        r = chroma, b = x;
    }
    const double m = hsl.l - chroma / 2.0;
    return QColor(to8(r + m), to8(g + m), to8(b + m), to8(alpha));
}

QColor shiftLightness(const QColor &color, double amount)
{
    Hsl hsl = toHsl(color.redF(), color.greenF(), color.blueF());
    hsl.l = std::clamp(hsl.l + amount, 0.0, 1.0);
    return fromHsl(hsl, color.alphaF());
}

double luma(const QColor &color)
{
    return 0.299 * color.redF() * 255.0 + 0.587 * color.greenF() * 255.0 +
           0.114 * color.blueF() * 255.0;
}

} // namespace

QColor lighten(const QColor &color, double amount)
{
    return shiftLightness(color, amount);
}

QColor darken(const QColor &color, double amount)
{
    return shiftLightness(color, -amount);
}

QColor inverted(const QColor &color)
{
    QColor out;
    out.setRgbF(1.0f - color.redF(), 1.0f - color.greenF(), 1.0f - color.blueF(), color.alphaF());
    return out;
}

QColor getRippleColor(const QColor &color)
{
    return luma(color) > 128.0 ? darken(color, 0.4) : lighten(color, 0.4);
}

QColor getHoverColor(const QColor &color)
{
    return luma(color) > 128.0 ? darken(color, 0.15) : lighten(color, 0.15);
}

std::optional<QColor> colorFromHexString(const std::optional<QString> &text)
{
    if (!text) {
        return std::nullopt;
    }
    QString hex = *text;
    const qsizetype hash = hex.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        hex.remove(hash, 1);
    }
    if (hex.size() == 6) {
        hex.prepend(QStringLiteral("ff"));
    } else if (hex.size() != 8) {
        return std::nullopt;
    }
    for (const QChar c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())) || c.unicode() > 0x7F) {
            return std::nullopt;
        }
    }
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    if (!ok) {
        return std::nullopt;
    }
    return QColor::fromRgba(value);
}

} // namespace kestrum::common
