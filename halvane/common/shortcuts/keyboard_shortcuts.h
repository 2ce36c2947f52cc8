#pragma once

#include <QString>

#include <vector>

namespace halvane {

// One line of the shortcut help: the keys to press and what they do.
struct KeyboardShortcut
{
    QString keys;
    QString description;

    bool operator==(const KeyboardShortcut &) const = default;
};

// A titled group of shortcuts.
struct KeyboardShortcutGroup
{
    QString title;
    std::vector<KeyboardShortcut> shortcuts;

    bool operator==(const KeyboardShortcutGroup &) const = default;
};

// The named shortcut groups of one view (for example "3D Viewer"), shown in its page's help.
struct KeyboardShortcutsContext
{
    QString name;
    std::vector<KeyboardShortcutGroup> groups;

    bool operator==(const KeyboardShortcutsContext &) const = default;
};

// The shortcuts that work on every page.
struct GlobalKeyboardShortcuts
{
    [[nodiscard]] static const KeyboardShortcutGroup &general();
};

} // namespace halvane
