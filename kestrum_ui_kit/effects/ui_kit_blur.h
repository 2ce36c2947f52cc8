#pragma once

#include <QImage>

class QPainter;
class QRectF;
class QWidget;

namespace kestrum::ui_kit {

// Frosted glass: blurs whatever lies behind a widget inside a rounded rectangle. A sigma that
// is not a number, zero or negative blurs nothing.
class UIKitBlur final
{
public:
    // Paints the blurred backdrop of the widget into the rounded rectangle (in the widget's
    // coordinates): what the window paints before the widget (its ancestors and, at every
    // level, the siblings stacked below), never the widget's own subtree nor anything above
    // it. Returns false when nothing was painted.
    static bool paintBackdrop(QPainter &painter, QWidget *widget, const QRectF &area, double sigma,
                              double radius);
    // A Gaussian blur approximated by three box blurs per direction (edges clamp).
    [[nodiscard]] static QImage gaussianBlur(const QImage &image, double sigma);
};

} // namespace kestrum::ui_kit
