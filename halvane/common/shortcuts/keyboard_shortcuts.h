#pragma once

#include <QString>

#include <vector>

namespace halvane {

// One key as the help shows it: a text label ("Shift", "K") or an icon glyph (a Font Awesome
// code point, for arrows and chevrons).
struct ShortcutKey
{
    QString label;
    char32_t glyph = 0;

    [[nodiscard]] static ShortcutKey text(QString label) { return {std::move(label), 0}; }
    [[nodiscard]] static ShortcutKey icon(char32_t glyph) { return {QString(), glyph}; }
    [[nodiscard]] bool isGlyph() const { return glyph != 0; }

    bool operator==(const ShortcutKey &) const = default;
};

// One line of the shortcut help: what it does and the keys to show, in order.
struct KeyboardShortcut
{
    QString description;
    std::vector<ShortcutKey> keys;

    // The one key.
    [[nodiscard]] static KeyboardShortcut single(QString description, ShortcutKey key);
    // "Shift" followed by the key.
    [[nodiscard]] static KeyboardShortcut withModifier(QString description, ShortcutKey key);
    // The command palette: "⌘" and "K".
    [[nodiscard]] static KeyboardShortcut cmdOrCtrl();

    bool operator==(const KeyboardShortcut &) const = default;
};

// A titled group of shortcuts with its icon glyph (light style).
struct KeyboardShortcutGroup
{
    QString title;
    char32_t icon = 0;
    std::vector<KeyboardShortcut> shortcuts;

    [[nodiscard]] bool isNotEmpty() const { return !shortcuts.empty(); }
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
    [[nodiscard]] static KeyboardShortcutGroup general();
};

// The 3D viewer's keys.
struct Viewer3dKeyboardShortcuts
{
    [[nodiscard]] static KeyboardShortcutGroup cameraMovement();
    [[nodiscard]] static KeyboardShortcutGroup cameraRotation();
    [[nodiscard]] static KeyboardShortcutGroup pointCloud();
    [[nodiscard]] static KeyboardShortcutGroup frameNavigation();
    [[nodiscard]] static KeyboardShortcutGroup rayVisualization();
    [[nodiscard]] static std::vector<KeyboardShortcutGroup> allGroups();
    [[nodiscard]] static KeyboardShortcutsContext context();
};

// The item detail view's keys.
struct ItemDetailKeyboardShortcuts
{
    [[nodiscard]] static KeyboardShortcutGroup playback();
    [[nodiscard]] static KeyboardShortcutGroup navigation();
    [[nodiscard]] static KeyboardShortcutGroup visibility();
    [[nodiscard]] static std::vector<KeyboardShortcutGroup> allGroups();
    [[nodiscard]] static KeyboardShortcutsContext context();
};

} // namespace halvane
