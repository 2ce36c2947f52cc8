#include "auth_test_support.h"

#include "halvane/authentication/authentication_bloc.h"
#include "halvane/authentication/login_exception.h"

#include "kestrum_api/extensions/api_client_error_codes.h"
#include "kestrum_api/extensions/api_http_exception.h"

#include <QSignalSpy>
#include <QUrlQuery>

#include <stdexcept>

namespace {

using halvane::authentication::AuthenticationBloc;
using halvane::authentication::AuthenticationCheckRequested;
using halvane::authentication::AuthenticationRepository;
using halvane::authentication::AuthenticationState;
using halvane::authentication::AuthenticationStatus;
using halvane::authentication::LoginException;
using halvane::authentication::PhoneRequiredException;
using kestrum::api::UserType;
using testing_support::HttpResponse;
using testing_support::runTask;

class AuthRepositoryTest : public auth_test::AuthFixture
{
protected:
    AuthenticationRepository repository{*swagger, *unauthenticatedApi, tokens, currentUser,
                                        std::chrono::milliseconds(1500)};
    QSignalSpy statuses{&repository, &AuthenticationRepository::statusChanged};

    QString loginMessage(int status, const QByteArray &body)
    {
        try {
            std::rethrow_exception(AuthenticationRepository::loginException(status, body));
        } catch (const LoginException &error) {
            return error.message();
        } catch (const PhoneRequiredException &) {
            return QStringLiteral("<phone required>");
        }
        return {};
    }
};

TEST_F(AuthRepositoryTest, SignInStoresTheAnsweredTokenClearsTheKeyAndPublishes)
{
    tokens.saveApiKey(QStringLiteral("old-key"));
    service.route("POST", "/users/login/",
                  HttpResponse::json(
                      200, R"({"id_token":"answered-token","user":{"uid":"u1","email":"a@b.c"}})"));

    runTask(repository.loginWithIdToken(QStringLiteral("sent+token&="), UserType::customer));

    ASSERT_EQ(service.requestCount(), 1);
    const auto request = service.requests().front();
    EXPECT_EQ(request.query, "type=customer");
    EXPECT_FALSE(request.hasHeader("authorization"));
    const QUrlQuery form(QString::fromUtf8(request.body));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("id_token"), QUrl::FullyDecoded),
              QStringLiteral("sent+token&="));
    EXPECT_FALSE(form.hasQueryItem(QStringLiteral("phone_number")));
    EXPECT_FALSE(form.hasQueryItem(QStringLiteral("phone_country")));

    EXPECT_EQ(storedToken(), kestrum::api::KestrumAuthToken(kestrum::api::UserTokenKestrumAuthToken{
                                 QStringLiteral("answered-token")}));
    ASSERT_TRUE(currentUser.user().has_value());
    EXPECT_EQ(currentUser.user()->uid, QStringLiteral("u1"));
    ASSERT_EQ(statuses.size(), 1);
    EXPECT_EQ(statuses.front().front().value<AuthenticationStatus>(),
              AuthenticationStatus::authenticated);
}

TEST_F(AuthRepositoryTest, PhoneFieldsAreSentOnlyWhenNotEmpty)
{
    service.route("POST", "/users/login/", HttpResponse::json(200, R"({"id_token":"t"})"));
    runTask(repository.loginWithIdToken(QStringLiteral("x"), UserType::coworker,
                                        QStringLiteral("5551234"), QString()));
    const QUrlQuery form(QString::fromUtf8(service.requests().front().body));
    EXPECT_EQ(service.requests().front().query, "type=coworker");
    EXPECT_EQ(form.queryItemValue(QStringLiteral("phone_number")), QStringLiteral("5551234"));
    EXPECT_FALSE(form.hasQueryItem(QStringLiteral("phone_country")));
}

TEST_F(AuthRepositoryTest, OverlappingSignInsShareOneRequest)
{
    auto answer = HttpResponse::json(200, R"({"id_token":"t"})");
    answer.delayMs = 200;
    service.route("POST", "/users/login/", answer);

    auto first = repository.loginWithIdToken(QStringLiteral("first"), UserType::customer);
    auto second = repository.loginWithIdToken(QStringLiteral("second"), UserType::coworker,
                                              QStringLiteral("1"), QStringLiteral("US"));
    runTask(std::move(first));
    runTask(std::move(second));
    ASSERT_EQ(service.requestCount(), 1);
    EXPECT_TRUE(service.requests().front().body.contains("first"));
    EXPECT_FALSE(repository.isSignInPending());

    // The slot is free again afterwards.
    runTask(repository.loginWithIdToken(QStringLiteral("third"), UserType::customer));
    EXPECT_EQ(service.requestCount(), 2);
}

