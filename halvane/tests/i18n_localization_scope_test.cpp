#include "halvane/i18n/app_localization_delegate.h"
#include "halvane/i18n/localization_scope.h"
#include "halvane/i18n/message_lookup_registry.h"
#include "halvane/i18n/s.h"
#include "halvane/i18n/texts_for.h"

#include "kestrum_common/localizations/creole_swahili_material_localizations.h"

#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using halvane::S;
using halvane::i18n::AppLocalizationDelegate;
using halvane::i18n::LocalizationScope;
using kestrum::common::Locale;

Locale scopeLocale(const char *language, std::optional<QString> country = std::nullopt,
                   std::optional<QString> script = std::nullopt)
{
    return Locale{QString::fromLatin1(language), std::move(script), std::move(country)};
}

class I18nLocalizationScope : public ::testing::Test
{
protected:
    void SetUp() override { halvane::i18n::MessageLookupRegistry::instance().resetForTesting(); }
    void TearDown() override
    {
        halvane::i18n::MessageLookupRegistry::instance().resetForTesting();
        QLocale::setDefault(m_defaultLocale);
    }

    const QLocale m_defaultLocale;
};

TEST_F(I18nLocalizationScope, CatalogueNeedsAScopeAboveTheCaller)
{
    QObject root;
    QObject child(&root);
    EXPECT_THROW((void)S::of(&child), std::logic_error);
    EXPECT_FALSE(S::maybeOf(&child).has_value());

    auto *scope = new LocalizationScope(&root);
    EXPECT_FALSE(S::maybeOf(&child).has_value()); // nothing loaded yet
    scope->setLocale(scopeLocale("en"));
    EXPECT_EQ(S::of(&child).homeButtonLogout(), QStringLiteral("Logout"));
    EXPECT_EQ(LocalizationScope::find(&child), scope);
}

TEST_F(I18nLocalizationScope, WidgetTextsNeverFailForWantOfACatalogue)
{
    QObject root;
    QObject child(&root);
    EXPECT_THROW((void)S::current(), std::logic_error);
    // Nothing loaded and no scope: English, loaded now.
    EXPECT_EQ(halvane::textsFor(&child).homeButtonLogout(), QStringLiteral("Logout"));
    EXPECT_EQ(halvane::textsFor(nullptr).homeButtonLogout(), QStringLiteral("Logout"));
    EXPECT_NO_THROW((void)S::current());

    auto *scope = new LocalizationScope(&root);
    scope->setLocale(scopeLocale("fr"));
    (void)S::load(scopeLocale("de"));
    EXPECT_EQ(halvane::textsFor(&child).homeButtonLogout(), S::of(&child).homeButtonLogout());
}

TEST_F(I18nLocalizationScope, ResolvesRequestedLocalesToSupportedOnes)
{
    struct Case
    {
        Locale requested;
        const char *resolved;
    };
    const Case cases[] = {
        {scopeLocale("de", QStringLiteral("CH")), "de"},
        {scopeLocale("zh", std::nullopt, QStringLiteral("Hant")), "zh"},
        {scopeLocale("ht", QStringLiteral("HT")), "ht"},
        {scopeLocale("iw"), "en"},
        {scopeLocale("pt", QStringLiteral("BR")), "en"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.requested.toString().toStdString());
        EXPECT_EQ(LocalizationScope::resolve(c.requested).languageCode,
                  QString::fromLatin1(c.resolved));
    }
}

TEST_F(I18nLocalizationScope, HaitianCreoleWithACountryLoadsItsComponentTexts)
{
    QObject root;
    auto *scope = new LocalizationScope(&root);
    QSignalSpy changed(scope, &LocalizationScope::localeChanged);
    scope->setLocale(scopeLocale("ht", QStringLiteral("HT")));
    EXPECT_EQ(changed.count(), 1);
    ASSERT_NE(scope->componentTexts(), nullptr);
    EXPECT_EQ(scope->componentTexts()->localeName(), QStringLiteral("ht"));
    EXPECT_EQ(halvane::i18n::defaultLocaleName(), QStringLiteral("ht"));

    scope->setLocale(scopeLocale("ht")); // same resolved locale: nothing to reload
    EXPECT_EQ(changed.count(), 1);

    scope->setLocale(scopeLocale("ko"));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(scope->componentTexts(), nullptr);
    EXPECT_EQ(QLocale().language(), QLocale::Korean);
}

TEST_F(I18nLocalizationScope, DelegateSupportsTheElevenLanguagesWhateverTheRegion)
{
    const AppLocalizationDelegate delegate;
    EXPECT_EQ(AppLocalizationDelegate::supportedLocales().size(), 11);
    EXPECT_EQ(AppLocalizationDelegate::supportedLocales().front().languageCode,
              QStringLiteral("en"));
    EXPECT_TRUE(delegate.isSupported(scopeLocale("en", QStringLiteral("US"))));
    EXPECT_TRUE(delegate.isSupported(scopeLocale("zh", std::nullopt, QStringLiteral("Hant"))));
    EXPECT_FALSE(delegate.isSupported(scopeLocale("iw")));
    EXPECT_FALSE(delegate.shouldReload(delegate));
    EXPECT_EQ(halvane::i18n::supportedLocaleFor(QStringLiteral("ko")).languageCode,
              QStringLiteral("ko"));
    EXPECT_EQ(halvane::i18n::supportedLocaleFor(QStringLiteral("xx")).languageCode,
              QStringLiteral("en"));
    EXPECT_EQ(halvane::i18n::nativeLanguageName(QStringLiteral("ht")),
              QString::fromUtf8("Krey\u00f2l Ayisyen"));
    EXPECT_EQ(halvane::i18n::nativeLanguageName(QStringLiteral("ja")),
              QString::fromUtf8("\u65e5\u672c\u8a9e"));
}

} // namespace
