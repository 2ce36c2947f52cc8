#include "halvane/i18n/i18n_bloc.h"
#include "halvane/i18n/s.h"
#include "halvane/i18n/settings_repository.h"
#include "halvane/login/login_language_selector.h"
#include "halvane/login/login_pages.h"
#include "halvane/login/login_services.h"

#include "kestrum_common/localizations/locale.h"
#include "kestrum_common/login/auth_otp_login_repository.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/inputs/ks_dropdown.h"
#include "kestrum_ui_kit/sign_in/login_split_screen.h"
#include "testing/test_helpers.h"

#include <QLabel>
#include <QNetworkAccessManager>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using halvane::login::LoginLanguageSelector;
using halvane::login::LoginPageBase;
using testing_support::waitUntil;

kestrum::common::Locale localeOf(const char *code)
{
    return {QString::fromLatin1(code), std::nullopt, std::nullopt};
}

class LoginPagesLayoutTest : public ::testing::Test
{
protected:
    LoginPagesLayoutTest()
    {
        halvane::S::load(localeOf("en"));
        services.emailLogin = &email;
        services.smsLogin = &sms;
        services.clock = &clock;
        services.openUrl = [this](const QUrl &url) { opened.push_back(url); };
        services.makerWebsite = QUrl(QStringLiteral("https://maker.example/"));
    }
    QNetworkAccessManager network;
    kestrum::common::OtpIdentityProvider provider{QUrl(QStringLiteral("http://127.0.0.1:9")),
                                                  QStringLiteral("c"), QStringLiteral("a")};
    kestrum::common::EmailLoginRepository email{network, provider};
    kestrum::common::SmsLoginRepository sms{network, provider};
    kestrum::core::ManualClock clock;
    halvane::login::LoginServices services;
    std::vector<QUrl> opened;
};

TEST_F(LoginPagesLayoutTest, CustomerPageShowsOnlyTheProgressIndicatorUntilItIsReady)
{
    halvane::login::LoginPage page(services, QString());
    page.resize(1100, 700);
    page.show();
    EXPECT_FALSE(page.isReady());
    ASSERT_NE(page.progressIndicator(), nullptr);
    EXPECT_EQ(page.progressIndicator()->assetPath(),
              QStringLiteral("assets/rive/progress_indicator_circle_primary.riv"));
    EXPECT_EQ(page.progressIndicator()->width(), 32);
    // The indicator's cover hides the whole page, which is already built below it.
    auto *cover = page.findChild<QWidget *>(QStringLiteral("hv-login-progress-cover"));
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->geometry(), page.rect());
    EXPECT_EQ(page.children().last(), cover);
    ASSERT_TRUE(waitUntil([&] { return page.isReady(); }));
    EXPECT_TRUE(page.findChild<QWidget *>(QStringLiteral("hv-login-google"))->isVisible());
    // Clickable at once: the switch to the other page has its size as soon as it exists.
    EXPECT_FALSE(page.splitScreen()->switchLink()->size().isEmpty());
}

// Below 1024 the form panel starts with the maker's logo and centres its texts; from 1024 the
// logo is in the hero panel and the texts are left-aligned.
TEST_F(LoginPagesLayoutTest, WidthClassDecidesLogoAndAlignmentOnBothPages)
{
    struct Case
    {
        int width;
        bool narrow;
    };
    for (const bool customer : {true, false}) {
        for (const Case c : {Case{1023, true}, Case{1024, false}}) {
            SCOPED_TRACE(std::to_string(c.width) + (customer ? " customer" : " coworker"));
            std::unique_ptr<LoginPageBase> page;
            if (customer)
                page = std::make_unique<halvane::login::LoginPage>(services, QString());
            else
                page = std::make_unique<halvane::login::CoworkerLoginPage>(services, QString());
            page->resize(c.width, 760);
            page->show();
            ASSERT_TRUE(waitUntil([&] { return page->narrowLogo() != nullptr; }));
            testing_support::processEvents();
            EXPECT_EQ(page->isNarrow(), c.narrow);
            EXPECT_EQ(page->narrowLogo()->isVisible(), c.narrow);
            EXPECT_EQ(page->splitScreen()->heroPanel()->isVisible(), !c.narrow);
            auto *title = page->findChild<QLabel *>(QStringLiteral("hv-login-title"));
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->alignment() & Qt::AlignHorizontal_Mask,
                      c.narrow ? Qt::AlignHCenter : Qt::AlignLeft);
        }
    }
}

TEST_F(LoginPagesLayoutTest, NarrowLogoOpensTheMakersWebsite)
{
    halvane::login::CoworkerLoginPage page(services, QString());
    page.resize(800, 700);
    page.show();
    testing_support::processEvents();
    auto *logo = page.narrowLogo();
    ASSERT_TRUE(logo && logo->isVisible());
    QTest::mouseClick(logo, Qt::LeftButton, {}, logo->rect().center());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), services.makerWebsite);
}

class LoginLanguageSelectorTest : public ::testing::Test
{
protected:
    testing_support::TempTree temp;
    kestrum::core::PreferencesStoreAsync store{temp.filePath(QStringLiteral("prefs.ini"))};
    halvane::i18n::SettingsRepository repository{store};
    halvane::i18n::I18nBloc bloc{localeOf("en"), repository};
};

TEST_F(LoginLanguageSelectorTest, OffersElevenLanguagesInTheirOwnNamesAndChangesTheLanguage)
{
    const auto &languages = LoginLanguageSelector::languages();
    QStringList codes;
    for (const auto &language : languages)
        codes << language.code;
    EXPECT_EQ(codes,
              QStringList({"en", "de", "es", "fr", "ht", "ja", "ko", "ru", "si", "sw", "zh"}));
    EXPECT_EQ(languages[3].name, QStringLiteral("Fran\u00e7ais"));

    // Found through the ancestor the app view installed it on.
    QWidget root;
    LoginLanguageSelector::installI18n(&root, &bloc);
    auto *selector = new LoginLanguageSelector(nullptr, &root);
    root.show();
    testing_support::processEvents();
    ASSERT_EQ(selector->bloc(), &bloc);
    EXPECT_EQ(selector->width(), LoginLanguageSelector::kWidth);
    EXPECT_EQ(selector->dropdown()->shownValue(), QStringLiteral("English"));

    selector->choose(QString()); // nothing chosen: nothing happens
    selector->choose(QStringLiteral("xx"));
    testing_support::processEvents();
    EXPECT_EQ(bloc.state().locale.languageCode, QStringLiteral("en"));

    selector->dropdown()->pick(1);
    ASSERT_TRUE(waitUntil([&] { return bloc.state().locale.languageCode == "de"; }));
    ASSERT_TRUE(waitUntil([&] { return selector->dropdown()->shownValue() == "Deutsch"; }));
}

} // namespace
