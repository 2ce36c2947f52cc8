#include "halvane/i18n/settings_repository.h"

#include "kestrum_core/preferences/preferences_store.h"

#include <stdexcept>

namespace halvane::i18n {

SettingsRepository::SettingsRepository(kestrum::core::PreferencesStoreAsync &store) : m_store(store)
{}

QCoro::Task<std::optional<kestrum::common::Locale>> SettingsRepository::getPreferredLanguage()
{
    const auto language = co_await m_store.getString(QString::fromLatin1(kLanguageCodeKey));
    if (!language)
        co_return std::nullopt;
    const auto country = co_await m_store.getString(QString::fromLatin1(kCountryCodeKey));
    co_return kestrum::common::Locale{*language, std::nullopt, country};
}

QCoro::Task<void> SettingsRepository::savePreferredLanguage(kestrum::common::Locale locale)
{
    if (!co_await m_store.setString(QString::fromLatin1(kLanguageCodeKey),
                                    locale.canonicalLanguageCode()))
        throw std::runtime_error("Could not store the UI language code");
    const QString country = locale.canonicalCountryCode().value_or(QString());
    if (!co_await m_store.setString(QString::fromLatin1(kCountryCodeKey), country))
        throw std::runtime_error("Could not store the UI country code");
}

} // namespace halvane::i18n
