#include "auth_test_support.h"

#include "halvane/authentication/authentication_repository.h"
#include "halvane/i18n/s.h"
#include "halvane/login/common_enter_code_form.h"
#include "halvane/login/customer_signup_form.h"
#include "halvane/login/login_pages.h"
#include "halvane/login/login_services.h"

#include "kestrum_common/localizations/locale.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using halvane::login::CommonEnterCodeForm;
using halvane::login::CustomerSignupForm;
using kestrum::ui_kit::UIKitPushButton;
using testing_support::HttpResponse;
using testing_support::waitUntil;

constexpr auto kSendPath = "/signup/email-verification/send/";
constexpr auto kVerifyPath = "/signup/email-verification/verify/";
constexpr auto kSignupPath = "/signup/";
constexpr auto kCreated = R"({"id_token":"new-user-token","user":{"uid":"u-9","email":"x@y.z"}})";

using auth_test::clickButton;
using auth_test::findChildNamed;

// The service as a real server on 127.0.0.1 with the real sign-in repository behind the form.
class CustomerSignupTest : public auth_test::AuthFixture
{
protected:
    CustomerSignupTest()
    {
        halvane::S::load(kestrum::common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
        services.authentication = &authentication;
        services.unauthenticatedApi = unauthenticatedApi.get();
        services.api = swagger.get();
        services.authorize.apiBaseUrl = service.baseUrl() + u'/';
        services.clock = &clock;
        services.coworkerSignupPage = QUrl(QStringLiteral("https://maker.example/coworkers"));
        services.openUrl = [this](const QUrl &url) { opened.push_back(url); };
    }

    halvane::authentication::AuthenticationRepository authentication{*swagger, *unauthenticatedApi,
                                                                     tokens, currentUser};
    kestrum::core::ManualClock clock;
    halvane::login::LoginServices services;
    std::vector<QUrl> opened;
    int backs = 0;

    std::unique_ptr<CustomerSignupForm> makeForm()
    {
        auto form = std::make_unique<CustomerSignupForm>(services, [this] { ++backs; });
        form->resize(440, 640);
        form->show();
        return form;
    }
    static void fill(QWidget *form, const char *key, const QString &text)
    {
        auto *field = findChildNamed<QLineEdit>(form, key);
        field->clear();
        QTest::keyClicks(field, text);
    }
    static void fillDetails(QWidget *form, const QString &email, const QString &password,
                            const QString &first = {}, const QString &last = {})
    {
        fill(form, "hv-login-signup-email-field", email);
        fill(form, "hv-login-signup-password-field", password);
        fill(form, "hv-login-signup-first-name-field", first);
        fill(form, "hv-login-signup-last-name-field", last);
    }
    static QString shownError(QWidget *form)
    {
        auto *error = findChildNamed<QLabel>(form, "hv-login-signup-error");
        return error->isVisible() ? error->text() : QString();
    }
    std::vector<testing_support::HttpRequest> requestsTo(const char *path) const
    {
        std::vector<testing_support::HttpRequest> found;
        for (const auto &request : service.requests())
            if (request.path == path)
                found.push_back(request);
        return found;
    }
    static nlohmann::json bodyOf(const testing_support::HttpRequest &request)
    {
        return nlohmann::json::parse(request.body.toStdString(), nullptr, false);
    }
    // Sends valid details and waits for the code step.
    void reachCodeStep(CustomerSignupForm &form)
    {
        fillDetails(&form, QStringLiteral("jane@corp.io"), QStringLiteral("Sunny-day-42"));
        clickButton(findChildNamed<UIKitPushButton>(&form, "hv-login-signup-send-button"));
        ASSERT_TRUE(waitUntil([&] { return form.step() == CustomerSignupForm::Step::code; }));
    }
    static void typeCode(QWidget *form, const QString &code)
    {
        for (int i = 0; i < code.size(); ++i)
            QTest::keyClicks(form->findChild<QLineEdit *>(QStringLiteral("hv-otp-digit-%1").arg(i)),
                             code.mid(i, 1));
    }
};

TEST_F(CustomerSignupTest, RefusedDetailsShowTheirMessageAndNeverReachTheService)
{
    struct Case
    {
        const char *name;
        const char *email;
        const char *password;
        const char *message;
    };
    const Case cases[] = {
        {"nothing typed", "", "", "Enter your email and password to continue."},
        {"e-mail without domain", "jane@", "Sunny-day-42", "Enter a valid email address."},
        {"eight spaces", "jane@corp.io", "        ", "Password must include letters and numbers."},
        {"seven letters and a digit", "jane@corp.io", "abcdefg1",
         "Password must include a symbol."},
        {"local part in other case", "Pa55word!@corp.io", "pA55WORD!",
         "Password cannot match your email address."},
    };
    service.route("POST", kSendPath, HttpResponse::json(200, "{}"));
    auto form = makeForm();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fillDetails(form.get(), QString::fromUtf8(c.email), QString::fromUtf8(c.password));
        clickButton(findChildNamed<UIKitPushButton>(form.get(), "hv-login-signup-send-button"));
        EXPECT_TRUE(waitUntil([&] { return shownError(form.get()) == c.message; }))
            << shownError(form.get()).toStdString();
        EXPECT_EQ(form->step(), CustomerSignupForm::Step::details);
    }
    // Typing clears the message.
    QTest::keyClicks(findChildNamed<QLineEdit>(form.get(), "hv-login-signup-email-field"),
                     QStringLiteral("x"));
    EXPECT_TRUE(shownError(form.get()).isEmpty());
    EXPECT_EQ(service.requestCount(), 0);
}

