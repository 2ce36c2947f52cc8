#include "halvane/routing/navigation_history_cubit.h"

namespace halvane {

RoutePathPtr NavigationHistoryState::currentPath() const
{
    if (currentIndex < 0 || currentIndex >= history.size())
        return nullptr;
    return history.at(currentIndex);
}

bool NavigationHistoryState::operator==(const NavigationHistoryState &other) const
{
    if (currentIndex != other.currentIndex || history.size() != other.history.size())
        return false;
    for (qsizetype i = 0; i < history.size(); ++i) {
        const RoutePathPtr &a = history.at(i);
        const RoutePathPtr &b = other.history.at(i);
        if (a != b && (!a || !b || !(*a == *b)))
            return false;
    }
    return true;
}

NavigationHistoryCubit::NavigationHistoryCubit(QObject *parent)
    : Cubit(NavigationHistoryState{}, parent)
{}

void NavigationHistoryCubit::recordNavigation(const RoutePathPtr &path)
{
    if (!path)
        return;
    const NavigationHistoryState &current = state();
    const RoutePathPtr onScreen = current.currentPath();
    if (onScreen && onScreen->fullUrl() == path->fullUrl())
        return;
    RouteStack history =
        current.currentIndex < 0 ? RouteStack{} : current.history.mid(0, current.currentIndex + 1);
    history.append(path);
    if (history.size() > kMaxEntries)
        history.removeFirst();
    const int index = static_cast<int>(history.size()) - 1;
    emit(NavigationHistoryState{std::move(history), index});
}

RoutePathPtr NavigationHistoryCubit::goBack()
{
    if (!state().canGoBack())
        return nullptr;
    NavigationHistoryState next{state().history, state().currentIndex - 1};
    RoutePathPtr path = next.currentPath();
    emit(std::move(next));
    return path;
}

RoutePathPtr NavigationHistoryCubit::goForward()
{
    if (!state().canGoForward())
        return nullptr;
    NavigationHistoryState next{state().history, state().currentIndex + 1};
    RoutePathPtr path = next.currentPath();
    emit(std::move(next));
    return path;
}

} // namespace halvane
