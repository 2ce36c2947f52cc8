#include "kestrum_common/login/auth_otp_login_repository.h"
#include "kestrum_common/login/validate_email_cubit.h"

#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/extensions/swagger.h"
#include "testing/http_test_server.h"
#include "testing/task_runner.h"
#include "testing/test_helpers.h"

#include <nlohmann/json.hpp>

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

namespace {

using namespace kestrum::common;
using testing_support::HttpResponse;
using testing_support::runTask;

class KnownEmailTest : public ::testing::Test
{
protected:
    testing_support::HttpTestServer service;
    QNetworkAccessManager network;
    std::unique_ptr<kestrum::api::Swagger> api =
        kestrum::api::Swagger::create(network, QUrl(service.baseUrl()), {});
    EmailLoginRepository repository{
        network,
        OtpIdentityProvider{service.url(), QStringLiteral("client-1"), QStringLiteral("aud")},
        *api};
    ValidateEmailCubit cubit{repository};
    std::vector<ValidateEmailState> states;

    void SetUp() override
    {
        cubit.listen(&cubit, [this](const ValidateEmailState &state) { states.push_back(state); });
    }
};

TEST_F(KnownEmailTest, SendsTheAddressWithAnEmptyExistsAndPublishesTheAnswer)
{
    service.route("POST", "/coworkers/email-exists/",
                  HttpResponse::json(200, R"({"email":"a@b.c","exists":true})"));
    runTask(cubit.validateEmail(QStringLiteral("a@b.c")));
    ASSERT_TRUE(testing_support::waitUntil([&] { return states.size() == 2; }));
    EXPECT_TRUE(states[0].exists.inProgress);
    EXPECT_FALSE(states[0].exists.hasData());
    EXPECT_EQ(states[1].exists.data, true);
    EXPECT_FALSE(states[1].exists.inProgress);
    EXPECT_FALSE(states[1].exists.hasError());
    const auto body = nlohmann::ordered_json::parse(service.requests().back().body.toStdString());
    EXPECT_EQ(body.dump(), R"({"email":"a@b.c","exists":null})");
}

TEST_F(KnownEmailTest, RefusalsAndAnswersWithoutExistsFailWithAnswerFalse)
{
    struct Case
    {
        const char *name;
        int status;
        const char *body;
        bool apiError;
    };
    const Case cases[] = {
        {"accepted without exists", 200, R"({"email":"a@b.c"})", false},
        {"accepted with null exists", 200, R"({"email":"a@b.c","exists":null})", false},
        {"rate limited", 429, R"({"detail":"slow down"})", true},
        {"server error", 500, "<html>down</html>", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        states.clear();
        service.enqueue(HttpResponse::json(c.status, c.body));
        runTask(cubit.validateEmail(QStringLiteral("a@b.c")));
        ASSERT_TRUE(testing_support::waitUntil([&] { return states.size() == 2; }));
        const auto &failed = states[1].exists;
        EXPECT_EQ(failed.data, false);
        EXPECT_FALSE(failed.inProgress);
        ASSERT_TRUE(failed.hasError());
        bool isApiError = false;
        try {
            std::rethrow_exception(failed.error);
        } catch (const kestrum::api::ApiHttpException &error) {
            isApiError = true;
            EXPECT_EQ(error.responseCode(), c.status);
        } catch (...) {
        }
        EXPECT_EQ(isApiError, c.apiError);
    }
}

TEST_F(KnownEmailTest, ClosedCubitPublishesNothingAfterTheAnswer)
{
    service.route("POST", "/coworkers/email-exists/",
                  HttpResponse::json(200, R"({"email":"a@b.c","exists":true})"));
    auto checking = cubit.validateEmail(QStringLiteral("a@b.c"));
    cubit.close();
    runTask(std::move(checking));
    EXPECT_TRUE(cubit.state().exists.inProgress);
}

} // namespace
