#pragma once

#include "halvane/routing/current_route_state.h"

#include "kestrum_core/state/state_holder.h"

#include <QObject>

namespace halvane {

class CurrentRouteBloc;
class NavigationHistoryCubit;

// Records every change of the page on screen into the navigation history: a known route
// after an unknown one, or a current path whose full URL differs from the previous one.
class NavigationHistoryListener final : public QObject
{
    Q_OBJECT
public:
    NavigationHistoryListener(CurrentRouteBloc &currentRoute, NavigationHistoryCubit &history,
                              QObject *parent = nullptr);

private:
    void onRouteState(const CurrentRouteState &state);

    NavigationHistoryCubit &m_history;
    CurrentRouteState m_previous;
    kestrum::core::Subscription m_subscription;
};

} // namespace halvane
