#pragma once

#include "halvane/common/shortcuts/keyboard_shortcuts.h"

namespace halvane {
class S;
}

namespace halvane::sequences {

// The viewer's page-wide keys as the page frame's shortcut help lists them: frame stepping,
// key-held play and the frame jump; the visualization digits, cuboid focus and cursor rays.
[[nodiscard]] KeyboardShortcutsContext sequenceViewerShortcutsContext(const S &texts);

} // namespace halvane::sequences
