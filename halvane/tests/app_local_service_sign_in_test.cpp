#include "halvane/app/app_root.h"
#include "halvane/app/app_view.h"
#include "halvane/authentication/authentication_bloc.h"
#include "halvane/i18n/s.h"
#include "halvane/login/common_enter_code_form.h"
#include "halvane/login/otp_login_form_base.h"
#include "halvane/login/login_pages.h"
#include "halvane/routing/current_route_bloc.h"
#include "halvane/users/current_user_repository.h"

#include "kestrum_api/credentials/credential_file_vault.h"
#include "kestrum_api/credentials/credential_store.h"
#include "kestrum_common/localizations/locale.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_core/time/clock.h"
#include "testing/local_service_process.h"
#include "testing/task_runner.h"
#include "testing/test_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using halvane::AppRoot;
using halvane::CurrentRouteBloc;
using halvane::CurrentRouteKnown;
using testing_support::waitUntil;

// The real app against the local development service as its own process: the identity
// provider, the service and storage are the ones `scripts/run` uses.
class AppLocalServiceSignInTest : public ::testing::Test
{
protected:
    testing_support::TempTree temp;
    testing_support::LocalServiceProcess service;
    kestrum::core::PreferencesStore preferences{temp.filePath(QStringLiteral("prefs.ini"))};
    kestrum::core::PreferencesStoreAsync preferencesAsync{
        temp.filePath(QStringLiteral("prefs.ini"))};
    kestrum::core::ManualClock clock;
    std::unique_ptr<AppRoot> root;
    std::unique_ptr<halvane::AppView> view;

    void SetUp() override
    {
        halvane::S::load(kestrum::common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
        ASSERT_TRUE(service.start()) << service.errorText().toStdString();
        AppRoot::Config config;
        config.preferences = &preferences;
        config.preferencesAsync = &preferencesAsync;
        config.credentials = std::make_unique<kestrum::api::CredentialStore>(
            nullptr, std::make_unique<kestrum::api::CredentialFileVault>(
                         temp.filePath(QStringLiteral("vault"))));
        config.apiBaseUrl = service.serviceUrl();
        // Built from the domain as the deployment gives it: a loopback domain is plain HTTP.
        config.identityProvider = kestrum::common::OtpIdentityProvider::fromDomain(
            service.identityDomain(), QStringLiteral("local-client-id"));
        config.clock = &clock;
        config.openUrl = [](const QUrl &) {};
        // As the runner does with an address among its arguments.
        config.firstRoute = service.sampleAddress();
        root = std::make_unique<AppRoot>(std::move(config));
        view.reset(root->createView());
        view->resize(1280, 720);
        view->show();
    }
    void TearDown() override
    {
        view.reset();
        root.reset();
    }
    QString currentAddress() const
    {
        const auto *known = std::get_if<CurrentRouteKnown>(&root->get<CurrentRouteBloc>().state());
        return known && known->currentPath() ? known->currentPath()->fullUrl() : QString();
    }
    void click(QWidget *widget) const
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    static void typeCode(QWidget *page, const QString &code)
    {
        for (int i = 0; i < code.size(); ++i)
            QTest::keyClicks(page->findChild<QLineEdit *>(QStringLiteral("hv-otp-digit-%1").arg(i)),
                             code.mid(i, 1));
    }
};

TEST_F(AppLocalServiceSignInTest, EmailCodeSignsInToTheSampleAddressAndAWrongCodeShowsTheError)
{
    const QString sample = service.sampleAddress();
    const QString redirect =
        QStringLiteral("/login?redirect=") + QString::fromUtf8(QUrl::toPercentEncoding(sample));
    ASSERT_TRUE(waitUntil([&] { return currentAddress() == redirect; }, 15000))
        << currentAddress().toStdString();

    halvane::login::LoginPage *customer = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (customer = view->findChild<halvane::login::LoginPage *>()); }));
    click(customer->findChild<QWidget *>(QStringLiteral("hv-login-switch-button")));
    halvane::login::CoworkerLoginPage *page = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        page = view->findChild<halvane::login::CoworkerLoginPage *>();
        return page && page->isVisible();
    }));
    QTest::keyClicks(page->findChild<QLineEdit *>(QStringLiteral("hv-login-email-field")),
                     service.email());
    testing_support::processEvents();
    // The known-e-mail check and the code request go to the service and the provider.
    click(page->findChild<QWidget *>(QStringLiteral("hv-login-send-code-button")));
    auto *host = page->findChild<halvane::login::OtpLoginFormBase *>();
    ASSERT_TRUE(waitUntil([&] { return host->isOnCodeStep(); }, 10000));

    typeCode(page, QStringLiteral("999999"));
    auto *codeForm = page->findChild<halvane::login::CommonEnterCodeForm *>(
        QStringLiteral("hv-enter-code-form"));
    ASSERT_NE(codeForm, nullptr);
    QLabel *error = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            error = codeForm->findChild<QLabel *>(QStringLiteral("login-form-error"));
            return error && error->isVisible();
        },
        10000));
    EXPECT_EQ(error->text(), QStringLiteral("An error occurred. Please try again."));
    EXPECT_TRUE(std::holds_alternative<halvane::authentication::AuthenticationUnauthenticated>(
        root->get<halvane::authentication::AuthenticationBloc>().state()));

    typeCode(page, service.code());
    ASSERT_TRUE(waitUntil([&] { return currentAddress() == sample; }, 15000))
        << currentAddress().toStdString();
    EXPECT_TRUE(std::holds_alternative<halvane::authentication::AuthenticationAuthenticated>(
        root->get<halvane::authentication::AuthenticationBloc>().state()));

    // The stored service token reads the signed-in user back.
    const auto user =
        testing_support::runTask(root->get<halvane::users::CurrentUserRepository>().getUser());
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(user->handle, QStringLiteral("local"));
    EXPECT_EQ(user->email, service.email());
}

} // namespace