TEST_F(CustomerSignupTest, SendsTheNormalisedEmailAndLocksResendForSixtySecondsAfterEachSend)
{
    service.route("POST", kSendPath, HttpResponse::json(200, "{}"));
    auto form = makeForm();
    fillDetails(form.get(), QStringLiteral("  Jane.Doe@Corp.IO "),
                QStringLiteral(" Sunny day 42! "));
    clickButton(findChildNamed<UIKitPushButton>(form.get(), "hv-login-signup-send-button"));
    ASSERT_TRUE(waitUntil([&] { return form->step() == CustomerSignupForm::Step::code; }));
    const auto sent = requestsTo(kSendPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(bodyOf(sent.front()), nlohmann::json({{"email", "jane.doe@corp.io"}}));
    EXPECT_EQ(sent.front().header("Content-Type"), "application/json");
    EXPECT_FALSE(sent.front().hasHeader("Authorization"));

    auto *resend = findChildNamed<UIKitPushButton>(form.get(), "hv-enter-code-resend-button");
    EXPECT_EQ(resend->content().text, QStringLiteral("Resend in 60 seconds"));
    EXPECT_FALSE(resend->isEnabled());
    clock.advance(std::chrono::seconds(59));
    ASSERT_TRUE(waitUntil([&] { return resend->content().text == "Resend in 1 seconds"; }));
    EXPECT_FALSE(resend->isEnabled());
    clock.advance(std::chrono::seconds(1));
    ASSERT_TRUE(waitUntil([&] { return resend->content().text == "Resend code"; }));
    EXPECT_TRUE(resend->isEnabled());

    clickButton(resend);
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kSendPath).size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return resend->content().text == "Resend in 60 seconds"; }));
    EXPECT_FALSE(resend->isEnabled());
    EXPECT_EQ(form->step(), CustomerSignupForm::Step::code);
}

TEST_F(CustomerSignupTest, VerifiedCodeCreatesTheAccountAndSignsIn)
{
    service.route("POST", kSendPath, HttpResponse::json(200, "{}"));
    service.route("POST", kVerifyPath,
                  HttpResponse::json(200, R"({"email_verification_id_token":"verified-1"})"));
    service.route("POST", kSignupPath, HttpResponse::json(201, kCreated));
    auto form = makeForm();
    fillDetails(form.get(), QStringLiteral("Jane@Corp.io"), QStringLiteral(" Sunny day 42! "),
                QStringLiteral("  Jane "), QString());
    clickButton(findChildNamed<UIKitPushButton>(form.get(), "hv-login-signup-send-button"));
    ASSERT_TRUE(waitUntil([&] { return form->step() == CustomerSignupForm::Step::code; }));
    typeCode(form.get(), QStringLiteral("123456"));
    ASSERT_TRUE(waitUntil([&] { return storedToken().has_value(); }));

    const auto verified = requestsTo(kVerifyPath);
    ASSERT_EQ(verified.size(), 1u);
    EXPECT_EQ(bodyOf(verified.front()),
              nlohmann::json({{"email", "jane@corp.io"}, {"code", "123456"}}));
    const auto created = requestsTo(kSignupPath);
    ASSERT_EQ(created.size(), 1u);
    const auto body = bodyOf(created.front());
    EXPECT_EQ(body.value("email", ""), "jane@corp.io");
    EXPECT_EQ(body.value("password", ""), " Sunny day 42! ");
    EXPECT_EQ(body.value("email_verification_id_token", ""), "verified-1");
    EXPECT_EQ(body.value("first_name", "?"), "Jane");
    EXPECT_EQ(body.value("last_name", "?"), "");
    ASSERT_TRUE(currentUser.user().has_value());
    EXPECT_EQ(currentUser.user()->uid, QStringLiteral("u-9"));
    // The route guard takes the user away; until then the form stays busy.
    EXPECT_TRUE(form->isBusy());
}

