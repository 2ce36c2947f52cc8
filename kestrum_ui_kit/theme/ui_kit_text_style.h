#pragma once

#include <QColor>
#include <QFont>

#include <optional>

namespace kestrum::ui_kit {

// One text style: a font (family, pixel size, weight) with an optional colour and an optional
// line height given as a multiple of the font size. Styles are values; callers copy them with
// their own colour or weight and never change the kit's shared styles.
struct TextStyle
{
    QFont font;
    std::optional<QColor> color;
    std::optional<double> height;

    [[nodiscard]] int pixelSize() const { return font.pixelSize(); }
    [[nodiscard]] int weight() const { return static_cast<int>(font.weight()); }
    [[nodiscard]] TextStyle withColor(const QColor &value) const;
    [[nodiscard]] TextStyle withWeight(int value) const;
    [[nodiscard]] TextStyle withPixelSize(int value) const;
    // A copy in the kit's error red (for error messages in page bodies).
    [[nodiscard]] TextStyle withErrorColor() const;
    // Line spacing in pixels: the height multiple times the size, or the font's own spacing.
    [[nodiscard]] double lineSpacing() const;

    [[nodiscard]] static TextStyle make(const QString &family, int pixelSize, int weight,
                                        std::optional<double> height = std::nullopt);

    bool operator==(const TextStyle &) const = default;
};

} // namespace kestrum::ui_kit
