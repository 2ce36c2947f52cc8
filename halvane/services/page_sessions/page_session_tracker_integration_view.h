#pragma once

#include "halvane/routing/page_session_tracker_screen_info.h"

#include "kestrum_core/state/state_holder.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace kestrum::api {
class ApiTokenManager;
}
namespace kestrum::core {
class Clock;
}
namespace halvane {
class RoutePath;
}
namespace halvane::users {
class CurrentUserBloc;
}

namespace halvane::services {

class AnalyticsEventQueue;
class PageSessionTrackerCubit;
class PageSessionTrackerRepository;
class ServerTime;

// Wires the page-session tracker into the running app: it creates the tracker, feeds it every
// key and pointer input of the application (without consuming any), the window's foreground
// state and the route changes its owner reports, and passes the signed-in user's address to
// the usage queue's staff exclusion. Destroying it closes the tracker.
class PageSessionTrackerIntegrationView final : public QObject
{
    Q_OBJECT
public:
    PageSessionTrackerIntegrationView(PageSessionTrackerRepository &repository,
                                      ServerTime &serverTime, kestrum::api::ApiTokenManager &tokens,
                                      users::CurrentUserBloc &currentUser,
                                      AnalyticsEventQueue &usageQueue, kestrum::core::Clock &clock,
                                      const RoutePath *initialRoute, QObject *parent = nullptr);
    ~PageSessionTrackerIntegrationView() override;

    [[nodiscard]] PageSessionTrackerCubit &tracker() { return *m_tracker; }

    // The route at the current index of the route stack, or nothing when the route is not
    // known; a route equal to the previous one is ignored.
    void onRouteChanged(const RoutePath *path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<PageSessionTrackerCubit> m_tracker;
    std::optional<QString> m_lastRouteUrl;
    kestrum::core::Subscription m_userSubscription;
};

} // namespace halvane::services
