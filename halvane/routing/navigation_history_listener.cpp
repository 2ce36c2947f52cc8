#include "halvane/routing/navigation_history_listener.h"

#include "halvane/routing/current_route_bloc.h"
#include "halvane/routing/navigation_history_cubit.h"

namespace halvane {

NavigationHistoryListener::NavigationHistoryListener(CurrentRouteBloc &currentRoute,
                                                     NavigationHistoryCubit &history,
                                                     QObject *parent)
    : QObject(parent), m_history(history), m_previous(currentRoute.state())
{
    m_subscription =
        currentRoute.listen(this, [this](const CurrentRouteState &state) { onRouteState(state); });
}

void NavigationHistoryListener::onRouteState(const CurrentRouteState &state)
{
    const CurrentRouteState previous = std::exchange(m_previous, state);
    const auto *known = std::get_if<CurrentRouteKnown>(&state);
    if (!known || !known->currentPath())
        return;
    const auto *before = std::get_if<CurrentRouteKnown>(&previous);
    if (before && before->currentPath() &&
        before->currentPath()->fullUrl() == known->currentPath()->fullUrl())
        return;
    m_history.recordNavigation(known->currentPath());
}

} // namespace halvane
