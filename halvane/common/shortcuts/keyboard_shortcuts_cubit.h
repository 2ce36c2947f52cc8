#pragma once

#include "halvane/common/shortcuts/keyboard_shortcuts.h"

#include "kestrum_core/state/cubit.h"

namespace halvane {

// The shortcut contexts registered on one page, in registration order.
struct KeyboardShortcutsState
{
    std::vector<KeyboardShortcutsContext> contexts;

    // The general group followed by every context's groups, in context order.
    [[nodiscard]] std::vector<KeyboardShortcutGroup> allGroups() const;
    [[nodiscard]] KeyboardShortcutsState
    copyWith(std::vector<KeyboardShortcutsContext> newContexts) const
    {
        return KeyboardShortcutsState{std::move(newContexts)};
    }

    bool operator==(const KeyboardShortcutsState &) const = default;
};

// Collects the shortcut contexts of the views shown on a page; owned by the page frame.
class KeyboardShortcutsCubit final : public kestrum::core::Cubit<KeyboardShortcutsState>
{
public:
    explicit KeyboardShortcutsCubit(QObject *parent = nullptr);

    // Appends the context unless one of the same name is registered (the earlier one stays).
    void registerContext(const KeyboardShortcutsContext &context);
    // Removes every context of that name.
    void unregisterContext(const QString &name);
};

} // namespace halvane
