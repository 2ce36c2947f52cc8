#include "auth_test_support.h"

#include "halvane/routing/profile_path.h"

namespace {

using halvane::ProfilePath;
using testing_support::HttpResponse;
using testing_support::runTask;

using CurrentUserProfileTest = auth_test::AuthFixture;

// The signed-in user's profile prefers the handle, falls back to the username and needs a user.
TEST_F(CurrentUserProfileTest, HandleThenUsernameAndOnlyWhileSignedIn)
{
    EXPECT_THROW((void)ProfilePath::withCurrentUser(currentUser), std::runtime_error);

    kestrum::api::User user;
    user.uid = QStringLiteral("u1");
    user.username = QStringLiteral("jane.doe");
    currentUser.onUserWasExternallyUpdated(user);
    EXPECT_EQ(ProfilePath::withCurrentUser(currentUser), ProfilePath(QStringLiteral("jane.doe")));

    service.enqueue(
        HttpResponse::json(200, R"({"uid":"u1","username":"jane.doe","handle":"jane"})"));
    runTask(currentUser.getUser());
    const ProfilePath profile = ProfilePath::withCurrentUser(currentUser);
    EXPECT_EQ(profile, ProfilePath(QStringLiteral("jane")));
    EXPECT_FALSE(profile.legacyHandle().has_value());

    service.enqueue(HttpResponse::json(200, R"({"uid":"u1","username":"jane.doe","handle":""})"));
    runTask(currentUser.getUser());
    EXPECT_EQ(ProfilePath::withCurrentUser(currentUser), ProfilePath(QStringLiteral("jane.doe")));

    currentUser.invalidateCachedUserDueToLogout();
    EXPECT_THROW((void)ProfilePath::withCurrentUser(currentUser), std::runtime_error);
}

} // namespace
