#pragma once

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"

#include <vector>

class QWidget;

namespace halvane::sequences {

class CarPathVisiblityCubit;
class Top2DViewController;

// The ego display menu's entries: a heading, heading, sphere, the car model when one is
// available, a divider and hidden; the current mode is selected.
[[nodiscard]] std::vector<kestrum::ui_kit::UIKitDropdownMenuEntry>
egoDisplayMenuEntries(CarPathVisiblityCubit &carPath);

// The drop-down icon button of the ego display (menu 220 wide); the car icon is filled unless
// the mode is hidden.
[[nodiscard]] QWidget *createEgoDisplayMenu(CarPathVisiblityCubit &carPath, QWidget *parent);

// The camera toggle: on while the top-down view is enabled; its tooltip names the projection
// it switches to.
[[nodiscard]] QWidget *createTopDownCameraToggle(Top2DViewController &topDown, QWidget *parent);

} // namespace halvane::sequences
