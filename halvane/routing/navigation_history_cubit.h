#pragma once

#include "halvane/routing/route_path.h"

#include "kestrum_core/state/cubit.h"

namespace halvane {

// The pages visited (oldest first, at most kMaxEntries) and the position of the page on
// screen; -1 when empty.
struct NavigationHistoryState
{
    RouteStack history;
    int currentIndex = -1;

    [[nodiscard]] bool canGoBack() const { return currentIndex >= 1; }
    [[nodiscard]] bool canGoForward() const { return currentIndex < history.size() - 1; }
    [[nodiscard]] RoutePathPtr currentPath() const;
    bool operator==(const NavigationHistoryState &other) const;
};

// The app's own back and forward history.
class NavigationHistoryCubit : public kestrum::core::Cubit<NavigationHistoryState>
{
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 50;

    explicit NavigationHistoryCubit(QObject *parent = nullptr);

    // Records the page now on screen; the same full URL as the current entry changes nothing,
    // otherwise forward entries are dropped and the path appended.
    void recordNavigation(const RoutePathPtr &path);
    // The entry at the moved position, or null when there is nowhere to go.
    RoutePathPtr goBack();
    RoutePathPtr goForward();
};

} // namespace halvane
