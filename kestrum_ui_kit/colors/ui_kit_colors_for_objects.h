#pragma once

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

namespace kestrum::ui_kit {

// Colours of annotated objects when the project gives none. Every lookup is a pure function of
// its text: the same name gives the same colour in every run and on every machine (an MD5-based
// index, never a seeded hash).
class UIKitColorsForObjects final
{
public:
    // The fixed colour of a known class name (case-insensitive), else the stable hash colour.
    // An absent or empty name gives the fallback colour.
    [[nodiscard]] static QColor fromName(const std::optional<QString> &name);
    // A palette colour chosen by the MD5 of the lower-cased text; the fallback for empty text.
    [[nodiscard]] static QColor getRandomColorUsingHash(const std::optional<QString> &value);
    // "white", "yellow" and "red" (normalised) mean those colours; any other value gets a
    // stable colour that never looks like a reserved colour name.
    [[nodiscard]] static QColor colorForClassificationValue(const QString &classification,
                                                            const QString &value);
    // The lane-line table's colour of a normalised label, or nothing.
    [[nodiscard]] static std::optional<QColor>
    colorForQuendalLabel(const std::optional<QString> &value);

    [[nodiscard]] static const QColor &fallbackColor();
    // Lower-cased and trimmed, with every run of underscores, hyphens and white space replaced
    // by one space.
    [[nodiscard]] static QString normalizeColorKey(const QString &value);
    // The palette without greys, reds, oranges and yellows (HSV), in palette order.
    [[nodiscard]] static const std::vector<QRgb> &nonColorNameHashPalette();
    [[nodiscard]] static bool looksLikeReservedColorName(QRgb color);
    // The first four bytes of the MD5 of the UTF-8 text, first byte most significant.
    [[nodiscard]] static quint32 stableHash(const QString &text);
};

} // namespace kestrum::ui_kit
