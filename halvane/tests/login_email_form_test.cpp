#include "halvane/login/common_enter_code_form.h"
#include "halvane/login/otp_login_form_base.h"
#include "halvane/login/email_login_form.h"
#include "halvane/login/login_form_cubit.h"

#include "kestrum_api/extensions/swagger.h"
#include "kestrum_common/login/auth_otp_login_repository.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "testing/http_test_server.h"
#include "testing/test_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using halvane::login::CommonEnterCodeForm;
using halvane::login::EmailLoginForm;
using kestrum::ui_kit::UIKitPushButton;
using testing_support::HttpResponse;
using testing_support::waitUntil;

// The identity provider and the service as one real server on 127.0.0.1.
class EmailLoginFormTest : public ::testing::Test
{
protected:
    testing_support::HttpTestServer server;
    QNetworkAccessManager network;
    std::unique_ptr<kestrum::api::Swagger> api =
        kestrum::api::Swagger::create(network, QUrl(server.baseUrl()), {});
    kestrum::common::EmailLoginRepository repository{
        network,
        kestrum::common::OtpIdentityProvider{server.url(), QStringLiteral("client-1"),
                                             QStringLiteral("aud")},
        *api};
    kestrum::core::ManualClock clock;
    std::vector<QString> signedIn;
    std::vector<QString> notFound;

