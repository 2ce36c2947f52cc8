#include "halvane/common/shortcuts/keyboard_shortcuts.h"

namespace halvane {

const KeyboardShortcutGroup &GlobalKeyboardShortcuts::general()
{
    static const KeyboardShortcutGroup group{
        QStringLiteral("General"),
        {
            {QStringLiteral("?"), QStringLiteral("Show keyboard shortcuts")},
            {QStringLiteral("Ctrl+K / Cmd+K"), QStringLiteral("Search")},
        },
    };
    return group;
}

} // namespace halvane
