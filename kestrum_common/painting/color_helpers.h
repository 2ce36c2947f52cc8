#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace kestrum::common {

// Lightness (HSL) raised or lowered by amount, clamped to 0..1; hue, saturation and alpha kept;
// the result has 8 bits per channel.
[[nodiscard]] QColor lighten(const QColor &color, double amount);
[[nodiscard]] QColor darken(const QColor &color, double amount);
// 1 - value for red, green and blue; alpha kept.
[[nodiscard]] QColor inverted(const QColor &color);
// Light colours (luma > 128 on the 0-255 scale) get darker, dark ones lighter.
[[nodiscard]] QColor getRippleColor(const QColor &color);
[[nodiscard]] QColor getHoverColor(const QColor &color);
// "#RRGGBB" / "RRGGBB" (opaque) or "AARRGGBB", the first "#" optional; anything else: nothing.
[[nodiscard]] std::optional<QColor> colorFromHexString(const std::optional<QString> &text);

} // namespace kestrum::common
