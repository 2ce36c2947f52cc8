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
    // Paints the blurred backdrop of the widget (its parent and the siblings below it) into the
    // rounded rectangle. Returns false when nothing was painted.
    static bool paintBackdrop(QPainter &painter, QWidget *widget, const QRectF &area, double sigma,
                              double radius);
    // A Gaussian blur approximated by three box blurs per direction (edges clamp).
    [[nodiscard]] static QImage gaussianBlur(const QImage &image, double sigma);
    // True while a backdrop is being captured: widgets that blur skip their own glass then.
    [[nodiscard]] static bool isCapturing();
};

} // namespace kestrum::ui_kit
