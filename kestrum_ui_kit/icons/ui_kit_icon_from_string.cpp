#include "kestrum_ui_kit/icons/ui_kit_icon_from_string.h"

#include "kestrum_ui_kit/icons/font_awesome_catalog.h"

#include <array>

namespace kestrum::ui_kit {

namespace {
// The fallback is a question mark in a circle; its regular glyph stands for the light style.
constexpr char32_t kFallbackCodePoint = 0xF059;

QString spellNumber(const QString &digits)
{
    static const QHash<QString, QString> special{
        {QStringLiteral("00"), QStringLiteral("ZeroZero")},
        {QStringLiteral("100"), QStringLiteral("Hundred")},
        {QStringLiteral("360"), QStringLiteral("ThreeHundredSixty")}};
    static constexpr std::array<const char *, 10> words{"Zero", "One", "Two",   "Three", "Four",
                                                        "Five", "Six", "Seven", "Eight", "Nine"};
    const auto found = special.constFind(digits);
    if (found != special.constEnd())
        return found.value();
    QString spelled;
    for (const QChar digit : digits)
        spelled += QLatin1String(words[digit.digitValue()]);
    return spelled;
}

QString replaceLeadingStyle(const QString &name, const QString &from, const QString &to)
{
    if (!name.startsWith(from))
        return name;
    return to + name.mid(from.size());
}
} // namespace

QString UIKitIconFromString::camelName(const QString &fontAwesomeName)
{
    QString result;
    const QStringList words = fontAwesomeName.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        bool allDigits = true;
        for (const QChar c : word)
            allDigits = allDigits && c.isDigit();
        if (allDigits)
            result += spellNumber(word);
        else
            result += word.left(1).toUpper() + word.mid(1);
    }
    return result;
}

const QHash<QString, UIKitIcon> &UIKitIconFromString::table()
{
    static const QHash<QString, UIKitIcon> icons = [] {
        const FontAwesomeCatalog &catalog = FontAwesomeCatalog::instance();
        QHash<QString, UIKitIcon> map;
        const auto &solidNames = catalog.names(UIKitIconFace::solid);
        const auto &regularNames = catalog.names(UIKitIconFace::regular);
        map.reserve(2 * solidNames.size());
        for (auto it = solidNames.constBegin(); it != solidNames.constEnd(); ++it) {
            const QString camel = camelName(it.key());
            map.insert(QStringLiteral("solid") + camel, UIKitIcon::solid(it.value()));
            const auto regular = regularNames.constFind(it.key());
            map.insert(QStringLiteral("light") + camel,
                       regular != regularNames.constEnd()
                           ? UIKitIcon{UIKitIconFace::regular, regular.value()}
                           : UIKitIcon::solid(it.value()));
        }
        return map;
    }();
    return icons;
}

UIKitIcon UIKitIconFromString::lightFallback()
{
    return UIKitIcon{UIKitIconFace::regular, kFallbackCodePoint};
}

UIKitIcon UIKitIconFromString::solidFallback()
{
    return UIKitIcon::solid(kFallbackCodePoint);
}

UIKitIcon UIKitIconFromString::get(const std::optional<QString> &name)
{
    if (!name)
        return lightFallback();
    return table().value(*name, lightFallback());
}

UIKitIcon UIKitIconFromString::getLight(const std::optional<QString> &name)
{
    if (!name)
        return lightFallback();
    return get(replaceLeadingStyle(*name, QStringLiteral("solid"), QStringLiteral("light")));
}

UIKitIcon UIKitIconFromString::getSolid(const std::optional<QString> &name)
{
    if (!name)
        return solidFallback();
    return get(replaceLeadingStyle(*name, QStringLiteral("light"), QStringLiteral("solid")));
}

} // namespace kestrum::ui_kit
