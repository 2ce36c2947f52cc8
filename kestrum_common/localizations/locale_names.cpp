#include "kestrum_common/localizations/locale_names.h"

#include <QStringList>

namespace kestrum::common {

namespace {

constexpr std::pair<const char *, const char *> kLanguageAliases[] = {
    {"iw", "he"}, {"he", "iw"}, {"in", "id"},  {"id", "in"},
    {"no", "nb"}, {"nb", "no"}, {"tl", "fil"}, {"fil", "tl"},
};

std::optional<QString> alias(const QString &language)
{
    for (const auto &[from, to] : kLanguageAliases) {
        if (language == QLatin1String(from))
            return QString::fromLatin1(to);
    }
    return std::nullopt;
}

bool known(const std::function<bool(const QString &)> &isKnown, const QString &name)
{
    try {
        return isKnown(name);
    } catch (...) {
        return false;
    }
}

// The name with its language part replaced by the alias language, when it has one.
std::optional<QString> aliased(const QString &name)
{
    const QString language = shortLocale(name);
    const auto other = alias(language);
    if (!other)
        return std::nullopt;
    return *other + name.mid(language.size());
}

} // namespace

QString canonicalizedLocale(const QString &name)
{
    if (name == QLatin1String("C"))
        return QStringLiteral("en_ISO");
    if (name.size() <= 4)
        return name;
    auto isSeparator = [](QChar c) { return c == QLatin1Char('-') || c == QLatin1Char('_'); };
    int separator = -1;
    if (isSeparator(name.at(2)))
        separator = 2;
    else if (isSeparator(name.at(3)))
        separator = 3;
    if (separator < 0)
        return name;
    QString region = name.mid(separator + 1);
    if (region.size() <= 3)
        region = region.toUpper();
    return name.left(separator) + QLatin1Char('_') + region;
}

QString shortLocale(const QString &name)
{
    if (name.size() < 2)
        return name.toLower();
    int separator = -1;
    for (int i = 0; i < name.size() && separator < 0; ++i) {
        if (name.at(i) == QLatin1Char('-') || name.at(i) == QLatin1Char('_'))
            separator = i;
    }
    return (separator < 0 ? name : name.left(separator)).toLower();
}

std::optional<QString> verifiedLocale(const QString &name,
                                      const std::function<bool(const QString &)> &isKnown)
{
    const auto tryForms = [&](const QString &candidate) -> std::optional<QString> {
        for (const QString &form :
             {candidate, canonicalizedLocale(candidate), shortLocale(candidate)}) {
            if (known(isKnown, form))
                return form;
        }
        return std::nullopt;
    };
    if (auto found = tryForms(name))
        return found;
    if (const auto other = aliased(name)) {
        if (auto found = tryForms(*other))
            return found;
    }
    if (known(isKnown, QStringLiteral("fallback")))
        return QStringLiteral("fallback");
    return std::nullopt;
}

} // namespace kestrum::common
