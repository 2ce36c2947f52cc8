#include "auth_test_support.h"

#include "halvane/common/notifications/ks_notification_bloc.h"
#include "halvane/common/notifications/notifications.h"
#include "halvane/login/app_validate_email_cubit.h"
#include "halvane/login/otp_login_form_base.h"
#include "halvane/login/email_login_form.h"
#include "halvane/login/login_page_factories.h"
#include "halvane/login/validate_email_page.h"

#include "kestrum_common/login/auth_otp_login_repository.h"
#include "kestrum_core/time/clock.h"

#include <QLineEdit>
#include <QTest>

#include <nlohmann/json.hpp>

namespace {

using halvane::login::ValidateEmailPage;
using testing_support::HttpResponse;
using testing_support::waitUntil;

// The identity provider and the service as one real server; the page inside an app root that
// carries the notification operations.
class ValidateEmailPageWidgetTest : public auth_test::AuthFixture
{
protected:
    ValidateEmailPageWidgetTest()
    {
        services.emailLogin = &email;
        services.currentUser = &currentUser;
        services.clock = &clock;
        halvane::Notifications::install(&root, &notifications);
        service.setHandler([](const testing_support::HttpRequest &request) {
            if (request.path == "/passwordless/start")
                return HttpResponse::json(200, "{}");
            if (request.path == "/oauth/token")
                return HttpResponse::json(200, R"({"id_token":"t","refresh_token":"r"})");
            const auto body = nlohmann::json::parse(request.body.toStdString(), nullptr, false);
            return HttpResponse::json(
                200, QByteArray::fromStdString(
                         nlohmann::json{{"uid", "u1"}, {"email", body.value("email", "")}}.dump()));
        });
    }

    // Proves one address through the page's code form.
    void proveAddress(ValidateEmailPage &page, const QString &address)
    {
        auto *form = page.form();
        if (form->isOnCodeStep())
            QTest::mouseClick(
                page.findChild<QWidget *>(QStringLiteral("hv-enter-code-back-button")),
                Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return !form->isOnCodeStep(); }));
        clock.advance(std::chrono::seconds(60)); // past the resend lock of the last code
        auto *field = page.findChild<QLineEdit *>(QStringLiteral("hv-login-email-field"));
        field->clear();
        QTest::keyClicks(field, address);
        testing_support::processEvents();
        auto *send = page.findChild<QWidget *>(QStringLiteral("hv-login-send-code-button"));
        ASSERT_TRUE(waitUntil([&] { return send->isEnabled(); }));
        QTest::mouseClick(send, Qt::LeftButton, {}, send->rect().center());
        ASSERT_TRUE(waitUntil([&] { return form->isOnCodeStep(); }));
        for (int i = 0; i < 6; ++i)
            QTest::keyClicks(page.findChild<QLineEdit *>(QStringLiteral("hv-otp-digit-%1").arg(i)),
                             QString::number(i));
    }

    kestrum::common::EmailLoginRepository email{
        network,
        kestrum::common::OtpIdentityProvider{service.url(), QStringLiteral("c"),
                                             QStringLiteral("a")},
        *swagger};
    kestrum::core::ManualClock clock;
    halvane::KsNotificationBloc notifications{clock};
    halvane::login::LoginServices services;
    QWidget root;
};

TEST_F(ValidateEmailPageWidgetTest, FailedUpdateNotifiesAndTheLaterAddressWins)
{
    auto *page = new ValidateEmailPage(services, &root);
    root.resize(900, 700);
    root.show();
    EXPECT_EQ(page->form()->size(), QSize(450, 550));

    // Nobody signed in: the update fails and an error notification stays.
    proveAddress(*page, QStringLiteral("first@corp.io"));
    ASSERT_TRUE(waitUntil([&] { return !notifications.state().notifications.empty(); }));
    const halvane::KsNotification shown = notifications.state().notifications.front();
    EXPECT_EQ(shown.type, halvane::KsNotificationType::error);
    EXPECT_EQ(shown.title, QStringLiteral("Email validation error"));
    EXPECT_EQ(shown.message,
              QStringLiteral("We were unable to validate your email. Please try again."));

    kestrum::api::User user;
    user.uid = QStringLiteral("u1");
    currentUser.onUserWasExternallyUpdated(user);
    proveAddress(*page, QStringLiteral("first@corp.io"));
    ASSERT_TRUE(
        waitUntil([&] { return currentUser.user()->email == QStringLiteral("first@corp.io"); }));
    proveAddress(*page, QStringLiteral("second@corp.io"));
    ASSERT_TRUE(
        waitUntil([&] { return currentUser.user()->email == QStringLiteral("second@corp.io"); }));
    clock.advance(std::chrono::minutes(1));
    testing_support::processEvents();
    // The first failure's notification is not removed by itself; successes add none.
    EXPECT_EQ(notifications.state().notifications.size(), 1u);
}

TEST(ValidateEmailPageFrame, ToolbarShowsOnlyTheStandardButtons)
{
    const halvane::RoutePageFrameConfig config = halvane::login::validateEmailPageFrameConfig();
    EXPECT_FALSE(config.isDefault());
    EXPECT_TRUE(halvane::ToolbarConfig::build(config.toolbarConfig.leftItemsBuilder).isEmpty());
    EXPECT_TRUE(halvane::ToolbarConfig::build(config.toolbarConfig.rightItemsBuilder).isEmpty());
    EXPECT_EQ(config.toolbarConfig.centerItemsBuilder, nullptr);
}

} // namespace
