#pragma once

#include "halvane/common/menus/left_nav_state.h"
#include "halvane/common/menus/menu_bloc.h"
#include "halvane/routing/route_path.h"

#include "kestrum_api/models/user.h"

#include <QMetaObject>

#include <optional>
#include <variant>

namespace halvane {

namespace users {
class CurrentUserRepository;
}

struct LeftNavCollapseAllRequested
{
};
struct LeftNavMenuOpeningRequested
{
};
struct LeftNavMenuClosingRequested
{
};

using LeftNavEvent =
    std::variant<MenuItemSelected<LeftNavMenuId>, MenuItemClearSelection,
                 MenuItemExpandStatusToggled<LeftNavMenuId>, LeftNavCollapseAllRequested,
                 LeftNavMenuOpeningRequested, LeftNavMenuClosingRequested>;

// The app-wide state of the left navigation: marks the entry of the page on screen (following
// route and user changes) and opens and closes the sliding panel. Created once by the root.
class LeftNavBloc final : public MenuBloc<LeftNavMenuId, LeftNavState, LeftNavEvent>
{
public:
    // The stored user name comes from `currentUser`; the initial route is handled at once
    // (its selection is published like any event, queued).
    LeftNavBloc(RoutePathPtr initialRoute, const std::optional<kestrum::api::User> &currentUser,
                QObject *parent = nullptr);

    // Follows the repository's users until the holder is closed.
    void followUsers(users::CurrentUserRepository &repository);

    // A route change: the route's entry is selected, or the selection cleared.
    void onRouteChanged(RoutePathPtr route);
    // A user change: when the user name differs from the stored one, the current route is
    // handled again so that the own-profile entries follow the signed-in user.
    void onUserChanged(const std::optional<kestrum::api::User> &user);

    [[nodiscard]] const RoutePathPtr &currentRoute() const { return m_currentRoute; }
    [[nodiscard]] const std::optional<QString> &userName() const { return m_userName; }

    // The entry of a route for the signed-in user name; nothing for routes without one.
    [[nodiscard]] static std::optional<LeftNavMenuId>
    menuIdForRoute(const RoutePath &route, const std::optional<QString> &userName);

protected:
    void onClose() override;

private:
    RoutePathPtr m_currentRoute;
    std::optional<QString> m_userName;
    QMetaObject::Connection m_userSubscription;
};

} // namespace halvane
