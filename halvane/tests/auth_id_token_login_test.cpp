#include "auth_test_support.h"

#include "halvane/authentication/id_token_login_cubit.h"

namespace {

using halvane::authentication::AuthenticationRepository;
using halvane::authentication::IdTokenLoginCubit;
using halvane::authentication::IdTokenLoginState;
using halvane::authentication::LoginOutcome;
using halvane::authentication::LoginResult;
using halvane::authentication::LoginStatus;
using testing_support::HttpResponse;
using testing_support::runTask;

class IdTokenLoginTest : public auth_test::AuthFixture
{
protected:
    AuthenticationRepository repository{*swagger, *unauthenticatedApi, tokens, currentUser,
                                        std::chrono::milliseconds(1500)};
    IdTokenLoginCubit cubit{repository};
    std::vector<IdTokenLoginState> states;

    void SetUp() override
    {
        cubit.listen(&cubit, [this](const IdTokenLoginState &state) { states.push_back(state); });
    }
    void settle(std::size_t count)
    {
        ASSERT_TRUE(testing_support::waitUntil([&] { return states.size() >= count; }));
        testing_support::processEvents();
    }
};

TEST_F(IdTokenLoginTest, AnswersPublishTheirStatesAndResults)
{
    struct Case
    {
        const char *name;
        int status;
        const char *body;
        LoginResult result;
        IdTokenLoginState last;
    };
    const Case cases[] = {
        {"accepted",
         200,
         R"({"id_token":"t","user":{"uid":"u1"}})",
         LoginResult::success(),
         {LoginStatus::success, std::nullopt}},
        {"phone needed",
         400,
         R"({"code":"phone_required"})",
         LoginResult::needsPhone(),
         {LoginStatus::idle, std::nullopt}},
        {"refused",
         502,
         "<html>bad gateway</html>",
         LoginResult::failure(QStringLiteral("Unable to login (HTTP 502)")),
         {LoginStatus::error, QStringLiteral("Unable to login (HTTP 502)")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IdTokenLoginCubit fresh(repository);
        std::vector<IdTokenLoginState> seen;
        fresh.listen(&fresh, [&](const IdTokenLoginState &state) { seen.push_back(state); });
        service.enqueue(HttpResponse::json(c.status, c.body));
        const LoginResult result = runTask(fresh.login(QStringLiteral("token")));
        EXPECT_EQ(result, c.result);
        ASSERT_TRUE(testing_support::waitUntil([&] { return seen.size() == 2; }));
        EXPECT_EQ(seen[0], (IdTokenLoginState{LoginStatus::loading, std::nullopt}));
        EXPECT_EQ(seen[1], c.last);
        EXPECT_EQ(service.requests().back().query, "type=coworker");
    }
}

TEST_F(IdTokenLoginTest, NewAttemptClearsTheEarlierErrorAndSendsThePhone)
{
    service.enqueue(HttpResponse::json(401, "[]"));
    runTask(cubit.login(QStringLiteral("token")));
    service.enqueue(HttpResponse::json(200, R"({"id_token":"t"})"));
    runTask(
        cubit.login(QStringLiteral("token"), QStringLiteral("5551234567"), QStringLiteral("US")));
    settle(4);
    EXPECT_EQ(states[1].status, LoginStatus::error);
    EXPECT_EQ(states[2], (IdTokenLoginState{LoginStatus::loading, std::nullopt}));
    EXPECT_EQ(states[3].status, LoginStatus::success);
    EXPECT_TRUE(service.requests().back().body.contains("phone_number=5551234567"));
}

TEST_F(IdTokenLoginTest, ClosedCubitAnswersWithoutPublishing)
{
    HttpResponse slow = HttpResponse::json(400, R"({"code":"phone_required"})");
    slow.delayMs = 100;
    service.enqueue(slow);
    auto signingIn = cubit.login(QStringLiteral("token"));
    cubit.close();
    EXPECT_EQ(runTask(std::move(signingIn)).outcome, LoginOutcome::needsPhone);
    EXPECT_EQ(cubit.state().status, LoginStatus::loading);
}

} // namespace
