#include "auth_test_support.h"

#include "halvane/users/current_user_bloc.h"

namespace {

using halvane::users::CurrentUserAvailable;
using halvane::users::CurrentUserBloc;
using halvane::users::CurrentUserRepository;
using halvane::users::CurrentUserState;
using halvane::users::CurrentUserUnavailable;
using testing_support::HttpResponse;
using testing_support::runTask;

using CurrentUserTest = auth_test::AuthFixture;

TEST_F(CurrentUserTest, GetUserReadsTheUserAndTheHandleFields)
{
    service.route("GET", "/users/me/",
                  HttpResponse::json(200, R"({"uid":"u1","handle":"jane","handle_edit_count":2})"));
    const auto user = runTask(currentUser.getUser());
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(user->uid, QStringLiteral("u1"));
    EXPECT_EQ(currentUser.handle(), QStringLiteral("jane"));
    EXPECT_EQ(currentUser.handleEditCount(), 2);
    EXPECT_TRUE(testing_support::waitUntil([&] { return currentUser.user() == user; }));
}

TEST_F(CurrentUserTest, FailedGetUserPublishesAbsentAndParsesHandleFieldsByTheirBody)
{
    service.enqueue(
        HttpResponse::json(200, R"({"uid":"u1","handle":"jane","handle_edit_count":2})"));
    runTask(currentUser.getUser());

    // A JSON object without the keys clears them.
    service.enqueue(HttpResponse::json(401, R"({"detail":"no"})"));
    EXPECT_FALSE(runTask(currentUser.getUser()).has_value());
    EXPECT_FALSE(currentUser.handle().has_value());
    EXPECT_FALSE(currentUser.handleEditCount().has_value());

    service.enqueue(
        HttpResponse::json(200, R"({"uid":"u1","handle":"jane","handle_edit_count":2})"));
    runTask(currentUser.getUser());
    // An HTML body leaves them as they were.
    service.enqueue(HttpResponse::text(500, "<html>oops</html>", "text/html"));
    EXPECT_FALSE(runTask(currentUser.getUser()).has_value());
    EXPECT_EQ(currentUser.handle(), QStringLiteral("jane"));
    EXPECT_EQ(currentUser.handleEditCount(), 2);
    EXPECT_TRUE(testing_support::waitUntil([&] { return !currentUser.user().has_value(); }));
}

TEST_F(CurrentUserTest, LateListenerGetsTheLatestValueAndBlocSkipsEqualUsers)
{
    kestrum::api::User user;
    user.uid = QStringLiteral("u1");
    currentUser.onUserWasExternallyUpdated(user);

    CurrentUserBloc bloc(currentUser);
    std::vector<CurrentUserState> states;
    bloc.listen(&bloc, [&](const CurrentUserState &state) { states.push_back(state); });
    ASSERT_TRUE(testing_support::waitUntil([&] { return bloc.state().currentUser() == user; }));

    currentUser.onUserWasExternallyUpdated(user);
    currentUser.invalidateCachedUserDueToLogout();
    EXPECT_FALSE(currentUser.user().has_value());
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return std::holds_alternative<CurrentUserUnavailable>(bloc.state().value); }));
    testing_support::processEvents();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<CurrentUserAvailable>(states[0].value));
}

} // namespace
