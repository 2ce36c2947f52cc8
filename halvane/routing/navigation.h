#pragma once

#include "halvane/routing/browser_history_config.h"
#include "halvane/routing/route_path.h"

#include <QPointer>

class QObject;

namespace halvane {

class CurrentRouteBloc;
class NavigationHistoryCubit;

// The navigation operations of pages. They only send events to the app's CurrentRouteBloc
// and read the navigation history; pages never change the router's own page list.
//
// The app installs one Navigation on its root widget; `of` finds it from any object below.
class Navigation final
{
public:
    Navigation(CurrentRouteBloc &currentRoute, NavigationHistoryCubit *history);

    // Makes `navigation` reachable through `of` from `root` and every object below it.
    static void install(QObject *root, Navigation *navigation);
    // The nearest installed Navigation among `object` and its parents, or null.
    [[nodiscard]] static Navigation *of(const QObject *object);

    // Reads the path's full URL from scratch and guards it.
    void go(const RoutePath &path,
            BrowserHistoryConfig browserHistoryConfig = AddToBrowserHistory{false});
    // Reads the current path again without reporting it; nothing before a route is known.
    void reload();
    // Moves through the navigation history; nothing when there is nowhere to go. Never throws.
    void stepBack();
    void stepForward();
    // Keep the paths below the current one (see CurrentRouteBloc).
    void pushRoute(RoutePathPtr path);
    void pushReplacementRoute(RoutePathPtr path);
    void popRoute();

    // Reports the path's address to the platform in place of the current one; the route
    // state and the pages stay as they are.
    void updateQueryParams(const RoutePath &path);

    [[nodiscard]] CurrentRouteBloc &currentRoute() const { return m_currentRoute; }

private:
    void requestHistoryEntry(const RoutePathPtr &path);

    CurrentRouteBloc &m_currentRoute;
    QPointer<NavigationHistoryCubit> m_history;
};

} // namespace halvane
