#pragma once

#include "halvane/common/menus/menu_state.h"

#include "kestrum_core/state/bloc.h"

#include <QString>

#include <algorithm>
#include <stdexcept>
#include <variant>

namespace halvane {

template <typename T> struct MenuItemSelected
{
    T itemId;
};
struct MenuItemClearSelection
{
};
template <typename T> struct MenuItemExpandStatusToggled
{
    T itemId;
};

template <typename T>
using MenuEvent =
    std::variant<MenuItemSelected<T>, MenuItemClearSelection, MenuItemExpandStatusToggled<T>>;

// The id as text in error messages: the enumeration's index unless the id type has a name
// function found by lookup (`QString toString(T)`).
template <typename T> QString menuIdText(T id)
{
    if constexpr (requires { toString(id); })
        return toString(id);
    else
        return QString::number(static_cast<long long>(id));
}

// The three state changes of a side menu as pure functions. They throw std::logic_error
// with a plain text for an id the tree does not hold; the given state is never changed.
// State is MenuState<T> or a type that extends it with a compatible copy().
namespace menu_reducers {

template <typename T, typename State> State select(const State &state, T itemId)
{
    const State cleared = state.copy(
        std::nullopt, [](const MenuItemPtr<T> &item) { return item->withActive(false); });
    const auto path = NestedMenusUtils::getBreadcrumbs(cleared.items(), itemId);
    if (!path)
        throw std::logic_error(
            ("Cannot find menu item with id: " + menuIdText(itemId)).toStdString());
    return cleared.copy(itemId, [&path](const MenuItemPtr<T> &item) {
        const bool onPath = std::find(path->begin(), path->end(), item->id()) != path->end();
        return onPath ? item->withActive(true) : item;
    });
}

template <typename T, typename State> State clearSelection(const State &state)
{
    return state.copy(std::nullopt,
                      [](const MenuItemPtr<T> &item) { return item->withActive(false); });
}

template <typename T, typename State> State toggleExpandStatus(const State &state, T itemId)
{
    const MenuItemPtr<T> item = NestedMenusUtils::deepFindById(state.items(), itemId);
    const QString idText = menuIdText(itemId);
    if (!item)
        throw std::logic_error(("Menu item not found. Item id: " + idText).toStdString());
    const auto *group = dynamic_cast<const GroupHeaderMenuItem<T> *>(item.get());
    if (!group)
        throw std::logic_error(
            ("Expand status change is not supported. Item id: " + idText).toStdString());
    const bool newValue = !group->isExpanded();
    std::vector<T> toChange;
    if (newValue) {
        const auto path = NestedMenusUtils::getBreadcrumbs(state.items(), itemId);
        if (!path)
            throw std::logic_error(("Cannot find menu item with id: " + idText).toStdString());
        toChange = *path;
    } else {
        toChange = {itemId};
    }
    return state.copy(std::nullopt, [&](const MenuItemPtr<T> &candidate) -> MenuItemPtr<T> {
        if (std::find(toChange.begin(), toChange.end(), candidate->id()) == toChange.end())
            return candidate;
        const auto *asGroup = dynamic_cast<const GroupHeaderMenuItem<T> *>(candidate.get());
        if (!asGroup)
            throw std::logic_error(
                ("Expand status change is not supported. Item id: " + idText).toStdString());
        return asGroup->copyWith(std::nullopt, std::nullopt, newValue);
    });
}

} // namespace menu_reducers

// The state holder of a side menu: which item is active (with its ancestors highlighted)
// and which groups are expanded. A handler error leaves the state unchanged and goes to
// onError (reported by the state-holder base).
template <typename T, typename State = MenuState<T>, typename Event = MenuEvent<T>>
class MenuBloc : public kestrum::core::Bloc<Event, State>
{
public:
    using Emitter = kestrum::core::Emitter<State>;

    explicit MenuBloc(State initial, QObject *parent = nullptr)
        : kestrum::core::Bloc<Event, State>(std::move(initial), parent)
    {
        this->template on<MenuItemSelected<T>>(
            [this](const MenuItemSelected<T> &event, Emitter emit) {
                emit(menu_reducers::select<T>(this->state(), event.itemId));
            });
        this->template on<MenuItemClearSelection>(
            [this](const MenuItemClearSelection &, Emitter emit) {
                emit(menu_reducers::clearSelection<T>(this->state()));
            });
        this->template on<MenuItemExpandStatusToggled<T>>(
            [this](const MenuItemExpandStatusToggled<T> &event, Emitter emit) {
                emit(menu_reducers::toggleExpandStatus<T>(this->state(), event.itemId));
            });
    }
};

} // namespace halvane
