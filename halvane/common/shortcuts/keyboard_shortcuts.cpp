#include "halvane/common/shortcuts/keyboard_shortcuts.h"

namespace halvane {

namespace {

ShortcutKey key(const char *label)
{
    return ShortcutKey::text(QString::fromUtf8(label));
}

KeyboardShortcut single(const char *description, ShortcutKey shortcutKey)
{
    return KeyboardShortcut::single(QString::fromUtf8(description), std::move(shortcutKey));
}

KeyboardShortcut shifted(const char *description, ShortcutKey shortcutKey)
{
    return KeyboardShortcut::withModifier(QString::fromUtf8(description), std::move(shortcutKey));
}

} // namespace

KeyboardShortcut KeyboardShortcut::single(QString description, ShortcutKey key)
{
    return {std::move(description), {std::move(key)}};
}

KeyboardShortcut KeyboardShortcut::withModifier(QString description, ShortcutKey key)
{
    return {std::move(description), {ShortcutKey::text(QStringLiteral("Shift")), std::move(key)}};
}

KeyboardShortcut KeyboardShortcut::cmdOrCtrl()
{
    return {QStringLiteral("Open command palette"),
            {ShortcutKey::text(QStringLiteral("\u2318")), ShortcutKey::text(QStringLiteral("K"))}};
}

KeyboardShortcutGroup GlobalKeyboardShortcuts::general()
{
    return {QStringLiteral("General"),
            0xF0AC,
            {KeyboardShortcut::cmdOrCtrl(), shifted("Show keyboard shortcuts", key("/"))}};
}

KeyboardShortcutGroup Viewer3dKeyboardShortcuts::cameraMovement()
{
    return {QStringLiteral("Camera Movement"),
            0xF047,
            {single("Move forward", key("W")), single("Move backward", key("S")),
             single("Move left", key("A")), single("Move right", key("D")),
             single("Move up", key("Q")), single("Move down", key("E")),
             single("Increase movement speed", key("Shift"))}};
}

KeyboardShortcutGroup Viewer3dKeyboardShortcuts::cameraRotation()
{
    return {QStringLiteral("Camera Rotation"),
            0xF2F1,
            {single("Rotate up", ShortcutKey::icon(0xF062)),
             single("Rotate down", ShortcutKey::icon(0xF063)),
             single("Rotate left", ShortcutKey::icon(0xF060)),
             single("Rotate right", ShortcutKey::icon(0xF061)),
             single("Roll left", ShortcutKey::icon(0x5B)),
             single("Roll right", ShortcutKey::icon(0x5D))}};
}

KeyboardShortcutGroup Viewer3dKeyboardShortcuts::pointCloud()
{
    return {QStringLiteral("Point Cloud"),
            0xF192,
            {single("Increase point size", ShortcutKey::icon(0x2B)),
             single("Decrease point size", ShortcutKey::icon(0xF068))}};
}

KeyboardShortcutGroup Viewer3dKeyboardShortcuts::frameNavigation()
{
    return {QStringLiteral("Frame Navigation"),
            0xF008,
            {single("Previous frame", ShortcutKey::icon(0xF053)),
             single("Next frame", ShortcutKey::icon(0xF054)),
             shifted("First frame", ShortcutKey::icon(0xF053)),
             shifted("Last frame", ShortcutKey::icon(0xF054)), single("Jump to frame", key("G"))}};
}

KeyboardShortcutGroup Viewer3dKeyboardShortcuts::rayVisualization()
{
    return {QStringLiteral("Ray Visualization"),
            0xE2CA,
            {single("Pin current ray", key("R")), shifted("Clear all pinned rays", key("R"))}};
}

std::vector<KeyboardShortcutGroup> Viewer3dKeyboardShortcuts::allGroups()
{
    return {cameraMovement(), cameraRotation(), pointCloud(), frameNavigation(),
            rayVisualization()};
}

KeyboardShortcutsContext Viewer3dKeyboardShortcuts::context()
{
    return {QStringLiteral("3D Viewer"), allGroups()};
}

KeyboardShortcutGroup ItemDetailKeyboardShortcuts::playback()
{
    return {QStringLiteral("Playback"),
            0xF04B,
            {single("Play / Pause", key("Space")), single("Step backward", key("<")),
             single("Step forward", key(">"))}};
}

KeyboardShortcutGroup ItemDetailKeyboardShortcuts::navigation()
{
    return {QStringLiteral("Navigation"),
            0xF07D,
            {single("Previous item", ShortcutKey::icon(0xF062)),
             single("Next item", ShortcutKey::icon(0xF063))}};
}

KeyboardShortcutGroup ItemDetailKeyboardShortcuts::visibility()
{
    return {QStringLiteral("Visibility"), 0xF06E, {single("Toggle annotations", key("H"))}};
}

std::vector<KeyboardShortcutGroup> ItemDetailKeyboardShortcuts::allGroups()
{
    return {playback(), navigation(), visibility()};
}

KeyboardShortcutsContext ItemDetailKeyboardShortcuts::context()
{
    return {QStringLiteral("Item Detail"), allGroups()};
}

} // namespace halvane
