// The loading side of the catalogue S; the accessors are generated from the message files.
#include "halvane/i18n/s.h"

#include "halvane/i18n/catalogue_state.h"
#include "halvane/i18n/localization_scope.h"
#include "halvane/i18n/message_lookup_registry.h"

#include "kestrum_common/localizations/locale.h"
#include "kestrum_common/localizations/locale_names.h"

#include <stdexcept>

namespace halvane {

namespace i18n {

namespace {
bool g_catalogueLoaded = false;
} // namespace

bool hasCurrentCatalogue()
{
    return g_catalogueLoaded;
}

void markCatalogueLoaded()
{
    g_catalogueLoaded = true;
}

void resetCurrentCatalogue()
{
    g_catalogueLoaded = false;
}

// The message-lookup name of a locale value: the canonical language code alone when the
// country code is empty, else the locale's text form (language, script, country).
QString localeNameOf(const kestrum::common::Locale &locale)
{
    const auto country = locale.canonicalCountryCode();
    if (country && country->isEmpty())
        return locale.canonicalLanguageCode();
    return locale.toString();
}

} // namespace i18n

S S::of(const QObject *context)
{
    if (auto catalogue = maybeOf(context))
        return *catalogue;
    throw std::logic_error("S.of() called with a context that has no localization scope above it");
}

std::optional<S> S::maybeOf(const QObject *context)
{
    const auto *scope = i18n::LocalizationScope::find(context);
    if (!scope || !scope->hasCatalogue())
        return std::nullopt;
    return S();
}

S S::current()
{
    if (!i18n::hasCurrentCatalogue())
        throw std::logic_error(
            "No instance of S was loaded: load a locale before reading the current catalogue");
    return S();
}

S S::load(const kestrum::common::Locale &locale)
{
    const QString name = kestrum::common::canonicalizedLocale(i18n::localeNameOf(locale));
    i18n::MessageLookupRegistry::instance().initializeMessages(name);
    i18n::setDefaultLocaleName(name);
    i18n::markCatalogueLoaded();
    return S();
}

} // namespace halvane
