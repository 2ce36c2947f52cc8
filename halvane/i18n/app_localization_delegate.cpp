#include "halvane/i18n/app_localization_delegate.h"

#include "halvane/i18n/s.h"

namespace halvane::i18n {

namespace {

struct Language
{
    const char *code;
    const char *nativeName; // UTF-8
};

constexpr Language kLanguages[] = {
    {"en", "English"},
    {"de", "Deutsch"},
    {"es", "Espa\303\261ol"},
    {"fr", "Fran\303\247ais"},
    {"ht", "Krey\303\262l Ayisyen"},
    {"ja", "\346\227\245\346\234\254\350\252\236"},
    {"ko", "\355\225\234\352\265\255\354\226\264"},
    {"ru", "\320\240\321\203\321\201\321\201\320\272\320\270\320\271"},
    {"si", "\340\267\203\340\267\222\340\266\202\340\267\204\340\266\275"},
    {"sw", "Kiswahili"},
    {"zh", "\344\270\255\346\226\207"},
};

} // namespace

const QList<kestrum::common::Locale> &AppLocalizationDelegate::supportedLocales()
{
    static const QList<kestrum::common::Locale> locales = [] {
        QList<kestrum::common::Locale> result;
        for (const Language &language : kLanguages)
            result.append(kestrum::common::Locale{QString::fromLatin1(language.code), std::nullopt,
                                                  std::nullopt});
        return result;
    }();
    return locales;
}

bool AppLocalizationDelegate::isSupported(const kestrum::common::Locale &locale) const
{
    const QString language = locale.canonicalLanguageCode();
    for (const auto &supported : supportedLocales()) {
        if (supported.canonicalLanguageCode() == language)
            return true;
    }
    return false;
}

S AppLocalizationDelegate::load(const kestrum::common::Locale &locale) const
{
    return S::load(locale);
}

kestrum::common::Locale supportedLocaleFor(const QString &languageCode)
{
    const QString language = kestrum::common::canonicalLanguageCode(languageCode);
    for (const auto &supported : AppLocalizationDelegate::supportedLocales()) {
        if (supported.canonicalLanguageCode() == language)
            return supported;
    }
    return AppLocalizationDelegate::supportedLocales().front();
}

QString nativeLanguageName(const QString &languageCode)
{
    for (const Language &language : kLanguages) {
        if (languageCode == QLatin1String(language.code))
            return QString::fromUtf8(language.nativeName);
    }
    return languageCode;
}

} // namespace halvane::i18n
