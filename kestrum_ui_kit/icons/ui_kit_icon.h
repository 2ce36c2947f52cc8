#pragma once

#include <QFont>
#include <QString>

class QPainter;
class QRectF;
class QColor;

namespace kestrum::ui_kit {

// The Font Awesome 6 Free face a glyph is drawn from. The kit's "light" icons are drawn from
// the regular face where it has the glyph, else from the solid face (the light style is not
// part of the free set).
enum class UIKitIconFace { regular, solid };

// One icon: a face and a code point. Value type; a null icon draws nothing.
struct UIKitIcon
{
    UIKitIconFace face = UIKitIconFace::solid;
    char32_t codePoint = 0;

    [[nodiscard]] bool isNull() const { return codePoint == 0; }
    [[nodiscard]] QString text() const;
    [[nodiscard]] QFont font(double pixelSize) const;

    // The glyph in the solid face.
    [[nodiscard]] static UIKitIcon solid(char32_t codePoint);
    // The glyph in the "light" style: the regular face when it has the glyph, else solid.
    [[nodiscard]] static UIKitIcon light(char32_t codePoint);

    // Draws the glyph centred in the rectangle at the given pixel size.
    void paint(QPainter &painter, const QRectF &rect, double pixelSize, const QColor &color) const;

    bool operator==(const UIKitIcon &) const = default;
};

} // namespace kestrum::ui_kit