    std::unique_ptr<EmailLoginForm> makeForm(bool validateFirst)
    {
        EmailLoginForm::Config config;
        config.validateEmailFirst = validateFirst;
        config.onValidateCodeSuccess = [this](const QString &id, const QString &,
                                              const QString &e) {
            signedIn.push_back(id + u' ' + e);
        };
        config.onEmailNotFound = [this](const QString &email, std::function<void()> send) {
            notFound.push_back(email);
            send();
        };
        auto form = std::make_unique<EmailLoginForm>(repository, clock, std::move(config));
        form->resize(420, 520);
        form->show();
        return form;
    }
    template <typename T> static T *find(QWidget *root, const char *name)
    {
        return root->findChild<T *>(QString::fromLatin1(name));
    }
    static void type(QWidget *root, const QString &text)
    {
        auto *field = find<QLineEdit>(root, "hv-login-email-field");
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    static void click(QWidget *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    static void typeCode(QWidget *root, const QString &code)
    {
        for (int i = 0; i < code.size(); ++i)
            QTest::keyClicks(root->findChild<QLineEdit *>(QStringLiteral("hv-otp-digit-%1").arg(i)),
                             code.mid(i, 1));
    }
};

TEST_F(EmailLoginFormTest, SendButtonFollowsTheAddress)
{
    auto form = makeForm(false);
    auto *send = find<UIKitPushButton>(form.get(), "hv-login-send-code-button");
    ASSERT_NE(send, nullptr);
    EXPECT_FALSE(send->isEnabled());
    type(form.get(), QStringLiteral("a b@c.de"));
    testing_support::processEvents();
    EXPECT_FALSE(send->isEnabled());
    find<QLineEdit>(form.get(), "hv-login-email-field")->clear();
    type(form.get(), QStringLiteral("jane@localhost"));
    testing_support::processEvents();
    EXPECT_TRUE(send->isEnabled());
    EXPECT_EQ(send->content().text, QStringLiteral("Send code"));
}

TEST_F(EmailLoginFormTest, CodeIsSentCountedDownAndAWrongCodeClearsTheDigits)
{
    server.route("POST", "/passwordless/start", HttpResponse::json(200, "{}"));
    auto form = makeForm(false);
    type(form.get(), QStringLiteral("jane@b.co"));
    testing_support::processEvents();
    click(find<UIKitPushButton>(form.get(), "hv-login-send-code-button"));
    ASSERT_TRUE(waitUntil([&] { return form->isOnCodeStep(); }));
    auto *resend = find<UIKitPushButton>(form.get(), "hv-enter-code-resend-button");
    ASSERT_TRUE(waitUntil([&] { return resend->content().text == "Retry in 60 seconds"; }));
    EXPECT_FALSE(resend->isEnabled());
    clock.advance(std::chrono::seconds(1));
    ASSERT_TRUE(waitUntil([&] { return resend->content().text == "Retry in 59 seconds"; }));
    clock.advance(std::chrono::seconds(59));
    ASSERT_TRUE(waitUntil([&] { return resend->content().text == "Send code"; }));
    EXPECT_TRUE(resend->isEnabled());

    server.enqueue(HttpResponse::json(403, R"({"error":"invalid_grant"})"));
    typeCode(form.get(), QStringLiteral("123456"));
    auto *code = find<CommonEnterCodeForm>(form.get(), "hv-enter-code-form");
    auto *error = find<QLabel>(code, "login-form-error");
    ASSERT_TRUE(waitUntil([&] { return error && error->isVisible(); }));
    EXPECT_EQ(error->text(), QStringLiteral("An error occurred. Please try again."));
    EXPECT_TRUE(code->code().isEmpty());

    server.enqueue(HttpResponse::json(200, R"({"id_token":"id-1","refresh_token":"r"})"));
    typeCode(form.get(), QStringLiteral("654321"));
    ASSERT_TRUE(waitUntil([&] { return !signedIn.empty(); }));
    EXPECT_EQ(signedIn.front(), QStringLiteral("id-1 jane@b.co"));
    EXPECT_FALSE(error->isVisible());
}

TEST_F(EmailLoginFormTest, KnownEmailCheckDecidesBeforeACodeIsSent)
{
    server.route("POST", "/passwordless/start", HttpResponse::json(200, "{}"));
    struct Case
    {
        const char *name;
        int status;
        const char *answer;
        bool sent;
        bool reportedNotFound;
        bool errorShown;
    };
    const Case cases[] = {
        {"known", 200, R"({"email":"x","exists":true})", true, false, false},
        {"unknown sends anyway", 200, R"({"email":"x","exists":false})", true, true, false},
        {"rate limited", 429, R"({"detail":"slow"})", false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        notFound.clear();
        server.enqueue(HttpResponse::json(c.status, c.answer));
        auto form = makeForm(true);
        type(form.get(), QStringLiteral("jane@b.co"));
        testing_support::processEvents();
        click(find<UIKitPushButton>(form.get(), "hv-login-send-code-button"));
        if (c.sent) {
            ASSERT_TRUE(waitUntil([&] { return form->isOnCodeStep(); }));
        } else {
            auto *error = find<QLabel>(form->currentStep(), "login-form-error");
            ASSERT_TRUE(waitUntil([&] { return error->isVisible(); }));
            EXPECT_EQ(error->text(),
                      QStringLiteral("Unable to send email, please try again later."));
        }
        EXPECT_EQ(!notFound.empty(), c.reportedNotFound);
        int starts = 0;
        for (const auto &request : server.requests())
            starts += request.path == "/passwordless/start";
        EXPECT_EQ(starts, c.sent ? 1 : 0);
    }
}

} // namespace

namespace {

using halvane::login::EmailLoginFormState;

// The form has one state holder and shows what it holds: every step and request is a state
// of the form's cubit, and going back from the code step leaves the last error behind.
TEST_F(EmailLoginFormTest, TheFormShowsItsOneStateHolderStepByStep)
{
    server.route("POST", "/passwordless/start", HttpResponse::json(200, "{}"));
    auto form = makeForm(false);
    std::vector<EmailLoginFormState> states;
    form->cubit().listen(form.get(),
                         [&states](const EmailLoginFormState &state) { states.push_back(state); });
    type(form.get(), QStringLiteral("jane@b.co"));
    testing_support::processEvents();
    states.clear();
    click(find<UIKitPushButton>(form.get(), "hv-login-send-code-button"));
    ASSERT_TRUE(waitUntil([&] { return form->isOnCodeStep(); }));
    testing_support::processEvents();

    EmailLoginFormState sending;
    sending.email = QStringLiteral("jane@b.co");
    sending.sendingCode = true;
    EmailLoginFormState sent = sending;
    sent.sendingCode = false;
    sent.onCodeStep = true;
    EmailLoginFormState locked = sent;
    locked.timeToRetry = std::chrono::seconds(60);
    EXPECT_EQ(states, (std::vector<EmailLoginFormState>{sending, sent, locked}));
    EXPECT_EQ(form->cubit().state(), locked);

    server.enqueue(HttpResponse::json(403, R"({"error":"invalid_grant"})"));
    typeCode(form.get(), QStringLiteral("123456"));
    ASSERT_TRUE(waitUntil([&] { return form->cubit().state().error.has_value(); }));
    EXPECT_TRUE(form->isOnCodeStep());

    click(find<QWidget>(form.get(), "hv-enter-code-back-button"));
    ASSERT_TRUE(waitUntil([&] { return !form->isOnCodeStep(); }));
    EXPECT_FALSE(form->cubit().state().error.has_value());
    auto *error = find<QLabel>(form->currentStep(), "login-form-error");
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(error->isVisible());
    EXPECT_EQ(find<QLineEdit>(form.get(), "hv-login-email-field")->text(),
              QStringLiteral("jane@b.co"));
}

} // namespace
