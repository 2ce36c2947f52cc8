#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

namespace kestrum::ui_kit {

// The icon itself when the installed icon font has its glyph; otherwise the nearest glyph of the
// free set (so a mark never shows as a missing-glyph box).
[[nodiscard]] UIKitIcon withFreeGlyph(UIKitIcon icon);
// The code point itself when one of the installed faces has it; otherwise the code point of the
// free glyph of the nearest meaning (the code point itself when there is none).
[[nodiscard]] char32_t nearestFreeCodePoint(char32_t codePoint);

} // namespace kestrum::ui_kit
