#include "kestrum_common/login/auth_otp_login_repository.h"
#include "kestrum_common/login/otp_exceptions.h"
#include "kestrum_common/login/otp_login_cubit.h"

#include "kestrum_api/extensions/api_client_error_codes.h"
#include "kestrum_api/extensions/api_http_exception.h"

#include "testing/http_test_server.h"
#include "testing/task_runner.h"

#include <nlohmann/json.hpp>

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

namespace {

using namespace kestrum::common;
using testing_support::HttpResponse;
using testing_support::runTask;

class OtpLoginTest : public ::testing::Test
{
protected:
    testing_support::HttpTestServer provider;
    QNetworkAccessManager network;
    OtpIdentityProvider endpoint{provider.url(), QStringLiteral("client-1"),
                                 QStringLiteral("https://tenant.example/api/v2/")};
    EmailLoginRepository email{network, endpoint, std::chrono::milliseconds(1500)};
    SmsLoginRepository sms{network, endpoint, std::chrono::milliseconds(1500)};

    nlohmann::ordered_json lastBody() const
    {
        return nlohmann::ordered_json::parse(provider.requests().back().body.toStdString());
    }
};

TEST_F(OtpLoginTest, SendCodeBodiesFollowTheChannel)
{
    provider.route("POST", "/passwordless/start", HttpResponse::json(200, "{}"));
    runTask(email.sendCode(QStringLiteral("a@b.c")));
    EXPECT_EQ(provider.requests().back().header("content-type"), "application/json");
    EXPECT_EQ(lastBody().dump(),
              R"({"client_id":"client-1","send":"code","connection":"email","email":"a@b.c"})");
    runTask(sms.sendCode(QStringLiteral("+15551234")));
    EXPECT_EQ(
        lastBody().dump(),
        R"({"client_id":"client-1","send":"code","connection":"sms","phone_number":"+15551234"})");
}

TEST(OtpIdentityProvider, LoopbackDomainsUsePlainHttpEveryOtherHostHttps)
{
    struct Case
    {
        const char *domain;
        const char *baseUrl;
    };
    const Case cases[] = {
        {"127.0.0.1:8001", "http://127.0.0.1:8001"},
        {"127.0.0.1", "http://127.0.0.1"},
        {"127.4.5.6:9000", "http://127.4.5.6:9000"},
        {"localhost:8001", "http://localhost:8001"},
        {"LOCALHOST", "http://LOCALHOST"},
        {"[::1]:8001", "http://[::1]:8001"},
        {"tenant.eu.auth0.com", "https://tenant.eu.auth0.com"},
        {"localhost.example.com", "https://localhost.example.com"},
        {"127.0.0.1.example.com", "https://127.0.0.1.example.com"},
        {"10.0.0.1:8001", "https://10.0.0.1:8001"},
        {"[::2]:8001", "https://[::2]:8001"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.domain);
        const auto provider =
            OtpIdentityProvider::fromDomain(QString::fromLatin1(c.domain), QStringLiteral("id"));
        EXPECT_EQ(provider.baseUrl, QUrl(QString::fromLatin1(c.baseUrl)));
        EXPECT_EQ(provider.audience, QString::fromLatin1(c.baseUrl) + QStringLiteral("/api/v2/"));
        EXPECT_EQ(provider.clientId, QStringLiteral("id"));
    }
}

TEST_F(OtpLoginTest, ProviderBuiltFromALoopbackDomainReachesTheLocalServer)
{
    provider.route("POST", "/passwordless/start", HttpResponse::json(200, "{}"));
    const auto fromDomain = OtpIdentityProvider::fromDomain(
        QStringLiteral("127.0.0.1:") + QString::number(provider.port()), QStringLiteral("c"));
    EmailLoginRepository repository{network, fromDomain, std::chrono::milliseconds(1500)};
    runTask(repository.sendCode(QStringLiteral("a@b.c")));
    EXPECT_EQ(provider.requests().size(), 1u);
}

TEST_F(OtpLoginTest, OnlyStatus200SendsACode)
{
    provider.enqueue(HttpResponse::json(201, "{}"));
    try {
        runTask(email.sendCode(QStringLiteral("a@b.c")));
        FAIL() << "expected OtpHttpException";
    } catch (const OtpHttpException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Failed to send code: 201 {}"));
    }
}

TEST_F(OtpLoginTest, ExchangeReturnsTheTokensAndMapsRefusals)
{
    provider.enqueue(HttpResponse::json(200, R"({"id_token":"id","refresh_token":"rt"})"));
    EXPECT_EQ(runTask(sms.validateCode(QStringLiteral("123456"), QStringLiteral("+1555"))),
              (OtpTokens{QStringLiteral("id"), QStringLiteral("rt")}));
    EXPECT_EQ(
        lastBody().dump(),
        R"({"client_id":"client-1","grant_type":"http://auth0.com/oauth/grant-type/passwordless/otp",)"
        R"("username":"+1555","otp":"123456","audience":"https://tenant.example/api/v2/",)"
        R"("scope":"openid profile offline_access email","connection":"sms","realm":"sms"})");

    provider.enqueue(HttpResponse::json(403, R"({"error":"invalid_grant"})"));
    EXPECT_THROW(runTask(email.validateCode(QStringLiteral("1"), QStringLiteral("a@b.c"))),
                 OtpException);

    provider.enqueue(HttpResponse::json(401, "no"));
    try {
        runTask(email.validateCode(QStringLiteral("1"), QStringLiteral("a@b.c")));
        FAIL() << "expected OtpHttpException";
    } catch (const OtpHttpException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Failed to validate code: 401 no"));
    }

    for (const QByteArray &body :
         {QByteArray(R"({"id_token":"id"})"), QByteArray(R"({"id_token":1,"refresh_token":"r"})"),
          QByteArray("<html>")}) {
        SCOPED_TRACE(body.toStdString());
        provider.enqueue(HttpResponse::json(200, body));
        EXPECT_THROW(runTask(email.validateCode(QStringLiteral("1"), QStringLiteral("a@b.c"))),
                     std::runtime_error);
    }
}

TEST_F(OtpLoginTest, HungProviderTimesOut)
{
    auto hung = HttpResponse::json(200, "{}");
    hung.delayMs = 4000;
    provider.enqueue(hung);
    try {
        runTask(email.sendCode(QStringLiteral("a@b.c")));
        FAIL() << "expected a time-out";
    } catch (const kestrum::api::ApiHttpException &error) {
        EXPECT_EQ(error.errorCode(), QString::fromLatin1(kestrum::api::kRequestTimeoutErrorCode));
        EXPECT_EQ(error.responseCode(), std::nullopt);
    }
}

TEST_F(OtpLoginTest, CubitWalksThroughSendResendValidateAndReset)
{
    OtpLoginCubit cubit(email);
    provider.route("POST", "/passwordless/start", HttpResponse::json(200, "{}"));
    runTask(cubit.sendCode(QStringLiteral("a@b.c")));
    EXPECT_EQ(cubit.state(), OtpLoginState(OtpLoginSendCodeSuccessState{}));

    std::vector<OtpLoginState> states;
    cubit.listen(&cubit, [&](const OtpLoginState &state) { states.push_back(state); });
    runTask(cubit.sendCode(QStringLiteral("a@b.c")));
    testing_support::processEvents();
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), OtpLoginState(OtpLoginResendCodeInProgressState{}));

    provider.route("POST", "/oauth/token", HttpResponse::json(403, "{}"));
    runTask(cubit.validateCode(QStringLiteral("1"), QStringLiteral("a@b.c")));
    EXPECT_TRUE(std::holds_alternative<OtpLoginValidateCodeErrorState>(cubit.state()));

    testing_support::processEvents();
    states.clear();
    cubit.reset();
    runTask(cubit.sendCode(QStringLiteral("a@b.c")));
    testing_support::processEvents();
    // After a reset the next send starts from the beginning, not as a resend.
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[0], OtpLoginState(OtpLoginInitialState{}));
    EXPECT_EQ(states[1], OtpLoginState(OtpLoginSendCodeInProgressState{}));
}

TEST_F(OtpLoginTest, CubitDropsASecondValidationAndKeepsSilentOnceClosed)
{
    auto slow = HttpResponse::json(200, R"({"id_token":"id","refresh_token":"rt"})");
    slow.delayMs = 200;
    provider.route("POST", "/oauth/token", slow);
    OtpLoginCubit cubit(email);
    auto first = cubit.validateCode(QStringLiteral("1"), QStringLiteral("a@b.c"));
    auto second = cubit.validateCode(QStringLiteral("1"), QStringLiteral("a@b.c"));
    runTask(std::move(second));
    runTask(std::move(first));
    EXPECT_EQ(provider.requestCount(), 1);
    EXPECT_EQ(cubit.state(), OtpLoginState(OtpLoginValidateCodeSuccessState{QStringLiteral("id"),
                                                                            QStringLiteral("rt")}));

    cubit.reset();
    auto closing = cubit.validateCode(QStringLiteral("1"), QStringLiteral("a@b.c"));
    cubit.close();
    runTask(std::move(closing));
    EXPECT_EQ(cubit.state(), OtpLoginState(OtpLoginValidateCodeInProgressState{}));
}

} // namespace
