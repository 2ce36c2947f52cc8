#pragma once

#include "kestrum_ui_kit/colors/ui_kit_enums.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <vector>

namespace kestrum::ui_kit {

// The glyphs the kit's own controls draw.
namespace kit_icons {
inline constexpr char32_t kCircleExclamation = 0xF06A;
inline constexpr char32_t kTriangleExclamation = 0xF071;
inline constexpr char32_t kCircleCheck = 0xF058;
inline constexpr char32_t kCircleInfo = 0xF05A;
inline constexpr char32_t kEye = 0xF06E;
inline constexpr char32_t kEyeSlash = 0xF070;
// "Show only this object": a dot in a circle (the free set has no isolate glyph of its own).
inline constexpr char32_t kIsolate = 0xF192;
inline constexpr char32_t kChevronDown = 0xF078;
inline constexpr char32_t kXmark = 0xF00D;
inline constexpr char32_t kCheck = 0xF00C;
} // namespace kit_icons

// The solid glyph of a feedback kind (snackbars, banners).
[[nodiscard]] UIKitIcon feedbackIcon(KsFeedbackVariant variant);
// Every glyph the kit draws (for the font check).
[[nodiscard]] std::vector<UIKitIcon> kitIcons();

} // namespace kestrum::ui_kit
