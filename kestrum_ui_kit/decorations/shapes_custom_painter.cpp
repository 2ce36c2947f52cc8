#include "kestrum_ui_kit/decorations/shapes_custom_painter.h"

#include <QPainter>

namespace kestrum::ui_kit {

namespace {

// Builds a path from points given as fractions of (w, h).
class Builder
{
public:
    Builder(double w, double h) : m_w(w), m_h(h) {}
    Builder &move(double x, double y)
    {
        m_path.moveTo(x * m_w, y * m_h);
        return *this;
    }
    Builder &line(double x, double y)
    {
        m_path.lineTo(x * m_w, y * m_h);
        return *this;
    }
    Builder &cubic(double x1, double y1, double x2, double y2, double x3, double y3)
    {
        m_path.cubicTo(x1 * m_w, y1 * m_h, x2 * m_w, y2 * m_h, x3 * m_w, y3 * m_h);
        return *this;
    }
    QPainterPath close()
    {
        m_path.closeSubpath();
        return m_path;
    }

private:
    double m_w, m_h;
    QPainterPath m_path;
};

} // namespace

QPainterPath ShapesCustomPainter::path(UIKitWebProjectBadgeType type, QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    switch (type) {
    case UIKitWebProjectBadgeType::hexagon:
        return Builder(w, h)
            .move(0.4489875, 0.02376872)
            .line(0.4492475, 0.02364525)
            .line(0.4495025, 0.02350987)
            .cubic(0.4768175, 0.00898635, 0.5110825, 0.008818175, 0.5385875, 0.02308567)
            .line(0.5388375, 0.02321607)
            .line(0.539095, 0.02333495)
            .line(0.945615, 0.211367)
            .cubic(0.9720925, 0.2252028, 0.9875, 0.2498802, 0.9875, 0.27568)
            .line(0.9875, 0.7125)
            .cubic(0.9875, 0.7383425, 0.9720425, 0.7630575, 0.94549, 0.77688)
            .line(0.5388275, 0.9767925)
            .line(0.5388275, 0.97679)
            .line(0.5385875, 0.976915)
            .cubic(0.5110825, 0.9911825, 0.4768175, 0.9910125, 0.4495025, 0.97649)
            .line(0.449505, 0.9764875)
            .line(0.4492575, 0.9763625)
            .line(0.05370075, 0.77708)
            .cubic(0.02762325, 0.763165, 0.0125, 0.73869, 0.0125, 0.7131275)
            .line(0.0125, 0.2750525)
            .cubic(0.0125, 0.249533, 0.027574, 0.2250955, 0.05357325, 0.2111683)
            .line(0.4489875, 0.02376872)
            .close();
    case UIKitWebProjectBadgeType::diamond:
        return Builder(w, h)
            .move(0.4293474, 0.05779737)
            .cubic(0.4651132, 0.02162071, 0.5234316, 0.02128832, 0.5596053, 0.05705474)
            .line(0.9413579, 0.4345026)
            .cubic(0.9778211, 0.4705553, 0.9778211, 0.5294447, 0.9413579, 0.5654974)
            .line(0.5596053, 0.9429447)
            .cubic(0.5234316, 0.9787105, 0.4651132, 0.9783789, 0.4293474, 0.9422026)
            .line(0.05620211, 0.5647526)
            .cubic(0.02072913, 0.5288711, 0.02072916, 0.4711289, 0.05620211, 0.4352474)
            .line(0.4293474, 0.05779737)
            .close();
    case UIKitWebProjectBadgeType::rectangle:
        return Builder(w, h)
            .move(0.0125, 0.1)
            .cubic(0.0125, 0.051675, 0.051675, 0.0125, 0.1, 0.0125)
            .line(0.9, 0.0125)
            .cubic(0.948325, 0.0125, 0.9875, 0.051675, 0.9875, 0.1)
            .line(0.9875, 0.9)
            .cubic(0.9875, 0.948325, 0.948325, 0.9875, 0.9, 0.9875)
            .line(0.1, 0.9875)
            .cubic(0.051675, 0.9875, 0.0125, 0.948325, 0.0125, 0.9)
            .line(0.0125, 0.1)
            .close();
    case UIKitWebProjectBadgeType::ellipse: {
        QPainterPath circle;
        circle.addEllipse(QPointF(0.5 * w, 0.5 * h), 0.4875 * w, 0.4875 * w);
        return circle;
    }
    case UIKitWebProjectBadgeType::triangle:
        // Heights are fractions of 0.9 h: the triangle fills the upper part of the canvas.
        return Builder(w, 0.9 * h)
            .move(0.4277571, 0.06333028)
            .cubic(0.4598, -0.001682831, 0.5402, -0.001682772, 0.5722429, 0.06333028)
            .line(0.9552405, 0.8404278)
            .cubic(0.9871833, 0.9052417, 0.9470833, 0.9861111, 0.8829976, 0.9861111)
            .line(0.1170026, 0.9861111)
            .cubic(0.05291786, 0.9861111, 0.01281602, 0.9052417, 0.04476048, 0.8404278)
            .line(0.4277571, 0.06333028)
            .close();
    }
    return {};
}

void ShapesCustomPainter::paint(QPainter &painter, QSizeF size) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path(m_type, size), m_color);
    painter.restore();
}

} // namespace kestrum::ui_kit