TEST_F(AuthRepositoryTest, RefusedSignInsGiveTheirMessages)
{
    struct Case
    {
        int status;
        QByteArray body;
        QString message;
    };
    const Case cases[] = {
        {400, R"({"code":"phone_required"})", QStringLiteral("<phone required>")},
        {400, R"({"code":"phone_already_registered"})",
         QStringLiteral(
             "This phone number is already registered. Please log in with your phone instead.")},
        {400, R"({"code":"account_already_exists"})",
         QStringLiteral("An account with this email already exists.")},
        {400, R"({"code":"wrong_login_type"})",
         QStringLiteral("This email is already registered to a different account type.")},
        {403, R"({"code":"email_not_verified"})",
         QStringLiteral("Your email address is not verified. Please verify it and try again.")},
        {400, R"({"code":"other","phone_number":["bad"]})",
         QStringLiteral("Please enter a valid phone number, including the country code.")},
        {400, R"({"phone_number":null})", QStringLiteral("Unable to login (HTTP 400)")},
        {400, R"({"code":7})", QStringLiteral("Unable to login (HTTP 400)")},
        {502, "<html><body>Bad gateway</body></html>",
         QStringLiteral("Unable to login (HTTP 502)")},
        {401, "[]", QStringLiteral("Unable to login (HTTP 401)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        EXPECT_EQ(loginMessage(c.status, c.body), c.message);
    }
}

TEST_F(AuthRepositoryTest, RefusedSignInOverTheWireStoresNothing)
{
    service.route("POST", "/users/login/",
                  HttpResponse::text(502, "<html>down</html>", "text/html"));
    try {
        runTask(repository.loginWithIdToken(QStringLiteral("x"), UserType::customer));
        FAIL() << "expected LoginException";
    } catch (const LoginException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Unable to login (HTTP 502)"));
    }
    EXPECT_FALSE(storedToken().has_value());
    EXPECT_EQ(statuses.size(), 0);
}

TEST_F(AuthRepositoryTest, AcceptedAnswerWithoutTokenFails)
{
    for (const QByteArray &body :
         {QByteArray(R"({"id_token":""})"), QByteArray("{}"), QByteArray("not json")}) {
        SCOPED_TRACE(body.toStdString());
        service.enqueue(HttpResponse::json(200, body));
        try {
            runTask(repository.loginWithIdToken(QStringLiteral("x"), UserType::customer));
            ADD_FAILURE() << "expected a failure";
        } catch (const std::runtime_error &error) {
            EXPECT_STREQ(error.what(), "Unable to login: id token not found");
        }
    }
    EXPECT_FALSE(storedToken().has_value());
    EXPECT_EQ(statuses.size(), 0);
}

TEST_F(AuthRepositoryTest, HungSignInTimesOutAndFreesTheSlot)
{
    auto hung = HttpResponse::json(200, R"({"id_token":"late"})");
    hung.delayMs = 4000;
    service.enqueue(hung);
    try {
        runTask(repository.loginWithIdToken(QStringLiteral("x"), UserType::customer));
        ADD_FAILURE() << "expected a time-out";
    } catch (const kestrum::api::ApiHttpException &error) {
        EXPECT_EQ(error.errorCode(), QString::fromLatin1(kestrum::api::kRequestTimeoutErrorCode));
    }
    EXPECT_FALSE(repository.isSignInPending());
    service.enqueue(HttpResponse::json(200, R"({"id_token":"now"})"));
    runTask(repository.loginWithIdToken(QStringLiteral("y"), UserType::customer));
    EXPECT_EQ(statuses.size(), 1);
}

TEST_F(AuthRepositoryTest, SignupCompletionStoresTheTokenWithoutTheService)
{
    tokens.saveApiKey(QStringLiteral("k"));
    kestrum::api::User user;
    user.uid = QStringLiteral("new");
    runTask(repository.completeSignupLogin(QStringLiteral("signup-token"), user));
    EXPECT_EQ(service.requestCount(), 0);
    EXPECT_EQ(storedToken(), kestrum::api::KestrumAuthToken(kestrum::api::UserTokenKestrumAuthToken{
                                 QStringLiteral("signup-token")}));
    EXPECT_EQ(currentUser.user(), user);
    EXPECT_EQ(statuses.size(), 1);
}

TEST_F(AuthRepositoryTest, LogoutPublishesOnlyWhenTheServiceAccepts)
{
    service.enqueue(HttpResponse::json(500, "{}"));
    try {
        runTask(repository.logOut());
        FAIL() << "expected a failure";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "Unable to logout");
    }
    EXPECT_EQ(statuses.size(), 0);

    service.enqueue(HttpResponse::json(204, ""));
    runTask(repository.logOut());
    EXPECT_EQ(service.requests().back().path, "/users/logout/");
    ASSERT_EQ(statuses.size(), 1);
    EXPECT_EQ(statuses.back().front().value<AuthenticationStatus>(),
              AuthenticationStatus::unauthenticated);
}

TEST_F(AuthRepositoryTest, BlocFollowsTheStartUpCheckAndTheStatuses)
{
    service.enqueue(HttpResponse::json(401, R"({"detail":"no"})"));
    AuthenticationBloc bloc(repository, currentUser);
    EXPECT_EQ(bloc.state(), AuthenticationState(halvane::authentication::AuthenticationUnknown{}));
    bloc.add(AuthenticationCheckRequested{});
    ASSERT_TRUE(testing_support::waitUntil([&] {
        return bloc.state() ==
               AuthenticationState(halvane::authentication::AuthenticationUnauthenticated{});
    }));

    service.enqueue(HttpResponse::json(200, R"({"id_token":"t","user":{"uid":"u"}})"));
    runTask(repository.loginWithIdToken(QStringLiteral("x"), UserType::customer));
    EXPECT_TRUE(testing_support::waitUntil([&] {
        return bloc.state() ==
               AuthenticationState(halvane::authentication::AuthenticationAuthenticated{});
    }));
}

} // namespace
