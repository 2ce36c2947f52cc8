#include "kestrum_ui_kit/icons/ui_kit_free_glyph.h"

#include "kestrum_ui_kit/icons/font_awesome_catalog.h"

#include <QHash>

namespace kestrum::ui_kit {

namespace {

// Code points of the paid faces to the free glyph of the nearest meaning.
const QHash<char32_t, char32_t> &freeGlyphSubstitutes()
{
    static const QHash<char32_t, char32_t> nearest{
        {0xE122, 0xF00C}, // selection check -> check
        {0xE0E8, 0xF1B2}, // point cloud -> cube
        {0xE157, 0xF02B}, // objects -> tag
        {0xE212, 0xF02C}, // labels -> tags
        {0xE13B, 0xF126}, // fork -> code branch
        {0xE13A, 0xF126}, // versions -> code branch
        {0xE1BF, 0xF044}, // rename -> pen
        {0xE1CD, 0xF0C1}, // copy link -> link
        {0xE17A, 0xF03D}, // video -> video camera
        {0xE0C6, 0xF544}, // model -> robot
        {0xE213, 0xF02B}, // annotations -> tag
        {0xF2F2, 0xF017}, // stopwatch -> clock
        {0xF64A, 0xF017}, // hourglass clock -> clock
        {0xF872, 0xF0C5}, // template -> copy
        {0xE1B7, 0xF03E}, // broken picture -> picture
        {0xF03D, 0xF008}, // video camera -> film
        {0xE28F, 0xF185}, // sun bright (light theme) -> sun
    };
    return nearest;
}

} // namespace

char32_t nearestFreeCodePoint(char32_t codePoint)
{
    const FontAwesomeCatalog &catalog = FontAwesomeCatalog::instance();
    if (catalog.hasGlyph(UIKitIconFace::regular, codePoint) ||
        catalog.hasGlyph(UIKitIconFace::solid, codePoint))
        return codePoint;
    return freeGlyphSubstitutes().value(codePoint, codePoint);
}

UIKitIcon withFreeGlyph(UIKitIcon icon)
{
    if (icon.isNull())
        return icon;
    const FontAwesomeCatalog &catalog = FontAwesomeCatalog::instance();
    if (catalog.hasGlyph(icon.face, icon.codePoint))
        return icon;
    if (catalog.hasGlyph(UIKitIconFace::solid, icon.codePoint))
        return UIKitIcon::solid(icon.codePoint);
    const auto it = freeGlyphSubstitutes().constFind(icon.codePoint);
    if (it == freeGlyphSubstitutes().constEnd())
        return icon;
    return catalog.hasGlyph(icon.face, *it) ? UIKitIcon{icon.face, *it} : UIKitIcon::solid(*it);
}

} // namespace kestrum::ui_kit
