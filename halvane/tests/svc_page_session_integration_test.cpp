#include "halvane/routing/route_paths.h"
#include "halvane/services/page_sessions/page_session_tracker_cubit.h"
#include "halvane/services/page_sessions/page_session_tracker_integration_view.h"
#include "halvane/services/page_sessions/page_session_tracker_repository.h"
#include "halvane/services/server_time/server_time.h"
#include "halvane/services/usage_events/analytics_event_queue.h"
#include "halvane/users/current_user_bloc.h"
#include "halvane/users/current_user_repository.h"

#include "kestrum_api/credentials/api_token_manager.h"
#include "kestrum_api/credentials/credential_file_vault.h"
#include "kestrum_api/credentials/credential_store.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "svc_test_support.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

using namespace std::chrono;
using namespace halvane::services;

namespace {

class PageSessionIntegrationTest : public svc_test::ServiceFixture
{
protected:
    PageSessionIntegrationTest() { testing_support::runTask(serverTime.syncTime()); }

    // The server time starts its first sync as it is made, and the network manager may send it
    // from its own thread at once: the answer must be routed before.
    bool timeRouted = [this] {
        service.route("GET", "/time-sync/", timeAnswer(1'900'000'000'000));
        return true;
    }();
    ServerTime serverTime{*swagger, clock};
    kestrum::core::PreferencesStore preferences{prefsPath()};
    kestrum::core::PreferencesStoreAsync asyncStore{prefsPath()};
    kestrum::api::CredentialStore credentials{nullptr,
                                              std::make_unique<kestrum::api::CredentialFileVault>(
                                                  temp.filePath(QStringLiteral("vault")))};
    kestrum::api::ApiTokenManager tokens{preferences, credentials};
    halvane::users::CurrentUserRepository currentUser{*swagger};
    halvane::users::CurrentUserBloc userBloc{currentUser};
    PageSessionTrackerRepository repository{*swagger, currentUser, asyncStore, clock};
    AnalyticsEventQueue queue{*swagger, serverTime, clock, QStringLiteral("@kestrum.ai")};
};

TEST_F(PageSessionIntegrationTest, InputRoutesAndForegroundReachTheTracker)
{
    const halvane::HomePath home;
    PageSessionTrackerIntegrationView view(repository, serverTime, tokens, userBloc, queue, clock,
                                           &home);
    testing_support::processEvents();
    PageSessionTrackerCubit &tracker = view.tracker();
    ASSERT_TRUE(tracker.state().currentScreen);
    EXPECT_EQ(tracker.state().currentScreen->screenInfo.name, QStringLiteral("Home"));
    const QString first = tracker.state().currentScreen->sessionUid;

    // An equal route is ignored; no route ends the session.
    view.onRouteChanged(&home);
    testing_support::processEvents();
    EXPECT_EQ(tracker.state().currentScreen->sessionUid, first);
    view.onRouteChanged(nullptr);
    testing_support::processEvents();
    EXPECT_FALSE(tracker.state().currentScreen);
    view.onRouteChanged(&home);
    testing_support::processEvents();
    ASSERT_TRUE(tracker.state().currentScreen);

    // After idling, a key press anywhere starts a new session; the key still reaches the widget.
    clock.advance(seconds(181));
    ASSERT_FALSE(tracker.state().isUserActive);
    const QString beforeKey = tracker.state().currentScreen->sessionUid;
    QWidget target;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&target, &press);
    testing_support::processEvents();
    EXPECT_TRUE(tracker.state().isUserActive);
    EXPECT_NE(tracker.state().currentScreen->sessionUid, beforeKey);

    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(tracker.state().isAppInForeground);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(tracker.state().isAppInForeground);
}

TEST_F(PageSessionIntegrationTest, TheSignedInUserSetsTheStaffExclusion)
{
    PageSessionTrackerIntegrationView view(repository, serverTime, tokens, userBloc, queue, clock,
                                           nullptr);
    kestrum::api::User staff;
    staff.uid = QStringLiteral("s");
    staff.email = QStringLiteral("Ops@Kestrum.ai");
    currentUser.onUserWasExternallyUpdated(staff);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !queue.isEnabled(); }));
    currentUser.invalidateCachedUserDueToLogout();
    ASSERT_TRUE(testing_support::waitUntil([&] { return queue.isEnabled(); }));
}

} // namespace
