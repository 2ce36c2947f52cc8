#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

namespace kestrum::ui_kit {

// The icon itself when the installed icon font has its glyph; otherwise the nearest glyph of the
// free set (so a mark never shows as a missing-glyph box).
[[nodiscard]] UIKitIcon withFreeGlyph(UIKitIcon icon);

} // namespace kestrum::ui_kit
