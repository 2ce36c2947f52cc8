#pragma once

#include "kestrum_common/localizations/locale.h"

#include <QList>

namespace halvane {
class S;
}

namespace halvane::i18n {

// The catalogue's localization provider: answers for the 11 supported languages and loads
// S for a locale within the call.
class AppLocalizationDelegate final
{
public:
    // en, de, es, fr, ht, ja, ko, ru, si, sw, zh, each a language code alone.
    [[nodiscard]] static const QList<kestrum::common::Locale> &supportedLocales();

    // True when the locale's canonical language code is one of the supported languages;
    // script and country play no part.
    [[nodiscard]] bool isSupported(const kestrum::common::Locale &locale) const;
    S load(const kestrum::common::Locale &locale) const;
    [[nodiscard]] bool shouldReload(const AppLocalizationDelegate &) const { return false; }
};

// The locale of the supported list whose canonical language code equals the given code, or
// the first (English) when none does.
[[nodiscard]] kestrum::common::Locale supportedLocaleFor(const QString &languageCode);

// The language's name in its own words, as the language selectors show it.
[[nodiscard]] QString nativeLanguageName(const QString &languageCode);

} // namespace halvane::i18n
