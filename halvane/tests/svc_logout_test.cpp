#include "halvane/authentication/authentication_repository.h"
#include "halvane/services/logout/logout_bloc.h"
#include "halvane/services/page_sessions/local_page_session_duration_storage.h"
#include "halvane/services/page_sessions/page_session_tracker_repository.h"
#include "halvane/services/telemetry/firebase_analytics_telemetry.h"
#include "halvane/users/current_user_repository.h"

#include "kestrum_api/credentials/api_token_manager.h"
#include "kestrum_api/credentials/credential_file_vault.h"
#include "kestrum_api/credentials/credential_store.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "platform/analytics/analytics_client.h"
#include "svc_test_support.h"

#include <atomic>

using halvane::services::LogoutBloc;
using halvane::services::LogoutRequested;
using halvane::services::LogoutState;
using halvane::services::LogoutStatus;
using testing_support::HttpResponse;

namespace {

class LogoutTest : public svc_test::ServiceFixture
{
protected:
    void SetUp() override
    {
        service.setHandler([this](const testing_support::HttpRequest &request) {
            if (request.path == "/users/logout/")
                return HttpResponse::json(logoutStatus.load(), "{}");
            return HttpResponse::json(500, R"({"detail":"page sessions down"})");
        });
        kestrum::api::User user;
        user.uid = QStringLiteral("u1");
        currentUser.onUserWasExternallyUpdated(user);
        tokens.storeIdToken(QStringLiteral("id-token"));
        testing_support::runTask(tokens.setInvalidTokensHashes({11, 22}));
        preferences.setString(QStringLiteral("themeMode"), QStringLiteral("dark"));
        preferences.setString(QStringLiteral("active_org_slug"), QStringLiteral("acme"));
        preferences.setString(halvane::services::LocalPageSessionDurationStorage::durationsKey(1),
                              QStringLiteral(R"([{"uid":"x","ms":1,"time":2}])"));
        analytics.setUserId(QStringLiteral("u1"));
        bloc.listen(&bloc, [this](const LogoutState &state) { states.push_back(state.status); });
    }

    void signOut()
    {
        bloc.add(LogoutRequested{});
        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return !states.empty() && states.back() != LogoutStatus::inProgress; }));
    }

    std::atomic<int> logoutStatus{200};
    kestrum::core::PreferencesStore preferences{prefsPath()};
    kestrum::core::PreferencesStoreAsync asyncStore{prefsPath()};
    kestrum::api::CredentialStore credentials{nullptr,
                                              std::make_unique<kestrum::api::CredentialFileVault>(
                                                  temp.filePath(QStringLiteral("vault")))};
    kestrum::api::ApiTokenManager tokens{preferences, credentials};
    halvane::users::CurrentUserRepository currentUser{*swagger};
    halvane::authentication::AuthenticationRepository authentication{*swagger, *swagger, tokens,
                                                                     currentUser};
    halvane::services::PageSessionTrackerRepository pageSessions{*swagger, currentUser, asyncStore,
                                                                 clock};
    platform::AnalyticsClient analytics;
    halvane::services::FirebaseAnalyticsTelemetry telemetry{analytics, std::nullopt};
    LogoutBloc bloc{tokens, authentication, currentUser, pageSessions, preferences, telemetry};
    std::vector<LogoutStatus> states;
};

TEST_F(LogoutTest, LeavesOnlyTheInvalidTokenHashes)
{
    clock.advance(std::chrono::hours(1)); // far from any earlier sync
    signOut();
    EXPECT_EQ(states, (std::vector<LogoutStatus>{LogoutStatus::inProgress, LogoutStatus::initial}));
    // The page-session flush runs on its own and removes its records when it ends.
    EXPECT_TRUE(testing_support::waitUntil([&] {
        return preferences.keys() ==
               QStringList{kestrum::api::ApiTokenManager::kInvalidTokenHashesKey};
    })) << preferences.keys().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(tokens.getInvalidTokensHashes(), (std::vector<qint64>{11, 22}));
    EXPECT_EQ(testing_support::runTask(tokens.getAuthToken()), std::nullopt);
    EXPECT_EQ(analytics.userId(), std::nullopt);
    EXPECT_TRUE(testing_support::waitUntil([&] { return !currentUser.user().has_value(); }));
    // The page-session flush was tried (and failed) without holding the sign-out back.
    bool flushTried = false;
    for (const auto &request : service.requests())
        flushTried = flushTried || request.path == "/client-events-page-session-bulk/";
    EXPECT_TRUE(flushTried);
}

TEST_F(LogoutTest, RefusedServiceSignOutChangesNothing)
{
    logoutStatus = 500;
    const QStringList keysBefore = preferences.keys();
    signOut();
    EXPECT_EQ(states, (std::vector<LogoutStatus>{LogoutStatus::inProgress, LogoutStatus::error}));
    EXPECT_EQ(preferences.getString(QStringLiteral("themeMode")), QStringLiteral("dark"));
    EXPECT_TRUE(preferences.containsKey(QStringLiteral("active_org_slug")));
    EXPECT_TRUE(testing_support::runTask(tokens.getAuthToken()).has_value());
    EXPECT_EQ(analytics.userId(), QStringLiteral("u1"));
    EXPECT_TRUE(currentUser.user().has_value());

    // A new request starts again from the error.
    logoutStatus = 200;
    states.clear();
    signOut();
    EXPECT_EQ(states.back(), LogoutStatus::initial);
    EXPECT_EQ(testing_support::runTask(tokens.getAuthToken()), std::nullopt);
}

} // namespace
