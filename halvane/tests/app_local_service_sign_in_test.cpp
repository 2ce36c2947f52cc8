#include "app_local_service_fixture.h"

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

class AppLocalServiceSignInTest : public app_local_service_test::AppAgainstLocalServiceTest
{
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
