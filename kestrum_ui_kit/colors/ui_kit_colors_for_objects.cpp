#include "kestrum_ui_kit/colors/ui_kit_colors_for_objects.h"

#include "kestrum_ui_kit/colors/neon_color.h"
#include "kestrum_ui_kit/colors/object_color_tables.h"

#include <QCryptographicHash>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace kestrum::ui_kit {

namespace {
using ColorMap = QHash<QString, QRgb>;

ColorMap buildMap(const std::vector<ObjectColorEntry> &table)
{
    ColorMap map;
    map.reserve(static_cast<int>(table.size()));
    for (const ObjectColorEntry &entry : table)
        map.insert(
            QString::fromUtf8(entry.key.data(), static_cast<qsizetype>(entry.key.size())).toLower(),
            entry.color);
    return map;
}

const ColorMap &classMap()
{
    static const ColorMap map = buildMap(objectClassColorTable());
    return map;
}

const ColorMap &laneMap()
{
    static const ColorMap map = buildMap(laneLabelColorTable());
    return map;
}

const ColorMap &classificationMap()
{
    static const ColorMap map{{QStringLiteral("white"), 0xFFFFFFFF},
                              {QStringLiteral("yellow"), 0xFFFCFB51},
                              {QStringLiteral("red"), 0xFFD93636}};
    return map;
}
} // namespace

const QColor &UIKitColorsForObjects::fallbackColor()
{
    static const QColor color = QColor::fromRgba(0xFF66FF00);
    return color;
}

quint32 UIKitColorsForObjects::stableHash(const QString &text)
{
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5);
    quint32 number = 0;
    for (int i = 0; i < 4; ++i)
        number = number * 256u + static_cast<quint8>(digest[i]);
    return number;
}

QColor UIKitColorsForObjects::getRandomColorUsingHash(const std::optional<QString> &value)
{
    const QString text = value ? value->toLower() : QString();
    if (text.isEmpty())
        return fallbackColor();
    return QColor::fromRgba(kNeonColors[stableHash(text) % kNeonColorCount].color);
}

QColor UIKitColorsForObjects::fromName(const std::optional<QString> &name)
{
    if (!name)
        return fallbackColor();
    const QString lower = name->toLower();
    const auto found = classMap().constFind(lower);
    if (found != classMap().constEnd())
        return QColor::fromRgba(found.value());
    return getRandomColorUsingHash(lower);
}

QString UIKitColorsForObjects::normalizeColorKey(const QString &value)
{
    QString key;
    key.reserve(value.size());
    bool pendingSeparator = false;
    for (const QChar c : value) {
        if (c == QLatin1Char('_') || c == QLatin1Char('-') || c.isSpace()) {
            pendingSeparator = true;
            continue;
        }
        // Runs of separators become one space; leading and trailing ones disappear.
        if (pendingSeparator && !key.isEmpty())
            key += QLatin1Char(' ');
        pendingSeparator = false;
        key += c.toLower();
    }
    return key;
}

bool UIKitColorsForObjects::looksLikeReservedColorName(QRgb color)
{
    const double r = qRed(color) / 255.0, g = qGreen(color) / 255.0, b = qBlue(color) / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double delta = max - min;
    const double saturation = max == 0.0 ? 0.0 : delta / max;
    if (saturation < 0.25)
        return true;
    double hue = 0.0;
    if (max == r)
        hue = 60.0 * std::fmod(std::fmod((g - b) / delta, 6.0) + 6.0, 6.0);
    else if (max == g)
        hue = 60.0 * ((b - r) / delta + 2.0);
    else
        hue = 60.0 * ((r - g) / delta + 4.0);
    return hue <= 70.0 || hue >= 340.0;
}

const std::vector<QRgb> &UIKitColorsForObjects::nonColorNameHashPalette()
{
    static const std::vector<QRgb> palette = [] {
        std::vector<QRgb> colors;
        for (const NeonColorEntry &entry : kNeonColors)
            if (!looksLikeReservedColorName(entry.color))
                colors.push_back(entry.color);
        return colors;
    }();
    return palette;
}

QColor UIKitColorsForObjects::colorForClassificationValue(const QString &classification,
                                                          const QString &value)
{
    const auto reserved = classificationMap().constFind(normalizeColorKey(value));
    if (reserved != classificationMap().constEnd())
        return QColor::fromRgba(reserved.value());
    const std::vector<QRgb> &palette = nonColorNameHashPalette();
    const quint32 hash =
        stableHash(classification.toLower() + QStringLiteral("::") + value.toLower());
    if (palette.empty())
        return QColor::fromRgba(kNeonColors[hash % kNeonColorCount].color);
    return QColor::fromRgba(palette[hash % palette.size()]);
}

std::optional<QColor>
UIKitColorsForObjects::colorForQuendalLabel(const std::optional<QString> &value)
{
    if (!value || value->isEmpty())
        return std::nullopt;
    const QString key = normalizeColorKey(*value);
    if (key.isEmpty())
        return std::nullopt;
    const auto found = laneMap().constFind(key);
    if (found == laneMap().constEnd())
        return std::nullopt;
    return QColor::fromRgba(found.value());
}

} // namespace kestrum::ui_kit
