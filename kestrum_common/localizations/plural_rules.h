#pragma once

#include <QString>

#include <QtGlobal>

namespace kestrum::common {

// The CLDR plural categories.
enum class PluralCategory { Zero, One, Two, Few, Many, Other };

// The cardinal plural category of an integer count under the rules of a locale. The name is
// resolved against the locales that have rules (its canonical form, then its language);
// locales without rules use the default rule, which answers Other for every count.
[[nodiscard]] PluralCategory pluralCategory(const QString &localeName, qint64 count);

// Whether rules exist for the locale name (after resolution).
[[nodiscard]] bool hasPluralRules(const QString &localeName);

} // namespace kestrum::common
