#include "kestrum_ui_kit/avatar/ui_kit_avatar_palette.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace kestrum::ui_kit {

std::uint32_t UIKitAvatarPalette::hash(const QString &username)
{
    std::uint32_t h = 0;
    for (const QChar unit : username) {
        h += unit.unicode();
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    h &= 0x3FFFFFFF;
    return h == 0 ? 1 : h;
}

double UIKitAvatarPalette::timeSeed(std::uint32_t hash)
{
    return static_cast<double>((hash & 0x7FFFFFFF) % 1000000) / 1000.0;
}

UIKitAvatarPalette UIKitAvatarPalette::forUsername(const QString &username)
{
    // A fixed generator, so that the colours are the same on every platform and run.
    std::mt19937 generator(hash(username) & 0x7FFFFFFF);
    auto uniform = [&generator] { return static_cast<double>(generator()) / 4294967296.0; };
    const double a = uniform();
    const double b = uniform();
    const double c = uniform();
    const double d = uniform();
    const double saturation = 0.55 + 0.25 * c;
    const double lightness = 0.45 + 0.2 * d;
    UIKitAvatarPalette palette;
    palette.primary = QColor::fromHslF(static_cast<float>(a), static_cast<float>(saturation),
                                       static_cast<float>(lightness));
    const double hue = std::fmod(360 * a + 60 + 180 * b, 360.0);
    palette.secondary = QColor::fromHslF(
        static_cast<float>(hue / 360.0), static_cast<float>(std::clamp(0.9 * saturation, 0.0, 1.0)),
        static_cast<float>(std::clamp(lightness + 0.15, 0.0, 1.0)));
    return palette;
}

QColor UIKitAvatarPalette::towardsWhite(const QColor &color, double share)
{
    return QColor::fromRgbF(color.redF() + (1 - color.redF()) * share,
                            color.greenF() + (1 - color.greenF()) * share,
                            color.blueF() + (1 - color.blueF()) * share, color.alphaF());
}

} // namespace kestrum::ui_kit
