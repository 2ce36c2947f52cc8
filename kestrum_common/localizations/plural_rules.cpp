#include "kestrum_common/localizations/plural_rules.h"

#include "kestrum_common/localizations/locale_names.h"

#include <cstdlib>

namespace kestrum::common {

namespace {

using Rule = PluralCategory (*)(qint64 n);

// Integer counts only: the visible fraction digits (v, f, t) are zero and i = |n|.
PluralCategory hebrew(qint64 n)
{
    const qint64 i = std::llabs(n);
    if (i == 1)
        return PluralCategory::One;
    if (i == 2)
        return PluralCategory::Two;
    return PluralCategory::Other;
}

PluralCategory otherOnly(qint64)
{
    return PluralCategory::Other;
}

bool isMillionMultiple(qint64 i)
{
    return i != 0 && i % 1000000 == 0;
}

PluralCategory spanish(qint64 n)
{
    const qint64 i = std::llabs(n);
    if (i == 1)
        return PluralCategory::One;
    if (isMillionMultiple(i))
        return PluralCategory::Many;
    return PluralCategory::Other;
}

PluralCategory french(qint64 n)
{
    const qint64 i = std::llabs(n);
    if (i == 0 || i == 1)
        return PluralCategory::One;
    if (isMillionMultiple(i))
        return PluralCategory::Many;
    return PluralCategory::Other;
}

PluralCategory russian(qint64 n)
{
    const qint64 i = std::llabs(n);
    const qint64 mod10 = i % 10;
    const qint64 mod100 = i % 100;
    if (mod10 == 1 && mod100 != 11)
        return PluralCategory::One;
    if (mod10 >= 2 && mod10 <= 4 && (mod100 < 12 || mod100 > 14))
        return PluralCategory::Few;
    return PluralCategory::Many;
}

PluralCategory sinhala(qint64 n)
{
    const qint64 i = std::llabs(n);
    return (i == 0 || i == 1) ? PluralCategory::One : PluralCategory::Other;
}

PluralCategory englishLike(qint64 n)
{
    return std::llabs(n) == 1 ? PluralCategory::One : PluralCategory::Other;
}

struct LocaleRule
{
    const char *locale;
    Rule rule;
};

constexpr LocaleRule kRules[] = {
    {"en", englishLike}, {"de", englishLike}, {"sw", englishLike}, {"es", spanish},
    {"fr", french},      {"ru", russian},     {"si", sinhala},     {"ja", otherOnly},
    {"ko", otherOnly},   {"zh", otherOnly},   {"he", hebrew},
};

Rule findRule(const QString &name)
{
    for (const LocaleRule &entry : kRules) {
        if (name == QLatin1String(entry.locale))
            return entry.rule;
    }
    return nullptr;
}

Rule resolveRule(const QString &localeName)
{
    const auto resolved =
        verifiedLocale(localeName, [](const QString &name) { return findRule(name) != nullptr; });
    return resolved ? findRule(*resolved) : nullptr;
}

} // namespace

PluralCategory pluralCategory(const QString &localeName, qint64 count)
{
    const Rule rule = resolveRule(localeName);
    return rule ? rule(count) : PluralCategory::Other;
}

bool hasPluralRules(const QString &localeName)
{
    return resolveRule(localeName) != nullptr;
}

} // namespace kestrum::common
