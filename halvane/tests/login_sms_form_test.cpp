#include "halvane/authentication/authentication_repository.h"
#include "halvane/login/common_enter_code_form.h"
#include "halvane/login/otp_login_form_base.h"
#include "halvane/login/coworker_login_form.h"
#include "halvane/login/login_form_cubit.h"
#include "halvane/login/login_services.h"
#include "halvane/login/phone_number_signup_dialog.h"
#include "halvane/login/sms_login_form.h"
#include "auth_test_support.h"

#include "kestrum_common/login/auth_otp_login_repository.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using halvane::login::CommonEnterCodeForm;
using halvane::login::SmsLoginForm;
using kestrum::ui_kit::UIKitPushButton;
using testing_support::HttpResponse;
using testing_support::waitUntil;

using auth_test::clickButton;
using auth_test::findChildNamed;

void typeCode(const QWidget *root, const QString &code)
{
    for (int i = 0; i < code.size(); ++i)
        QTest::keyClicks(root->findChild<QLineEdit *>(QStringLiteral("hv-otp-digit-%1").arg(i)),
                         code.mid(i, 1));
}

nlohmann::json bodyOf(const testing_support::HttpRequest &request)
{
    return nlohmann::json::parse(request.body.toStdString(), nullptr, false);
}

// The identity provider (and, for the coworker form, the service) as one real server.
class SmsLoginFormTest : public auth_test::AuthFixture
{
protected:
    kestrum::common::OtpIdentityProvider provider{service.url(), QStringLiteral("client-1"),
                                                  QStringLiteral("aud")};
    kestrum::common::SmsLoginRepository sms{network, provider};
    kestrum::core::ManualClock clock;
    std::vector<QString> signedIn;

    std::unique_ptr<SmsLoginForm> makeForm()
    {
        SmsLoginForm::Config config;
        config.onValidateCodeSuccess = [this](const QString &id, const QString &,
                                              const QString &user) {
            signedIn.push_back(id + u' ' + user);
        };
        auto form = std::make_unique<SmsLoginForm>(sms, clock, std::move(config));
        form->resize(420, 560);
        form->show();
        return form;
    }
    static void typeNumber(QWidget *root, const QString &digits)
    {
        auto *field = findChildNamed<QLineEdit>(root, "hv-phone-number");
        field->setFocus();
        QTest::keyClicks(field, digits);
        testing_support::processEvents();
    }
    int requestsTo(const QByteArray &path) const
    {
        int count = 0;
        for (const auto &request : service.requests())
            count += request.path == path;
        return count;
    }
};

TEST_F(SmsLoginFormTest, SendButtonNeedsFiveDigitsOfTheNationalNumber)
{
    auto form = makeForm();
    auto *send = findChildNamed<UIKitPushButton>(form.get(), "hv-login-send-code-button");
    ASSERT_NE(send, nullptr);
    EXPECT_FALSE(send->isEnabled());
    typeNumber(form.get(), QStringLiteral("5551"));
    EXPECT_FALSE(send->isEnabled());
    typeNumber(form.get(), QStringLiteral("2"));
    EXPECT_TRUE(send->isEnabled());
    EXPECT_EQ(send->content().text, QStringLiteral("Send code"));
}

TEST_F(SmsLoginFormTest, SendsTheInternationalNumberOfTheChosenCountryAndReportsItWithTheTokens)
{
    service.route("POST", "/passwordless/start", HttpResponse::json(200, "{}"));
    service.route("POST", "/oauth/token",
                  HttpResponse::json(200, R"({"id_token":"id-7","refresh_token":"r"})"));
    auto form = makeForm();
    auto *country = findChildNamed<QComboBox>(form.get(), "hv-phone-country");
    country->setCurrentIndex(country->findData(QStringLiteral("GB")));
    typeNumber(form.get(), QStringLiteral("7911123456"));
    EXPECT_EQ(form->cubit().state().username(), QStringLiteral("+447911123456"));
    clickButton(findChildNamed<UIKitPushButton>(form.get(), "hv-login-send-code-button"));
    ASSERT_TRUE(waitUntil([&] { return form->isOnCodeStep(); }));
    const auto start = bodyOf(service.requests().front());
    EXPECT_EQ(start.value("phone_number", ""), "+447911123456");
    EXPECT_EQ(start.value("connection", ""), "sms");

    typeCode(form.get(), QStringLiteral("123456"));
    ASSERT_TRUE(waitUntil([&] { return !signedIn.empty(); }));
    EXPECT_EQ(signedIn.front(), QStringLiteral("id-7 +447911123456"));
    EXPECT_EQ(bodyOf(service.requests().back()).value("username", ""), "+447911123456");
}

