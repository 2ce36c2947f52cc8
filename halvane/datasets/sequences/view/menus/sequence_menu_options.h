#pragma once

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu.h"

namespace halvane::sequences {

// The options a toolbar drop-down icon button gives its menu (no arrow, 16 px margins), so a
// menu rebuilt in place keeps its look.
[[nodiscard]] inline kestrum::ui_kit::UIKitDropdownMenuOptions
sequenceToolbarDropdownOptions(std::vector<kestrum::ui_kit::UIKitDropdownMenuEntry> items,
                               double width, bool keepOpenOnSelect = false)
{
    kestrum::ui_kit::UIKitDropdownMenuOptions options;
    options.items = std::move(items);
    options.width = width;
    options.showArrow = false;
    options.verticalMargin = 16;
    options.horizontalMargin = 16;
    options.keepOpenOnSelect = keepOpenOnSelect;
    return options;
}

} // namespace halvane::sequences
