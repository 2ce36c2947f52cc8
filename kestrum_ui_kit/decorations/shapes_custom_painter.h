#pragma once

#include <QColor>
#include <QPainterPath>
#include <QSizeF>

class QPainter;

namespace kestrum::ui_kit {

// The shape of a project badge, in declaration order.
enum class UIKitWebProjectBadgeType { hexagon, diamond, rectangle, ellipse, triangle };

// The coloured backdrop of a project badge: one rounded shape scaled to the canvas (the circle
// follows the width only) and filled with one colour.
class ShapesCustomPainter
{
public:
    ShapesCustomPainter(QColor color, UIKitWebProjectBadgeType type, bool flag = false)
        : m_color(color), m_type(type), m_flag(flag)
    {}

    [[nodiscard]] static QPainterPath path(UIKitWebProjectBadgeType type, QSizeF size);
    void paint(QPainter &painter, QSizeF size) const;

private:
    QColor m_color;
    UIKitWebProjectBadgeType m_type;
    bool m_flag; // kept for callers; the drawing does not read it
};

} // namespace kestrum::ui_kit