TEST_F(SmsLoginFormTest, FailedSendShowsTheSmsLineAndKeepsTheFirstStep)
{
    service.route("POST", "/passwordless/start", HttpResponse::json(400, R"({"error":"bad"})"));
    auto form = makeForm();
    typeNumber(form.get(), QStringLiteral("5551234567"));
    clickButton(findChildNamed<UIKitPushButton>(form.get(), "hv-login-send-code-button"));
    auto *error = findChildNamed<QLabel>(form->currentStep(), "login-form-error");
    ASSERT_TRUE(waitUntil([&] { return error->isVisible(); }));
    EXPECT_EQ(error->text(), QStringLiteral("Unable to send sms, please try again later."));
    EXPECT_FALSE(form->isOnCodeStep());
    // The failed request starts no resend lock.
    EXPECT_TRUE(
        findChildNamed<UIKitPushButton>(form.get(), "hv-login-send-code-button")->isEnabled());
}

TEST_F(SmsLoginFormTest, ResendIsLockedForSixtySecondsAfterEachSend)
{
    service.route("POST", "/passwordless/start", HttpResponse::json(200, "{}"));
    auto form = makeForm();
    typeNumber(form.get(), QStringLiteral("5551234567"));
    clickButton(findChildNamed<UIKitPushButton>(form.get(), "hv-login-send-code-button"));
    ASSERT_TRUE(waitUntil([&] { return form->isOnCodeStep(); }));
    auto *resend = findChildNamed<UIKitPushButton>(form.get(), "hv-enter-code-resend-button");
    ASSERT_TRUE(waitUntil([&] { return resend->content().text == "Retry in 60 seconds"; }));
    EXPECT_FALSE(resend->isEnabled());
    clock.advance(std::chrono::seconds(59));
    ASSERT_TRUE(waitUntil([&] { return resend->content().text == "Retry in 1 seconds"; }));
    EXPECT_FALSE(resend->isEnabled());
    clock.advance(std::chrono::seconds(1));
    ASSERT_TRUE(waitUntil([&] { return resend->isEnabled(); }));
    clickButton(resend);
    ASSERT_TRUE(waitUntil([&] { return requestsTo("/passwordless/start") == 2; }));
    ASSERT_TRUE(waitUntil([&] { return resend->content().text == "Retry in 60 seconds"; }));
    EXPECT_FALSE(resend->isEnabled());
}

// The coworker form's phone alternative: the SMS form in a dialog, then the confirmation,
// whose "Ok" signs in with the SMS sign-in's token.
TEST_F(SmsLoginFormTest, CoworkerPhoneAlternativeSignsInWithTheSmsToken)
{
    service.route("POST", "/passwordless/start", HttpResponse::json(200, "{}"));
    service.route("POST", "/oauth/token",
                  HttpResponse::json(200, R"({"id_token":"sms-token","refresh_token":"r"})"));
    service.route("POST", "/users/login/",
                  HttpResponse::json(200, R"({"id_token":"app-token","user":{"uid":"u1"}})"));
    kestrum::common::EmailLoginRepository email{network, provider, *swagger};
    halvane::authentication::AuthenticationRepository authentication{*swagger, *unauthenticatedApi,
                                                                     tokens, currentUser};
    halvane::login::LoginServices services;
    services.authentication = &authentication;
    services.emailLogin = &email;
    services.smsLogin = &sms;
    services.clock = &clock;
    QWidget window;
    window.resize(1100, 800);
    auto *form = new halvane::login::CoworkerLoginForm(services, &window);
    form->resize(440, 500);
    window.show();
    testing_support::processEvents();

    clickButton(findChildNamed<QPushButton>(form, "hv-login-phone-instead-button"));
    SmsLoginForm *smsForm = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (smsForm = window.findChild<SmsLoginForm *>()); }));
    typeNumber(smsForm, QStringLiteral("5551234567"));
    clickButton(findChildNamed<UIKitPushButton>(smsForm, "hv-login-send-code-button"));
    ASSERT_TRUE(waitUntil([&] { return smsForm->isOnCodeStep(); }));
    typeCode(smsForm, QStringLiteral("123456"));

    halvane::login::PhoneNumberValidatedDialog *validated = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (validated = window.findChild<halvane::login::PhoneNumberValidatedDialog *>());
    }));
    EXPECT_EQ(requestsTo("/users/login/"), 0); // nothing before "Ok"
    clickButton(findChildNamed<UIKitPushButton>(validated, "hv-phone-validated-ok"));
    ASSERT_TRUE(waitUntil([&] { return requestsTo("/users/login/") == 1; }));
    for (const auto &request : service.requests())
        if (request.path == "/users/login/") {
            EXPECT_TRUE(request.body.contains("id_token=sms-token"));
        }
    ASSERT_TRUE(waitUntil([&] { return storedToken().has_value(); }));
}

} // namespace
