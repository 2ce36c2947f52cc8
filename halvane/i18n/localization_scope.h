#pragma once

#include "kestrum_common/localizations/locale.h"

#include <QObject>

#include <memory>

namespace kestrum::common {
class CreoleSwahiliMaterialLocalizations;
}

namespace halvane::i18n {

// The localization scope of a widget tree. The root view creates one on its top widget and
// sets the locale that I18nBloc publishes; every widget below reads its texts with
// S::of(this) and re-reads them on localeChanged().
//
// A locale is resolved against the supported locales (same language, else English) and
// handed to the providers in order: the Haitian Creole and Swahili component texts, then
// the catalogue. Qt's default locale follows, so dates and numbers use the chosen language.
class LocalizationScope final : public QObject
{
    Q_OBJECT

public:
    explicit LocalizationScope(QObject *root);
    ~LocalizationScope() override;

    // The scope on context or its nearest ancestor, or nullptr.
    [[nodiscard]] static LocalizationScope *find(const QObject *context);

    // Resolves and loads the locale; emits localeChanged() when the resolved locale changes.
    void setLocale(const kestrum::common::Locale &locale);

    [[nodiscard]] kestrum::common::Locale locale() const { return m_locale; }
    [[nodiscard]] bool hasCatalogue() const { return m_hasCatalogue; }
    // The app's own component texts for Haitian Creole or Swahili; nullptr for the
    // languages whose component texts Qt supplies.
    [[nodiscard]] const kestrum::common::CreoleSwahiliMaterialLocalizations *componentTexts() const
    {
        return m_componentTexts.get();
    }

    // The supported locale that serves a requested one.
    [[nodiscard]] static kestrum::common::Locale resolve(const kestrum::common::Locale &requested);

Q_SIGNALS:
    void localeChanged();

private:
    kestrum::common::Locale m_locale;
    bool m_hasCatalogue = false;
    std::shared_ptr<const kestrum::common::CreoleSwahiliMaterialLocalizations> m_componentTexts;
};

} // namespace halvane::i18n
