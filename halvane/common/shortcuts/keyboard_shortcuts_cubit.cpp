#include "halvane/common/shortcuts/keyboard_shortcuts_cubit.h"

#include <algorithm>

namespace halvane {

std::vector<KeyboardShortcutGroup> KeyboardShortcutsState::allGroups() const
{
    std::vector<KeyboardShortcutGroup> groups{GlobalKeyboardShortcuts::general()};
    for (const KeyboardShortcutsContext &context : contexts)
        groups.insert(groups.end(), context.groups.begin(), context.groups.end());
    return groups;
}

KeyboardShortcutsCubit::KeyboardShortcutsCubit(QObject *parent)
    : Cubit(KeyboardShortcutsState{}, parent)
{}

void KeyboardShortcutsCubit::registerContext(const KeyboardShortcutsContext &context)
{
    const auto &contexts = state().contexts;
    if (std::any_of(contexts.begin(), contexts.end(),
                    [&](const KeyboardShortcutsContext &c) { return c.name == context.name; }))
        return;
    auto updated = contexts;
    updated.push_back(context);
    emit(state().copyWith(std::move(updated)));
}

void KeyboardShortcutsCubit::unregisterContext(const QString &name)
{
    auto updated = state().contexts;
    std::erase_if(updated, [&](const KeyboardShortcutsContext &c) { return c.name == name; });
    emit(state().copyWith(std::move(updated)));
}

} // namespace halvane
