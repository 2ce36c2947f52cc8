#include "halvane/routing/navigation.h"

#include "halvane/routing/current_route_bloc.h"
#include "halvane/routing/navigation_history_cubit.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QObject>
#include <QVariant>

namespace halvane {

namespace {
constexpr const char *kNavigationProperty = "halvaneNavigation";
}

Navigation::Navigation(CurrentRouteBloc &currentRoute, NavigationHistoryCubit *history)
    : m_currentRoute(currentRoute), m_history(history)
{}

void Navigation::install(QObject *root, Navigation *navigation)
{
    if (root)
        root->setProperty(kNavigationProperty,
                          QVariant::fromValue(reinterpret_cast<quintptr>(navigation)));
}

Navigation *Navigation::of(const QObject *object)
{
    for (; object; object = object->parent()) {
        const QVariant value = object->property(kNavigationProperty);
        if (value.isValid())
            return reinterpret_cast<Navigation *>(value.value<quintptr>());
    }
    return nullptr;
}

void Navigation::go(const RoutePath &path, BrowserHistoryConfig browserHistoryConfig)
{
    m_currentRoute.add(CurrentRouteNewRouteRequested::path(path, browserHistoryConfig));
}

void Navigation::reload()
{
    const auto *known = std::get_if<CurrentRouteKnown>(&m_currentRoute.state());
    if (!known || !known->currentPath())
        return;
    go(*known->currentPath(), DoNotAddToBrowserHistory{});
}

void Navigation::requestHistoryEntry(const RoutePathPtr &path)
{
    if (path)
        m_currentRoute.add(CurrentRouteNewRouteRequested::path(*path, DoNotAddToBrowserHistory{}));
}

void Navigation::stepBack()
{
    try {
        if (m_history)
            requestHistoryEntry(m_history->goBack());
    } catch (const std::exception &error) {
        kestrum::telemetry::debugPrintException(error);
    }
}

void Navigation::stepForward()
{
    try {
        if (m_history)
            requestHistoryEntry(m_history->goForward());
    } catch (const std::exception &error) {
        kestrum::telemetry::debugPrintException(error);
    }
}

void Navigation::pushRoute(RoutePathPtr path)
{
    m_currentRoute.add(CurrentRoutePushRequested{std::move(path)});
}

void Navigation::pushReplacementRoute(RoutePathPtr path)
{
    m_currentRoute.add(CurrentRoutePushReplacementRequested{std::move(path)});
}

void Navigation::popRoute()
{
    m_currentRoute.add(CurrentRoutePopRequested{});
}

void Navigation::updateQueryParams(const RoutePath &path)
{
    m_currentRoute.updateWebUrl(path.fullUrl(), true);
}

} // namespace halvane
