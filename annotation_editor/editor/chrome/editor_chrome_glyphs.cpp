#include "annotation_editor/editor/chrome/editor_chrome_glyphs.h"

#include <array>
#include <utility>

namespace annotation_editor {

namespace {

// Light-style code points missing from the free faces, and the free glyph of the same meaning.
constexpr std::array<std::pair<char32_t, char32_t>, 10> kFreeGlyphSubstitutes{{
    {0xF890, 0xE2CA}, // sparkles (AI) -> wand with sparkles
    {0xE0A5, 0xF066}, // arrows to centre (shrink) -> compress
    {0xF31D, 0xF065}, // arrows from centre (grow) -> expand
    {0xF5EF, 0xF5CB}, // draw square (box mode) -> vector square
    {0xF883, 0xF0EC}, // arrows turning (direction) -> right and left arrows
    {0xE3C1, 0xF5FD}, // layers (other annotations) -> layer group
    {0xE2C7, 0xF5EE}, // polygon -> draw polygon
    {0xE23F, 0xF247}, // object mask -> object group
    {0xE0C9, 0xF0EB}, // sun bright (brightness) -> lightbulb
    {0xE2DF, 0xF030}, // aperture (exposure) -> camera
}};

} // namespace

std::vector<char32_t> chromeOwnGlyphs()
{
    using namespace chrome_glyphs;
    return {kCheck,    kTrash,     kUndo,        kRedo,    kHourglass,      kOtherAnnotations,
            kEye,      kEyeSlash,  kPolygonType, kBoxType, kObjectMaskType, kImageSegmentationType,
            kLineType, kOtherType, kSearch};
}

char32_t freeGlyphFor(char32_t codePoint)
{
    for (const auto &[light, free] : kFreeGlyphSubstitutes) {
        if (light == codePoint)
            return free;
    }
    return codePoint;
}

kestrum::ui_kit::UIKitIcon editorKitIcon(const EditorIcon &icon)
{
    if (icon.codePoint == 0)
        return {};
    const char32_t glyph = freeGlyphFor(icon.codePoint);
    return icon.solid ? kestrum::ui_kit::UIKitIcon::solid(glyph)
                      : kestrum::ui_kit::UIKitIcon::light(glyph);
}

} // namespace annotation_editor
