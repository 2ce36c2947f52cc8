#pragma once

#include "halvane/routing/browser_history_config.h"
#include "halvane/routing/route_path.h"

#include <QString>

#include <variant>

namespace halvane {

// Compares two stacks path by path, by value.
[[nodiscard]] bool routeStacksEqual(const RouteStack &a, const RouteStack &b);

// No route is known yet because the authentication state is still unknown; the requested
// address waits here.
struct CurrentRouteInitial
{
    QString address = QStringLiteral("/");
    bool operator==(const CurrentRouteInitial &) const = default;
};

// The route stack and the position of the page on screen in it.
struct CurrentRouteKnown
{
    RouteStack stack;
    int currentIndex = 0;

    // The path on screen; null only for a malformed state.
    [[nodiscard]] RoutePathPtr currentPath() const
    {
        return currentIndex >= 0 && currentIndex < stack.size() ? stack.at(currentIndex)
                                                                : RoutePathPtr();
    }
    bool operator==(const CurrentRouteKnown &other) const
    {
        return currentIndex == other.currentIndex && routeStacksEqual(stack, other.stack);
    }
};

using CurrentRouteState = std::variant<CurrentRouteInitial, CurrentRouteKnown>;

// A new address, read from scratch through the route table and guarded.
struct CurrentRouteNewRouteRequested
{
    QString configuration;
    BrowserHistoryConfig browserHistoryConfig;

    // The request for a path's full URL.
    [[nodiscard]] static CurrentRouteNewRouteRequested path(const RoutePath &routePath,
                                                            BrowserHistoryConfig config)
    {
        return {routePath.fullUrl(), config};
    }
};

struct CurrentRoutePushRequested
{
    RoutePathPtr path;
};

struct CurrentRoutePushReplacementRequested
{
    RoutePathPtr path;
};

struct CurrentRoutePopRequested
{
};

using CurrentRouteEvent =
    std::variant<CurrentRouteNewRouteRequested, CurrentRoutePushRequested,
                 CurrentRoutePushReplacementRequested, CurrentRoutePopRequested>;

} // namespace halvane
