#pragma once

#include "kestrum_common/localizations/locale.h"

#include <QCoroTask>

#include <optional>

namespace kestrum::core {
class PreferencesStoreAsync;
}

namespace halvane::i18n {

// Stores the UI language in the app's preference store, under "localeLanguageCode" (the
// canonical language code) and "localeCountryCode" (the canonical country code, or an
// empty text when the locale has none).
class SettingsRepository final
{
public:
    explicit SettingsRepository(kestrum::core::PreferencesStoreAsync &store);

    // The stored locale, or nothing when no language code is stored.
    QCoro::Task<std::optional<kestrum::common::Locale>> getPreferredLanguage();
    // Writes the language code, then the country code; throws std::runtime_error when a
    // write fails.
    QCoro::Task<void> savePreferredLanguage(kestrum::common::Locale locale);

    static constexpr const char *kLanguageCodeKey = "localeLanguageCode";
    static constexpr const char *kCountryCodeKey = "localeCountryCode";

private:
    kestrum::core::PreferencesStoreAsync &m_store;
};

} // namespace halvane::i18n
