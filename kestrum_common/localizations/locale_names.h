#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace kestrum::common {

// The normal form of a locale name used by message lookup and date formatting: "C" becomes
// "en_ISO"; names of four characters or fewer are kept; otherwise the separator ("-" or "_")
// at position 2, else 3, becomes "_" and the region after it is upper-cased when shorter
// than four characters ("en-us" gives "en_US", "zh_hant" stays "zh_hant").
[[nodiscard]] QString canonicalizedLocale(const QString &name);

// The language part of a locale name: the part before the separator, lower-cased.
[[nodiscard]] QString shortLocale(const QString &name);

// Resolves a locale name against known names. The first known of these wins: the name, its
// canonical form, its language part; the same three under the language aliases (iw and he,
// in and id, no and nb, tl and fil are one language); then "fallback". Returns nothing when
// none is known. A predicate that throws counts as "not known".
[[nodiscard]] std::optional<QString>
verifiedLocale(const QString &name, const std::function<bool(const QString &)> &isKnown);

} // namespace kestrum::common
