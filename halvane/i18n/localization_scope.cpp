#include "halvane/i18n/localization_scope.h"

#include "halvane/i18n/app_localization_delegate.h"
#include "halvane/i18n/s.h"

#include "kestrum_common/localizations/creole_swahili_material_localizations.h"

#include <QLocale>

namespace halvane::i18n {

namespace {
const char kScopeProperty[] = "halvaneLocalizationScope";
} // namespace

LocalizationScope::LocalizationScope(QObject *root) : QObject(root)
{
    Q_ASSERT(root);
    root->setProperty(kScopeProperty, QVariant::fromValue(static_cast<QObject *>(this)));
}

LocalizationScope::~LocalizationScope()
{
    if (QObject *root = parent())
        root->setProperty(kScopeProperty, QVariant());
}

LocalizationScope *LocalizationScope::find(const QObject *context)
{
    for (const QObject *object = context; object; object = object->parent()) {
        if (auto *scope = qobject_cast<LocalizationScope *>(const_cast<QObject *>(object)))
            return scope;
        const QVariant attached = object->property(kScopeProperty);
        if (attached.isValid()) {
            if (auto *scope = qobject_cast<LocalizationScope *>(attached.value<QObject *>()))
                return scope;
        }
    }
    return nullptr;
}

kestrum::common::Locale LocalizationScope::resolve(const kestrum::common::Locale &requested)
{
    return supportedLocaleFor(requested.canonicalLanguageCode());
}

void LocalizationScope::setLocale(const kestrum::common::Locale &locale)
{
    const kestrum::common::Locale resolved = resolve(locale);
    if (m_hasCatalogue && resolved == m_locale)
        return;

    const kestrum::common::HtMaterialLocalizationsDelegate creole;
    const kestrum::common::SwMaterialLocalizationsDelegate swahili;
    if (creole.isSupported(resolved))
        m_componentTexts = creole.load(resolved);
    else if (swahili.isSupported(resolved))
        m_componentTexts = swahili.load(resolved);
    else
        m_componentTexts.reset();

    const AppLocalizationDelegate catalogue;
    if (catalogue.isSupported(resolved)) {
        catalogue.load(resolved);
        m_hasCatalogue = true;
    }
    QLocale::setDefault(QLocale(resolved.toString()));
    m_locale = resolved;
    Q_EMIT localeChanged();
}

} // namespace halvane::i18n
