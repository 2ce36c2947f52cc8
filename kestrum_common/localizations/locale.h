#pragma once

#include <QString>

#include <optional>

namespace kestrum::common {

// A locale value: a language code with optional script and country codes. The canonical
// codes replace deprecated subtags of the IANA registry by their preferred values (the
// language iw becomes he, the country DD becomes DE); other codes are kept as given.
struct Locale
{
    QString languageCode;
    std::optional<QString> scriptCode;
    std::optional<QString> countryCode;

    [[nodiscard]] QString canonicalLanguageCode() const;
    [[nodiscard]] std::optional<QString> canonicalCountryCode() const;
    // Canonical language, script and country codes where present, joined with "_"
    // (an empty country code is left out).
    [[nodiscard]] QString toString() const;

    // Locales are equal when their canonical codes are.
    [[nodiscard]] bool operator==(const Locale &other) const;
};

[[nodiscard]] QString canonicalLanguageCode(const QString &code);
[[nodiscard]] QString canonicalCountryCode(const QString &code);

} // namespace kestrum::common
