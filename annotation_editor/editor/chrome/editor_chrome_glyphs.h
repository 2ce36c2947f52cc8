#pragma once

#include "annotation_editor/editor/chrome/editor_layout_presentation.h"

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <vector>

namespace annotation_editor {

// The glyphs the chrome's own controls draw (the tool action tables name theirs in place).
namespace chrome_glyphs {
inline constexpr char32_t kCheck = 0xF00C;
inline constexpr char32_t kTrash = 0xF1F8;
inline constexpr char32_t kUndo = 0xF0E2;
inline constexpr char32_t kRedo = 0xF01E;
inline constexpr char32_t kHourglass = 0xF254;
inline constexpr char32_t kOtherAnnotations = 0xE3C1;
inline constexpr char32_t kEye = 0xF06E;
inline constexpr char32_t kEyeSlash = 0xF070;
inline constexpr char32_t kPolygonType = 0xE2C7;
inline constexpr char32_t kBoxType = 0xF5CB;
inline constexpr char32_t kObjectMaskType = 0xE23F;
inline constexpr char32_t kImageSegmentationType = 0xF03E;
inline constexpr char32_t kLineType = 0xF715;
inline constexpr char32_t kOtherType = 0xF61F;
inline constexpr char32_t kSearch = 0xF002;
} // namespace chrome_glyphs

// Every glyph the chrome's own controls draw, for the check that the loaded fonts have them.
[[nodiscard]] std::vector<char32_t> chromeOwnGlyphs();

// The glyph drawn for a code point of the light style. The light style is not in the free
// icon fonts the kit loads: a code point that neither free face has is replaced by a free
// glyph of the same meaning; the kit then draws it from the regular face when that face has
// it, else from the solid face.
[[nodiscard]] char32_t freeGlyphFor(char32_t codePoint);
[[nodiscard]] kestrum::ui_kit::UIKitIcon editorKitIcon(const EditorIcon &icon);

} // namespace annotation_editor