TEST_F(CustomerSignupTest, FailedVerificationOrCreationShowsItsLineAndAllowsAnotherCode)
{
    struct Case
    {
        const char *name;
        HttpResponse verify;
        HttpResponse create;
        const char *line;
    };
    const Case cases[] = {
        {"wrong code", HttpResponse::json(403, R"({"detail":"bad code"})"), {}, "Invalid code"},
        {"accepted without token",
         HttpResponse::json(200, R"({"email_verification_id_token":""})"),
         {},
         "An error occurred. Please try again."},
        {"service failure",
         HttpResponse::json(500, "oops"),
         {},
         "An error occurred. Please try again."},
        {"account refused",
         HttpResponse::json(200, R"({"email_verification_id_token":"verified-1"})"),
         HttpResponse::json(400, R"({"detail":"taken"})"), "An error occurred. Please try again."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service.clearRequests();
        service.setHandler([&c](const testing_support::HttpRequest &request) {
            if (request.path == kVerifyPath)
                return c.verify;
            if (request.path == kSignupPath)
                return c.create;
            return HttpResponse::json(200, "{}");
        });
        auto form = makeForm();
        reachCodeStep(*form);
        typeCode(form.get(), QStringLiteral("123456"));
        auto *code = findChildNamed<CommonEnterCodeForm>(form.get(), "hv-enter-code-form");
        auto *line = findChildNamed<QLabel>(code, "login-form-error");
        ASSERT_TRUE(waitUntil([&] { return line->isVisible(); }));
        EXPECT_EQ(line->text(), QString::fromUtf8(c.line));
        EXPECT_FALSE(form->isBusy());
        EXPECT_EQ(form->step(), CustomerSignupForm::Step::code);
        EXPECT_TRUE(code->code().isEmpty());
        EXPECT_FALSE(storedToken().has_value());
    }
}

TEST_F(CustomerSignupTest, CodeOfAnotherLengthIsRefusedWithoutAskingTheService)
{
    service.route("POST", kSendPath, HttpResponse::json(200, "{}"));
    auto form = makeForm();
    reachCodeStep(*form);
    form->submitSignup(QStringLiteral("12345"));
    testing_support::processEvents();
    auto *line = findChildNamed<QLabel>(
        findChildNamed<CommonEnterCodeForm>(form.get(), "hv-enter-code-form"), "login-form-error");
    EXPECT_EQ(line->text(), QStringLiteral("Invalid code"));
    EXPECT_TRUE(requestsTo(kVerifyPath).empty());
}

TEST_F(CustomerSignupTest, PersonalAddressRefusalOffersTheCoworkerSignUp)
{
    service.route("POST", kSendPath,
                  HttpResponse::json(400, R"({"error_code":"FE7QW","detail":"personal"})"));
    auto form = makeForm();
    fillDetails(form.get(), QStringLiteral("jane@gmail.com"), QStringLiteral("Sunny-day-42"));
    clickButton(findChildNamed<UIKitPushButton>(form.get(), "hv-login-signup-send-button"));
    auto *link = findChildNamed<QPushButton>(form.get(), "hv-login-signup-coworker-cta");
    ASSERT_TRUE(waitUntil([&] { return link->isVisible(); }));
    EXPECT_TRUE(shownError(form.get()).startsWith(QStringLiteral("Personal email addresses")));
    EXPECT_EQ(form->step(), CustomerSignupForm::Step::details);
    EXPECT_FALSE(form->isBusy());
    clickButton(link);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), services.coworkerSignupPage);
}

TEST_F(CustomerSignupTest, BackFromTheCodeStepKeepsTheDetails)
{
    service.route("POST", kSendPath, HttpResponse::json(200, "{}"));
    service.route("POST", kVerifyPath, HttpResponse::json(403, "{}"));
    auto form = makeForm();
    reachCodeStep(*form);
    typeCode(form.get(), QStringLiteral("000000"));
    auto *line = findChildNamed<QLabel>(
        findChildNamed<CommonEnterCodeForm>(form.get(), "hv-enter-code-form"), "login-form-error");
    ASSERT_TRUE(waitUntil([&] { return line->isVisible(); }));
    clickButton(findChildNamed<QPushButton>(form.get(), "hv-enter-code-back-button"));
    EXPECT_EQ(form->step(), CustomerSignupForm::Step::details);
    EXPECT_TRUE(shownError(form.get()).isEmpty());
    EXPECT_EQ(findChildNamed<QLineEdit>(form.get(), "hv-login-signup-email-field")->text(),
              QStringLiteral("jane@corp.io"));
    clickButton(findChildNamed<UIKitPushButton>(form.get(), "hv-login-signup-back-button"));
    EXPECT_TRUE(waitUntil([&] { return backs == 1; }));
}

TEST_F(CustomerSignupTest, LoginPageSignUpModeSwapsTheSocialButtonsForTheForm)
{
    halvane::login::LoginPage page(services, QString());
    page.resize(1280, 720);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return page.isReady(); }));
    EXPECT_FALSE(page.isSignUpMode());
    EXPECT_EQ(page.signupForm(), nullptr);
    page.setSignUpMode(true);
    ASSERT_NE(page.signupForm(), nullptr);
    testing_support::processEvents();
    EXPECT_TRUE(page.signupForm()->isVisible());
    EXPECT_FALSE(findChildNamed<QWidget>(&page, "hv-login-google")->isVisible());
    clickButton(findChildNamed<UIKitPushButton>(&page, "hv-login-signup-back-button"));
    ASSERT_TRUE(waitUntil([&] { return !page.isSignUpMode(); }));
    EXPECT_TRUE(findChildNamed<QWidget>(&page, "hv-login-google")->isVisible());
}

} // namespace
