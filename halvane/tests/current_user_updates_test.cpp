#include "auth_test_support.h"

#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/models/coworker_profile.h"

#include <nlohmann/json.hpp>

namespace {

using kestrum::api::ApiHttpException;
using kestrum::api::User;
using testing_support::HttpResponse;
using testing_support::runTask;

class CurrentUserUpdatesTest : public auth_test::AuthFixture
{
protected:
    nlohmann::ordered_json lastBody() const
    {
        return nlohmann::ordered_json::parse(service.requests().back().body.toStdString());
    }
    void signIn(const char *json)
    {
        currentUser.onUserWasExternallyUpdated(User::fromJson(nlohmann::ordered_json::parse(json)));
    }
};

TEST_F(CurrentUserUpdatesTest, UpdateUserSendsOnlyTheEditableFieldsAndPublishesTheAnswer)
{
    service.route("PATCH", "/users/me/",
                  HttpResponse::json(200, R"({"uid":"u1","email":"new@b.c","handle":"srv"})"));
    User user;
    user.uid = QStringLiteral("u1");
    user.email = QStringLiteral("new@b.c");
    user.handle = QStringLiteral("never-sent");
    user.isStaff = true;
    user.groups = {QStringLiteral("g")};
    user.lastLogin = kestrum::api::ApiDateTime::fromUtc(2024, 3, 1, 10, 0, 0);
    const User updated = runTask(currentUser.updateUser(user));

    EXPECT_EQ(lastBody().dump(),
              R"({"user_id":"u1","username":null,"email":"new@b.c","first_name":null,)"
              R"("last_name":null,"picture":null,"in_waitlist":null,"date_joined":null,)"
              R"("last_login":"2024-03-01T10:00:00.000Z","groups":["g"],"bio":null})");
    EXPECT_EQ(updated.email, QStringLiteral("new@b.c"));
    EXPECT_TRUE(testing_support::waitUntil([&] { return currentUser.user() == updated; }));
    // The handle fields belong to getUser and updateHandle only.
    EXPECT_FALSE(currentUser.handle().has_value());
}

TEST_F(CurrentUserUpdatesTest, LocalJoinDateIsSentAsItsUtcInstant)
{
    service.route("PATCH", "/users/me/", HttpResponse::json(200, R"({"uid":"u1"})"));
    User user;
    user.dateJoined = kestrum::api::ApiDateTime::fromLocal(2024, 3, 1, 10, 0, 0);
    runTask(currentUser.updateUser(user));
    const std::string sent = lastBody()["date_joined"].get<std::string>();
    EXPECT_EQ(sent, user.dateJoined->toUtc().toIso8601());
    EXPECT_EQ(sent.back(), 'Z');
}

TEST_F(CurrentUserUpdatesTest, UpdateHandleKeepsTheAnsweredHandleFields)
{
    service.route("PATCH", "/users/me/",
                  HttpResponse::json(200, R"({"uid":"u1","handle":"jane","handle_edit_count":1})"));
    runTask(currentUser.updateHandle(QStringLiteral("jane")));
    EXPECT_EQ(lastBody().dump(), R"({"handle":"jane"})");
    EXPECT_EQ(currentUser.handle(), QStringLiteral("jane"));
    EXPECT_EQ(currentUser.handleEditCount(), 1);
    EXPECT_TRUE(testing_support::waitUntil(
        [&] { return currentUser.user() && currentUser.user()->uid == QStringLiteral("u1"); }));
}

TEST_F(CurrentUserUpdatesTest, RejectedUpdatesThrowAndChangeNothing)
{
    signIn(R"({"uid":"u1","email":"old@b.c"})");
    testing_support::processEvents();
    service.route("PATCH", "/users/me/", HttpResponse::json(400, R"({"handle":["taken"]})"));
    EXPECT_THROW(runTask(currentUser.updateHandle(QStringLiteral("x"))), ApiHttpException);
    EXPECT_THROW(runTask(currentUser.updateUser(User{})), ApiHttpException);
    testing_support::processEvents();
    EXPECT_EQ(currentUser.user()->email, QStringLiteral("old@b.c"));
    EXPECT_FALSE(currentUser.handle().has_value());
}

TEST_F(CurrentUserUpdatesTest, HandleAvailabilityCountsOnly200)
{
    struct Case
    {
        const char *name;
        int status;
        const char *body;
        bool throws;
        bool available;
        std::optional<QString> reason;
    };
    const Case cases[] = {
        {"available", 200, R"({"available":true})", false, true, std::nullopt},
        {"empty object", 200, "{}", false, false, std::nullopt},
        {"taken with reason", 200, R"({"available":false,"reason":"taken"})", false, false,
         QStringLiteral("taken")},
        {"no content", 204, "", true, false, std::nullopt},
        {"refused", 400, R"({"detail":"bad"})", true, false, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service.enqueue(HttpResponse::json(c.status, c.body));
        if (c.throws) {
            EXPECT_THROW(runTask(currentUser.checkHandleAvailability(QStringLiteral("a b"))),
                         ApiHttpException);
            continue;
        }
        const auto result = runTask(currentUser.checkHandleAvailability(QStringLiteral("a b")));
        EXPECT_EQ(result.available, c.available);
        EXPECT_EQ(result.reason, c.reason);
        EXPECT_EQ(service.requests().back().path, "/users/me/handle/availability/");
        EXPECT_EQ(service.requests().back().query, "handle=a%20b");
    }
}

TEST_F(CurrentUserUpdatesTest, CoworkerProfileOperationsMergeIntoTheCachedUser)
{
    // Without a cached user both fail after the service answered.
    service.route("POST", "/users/u1/coworker-profile/",
                  HttpResponse::json(201, R"({"country":null,"training_results":{"a":1}})"));
    EXPECT_THROW(runTask(currentUser.createCoworkerProfile(QStringLiteral("u1"))),
                 std::runtime_error);

    signIn(R"({"uid":"u1","coworker_profile":{"id_number":"7","training_results":{"a":0}}})");
    testing_support::processEvents();
    service.route("PATCH", "/users/u1/coworker-profile/",
                  HttpResponse::json(200, R"({"training_results":{"a":2}})"));
    kestrum::api::CoworkerProfile profile;
    profile.idNumber = QStringLiteral("ignored");
    profile.trainingResults = kestrum::api::JsonValue(nlohmann::ordered_json{{"a", 2}});
    const User updated = runTask(currentUser.updateCoworkerProfile(profile, QStringLiteral("u1")));
    EXPECT_EQ(lastBody().dump(), R"({"training_results":{"a":2}})");
    ASSERT_TRUE(updated.coworkerProfile);
    EXPECT_EQ(updated.coworkerProfile->idNumber, QStringLiteral("7"));
    EXPECT_EQ(updated.coworkerProfile->trainingResults->json().dump(), R"({"a":2})");

    const User created = runTask(currentUser.createCoworkerProfile(QStringLiteral("u1")));
    ASSERT_TRUE(created.coworkerProfile);
    EXPECT_FALSE(created.coworkerProfile->idNumber.has_value());
    EXPECT_TRUE(testing_support::waitUntil([&] { return currentUser.user() == created; }));
}

} // namespace
