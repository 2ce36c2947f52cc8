#include "kestrum_common/painting/dashed_line.h"

#include <algorithm>
#include <cmath>

namespace kestrum::common {

namespace {

bool usable(double period, double length)
{
    return std::isfinite(period) && period > 0.0 && std::isfinite(length) && length != 0.0;
}

} // namespace

void dashedLine(QPainterPath &path, double gap, double dash, double x1, double y1, double x2,
                double y2)
{
    const double period = dash + gap;
    const double length = std::hypot(x2 - x1, y2 - y1);
    if (!usable(period, length)) {
        return;
    }
    const double count = std::floor(length / period);
    const double ux = (x2 - x1) / length;
    const double uy = (y2 - y1) / length;
    const auto n = static_cast<long long>(count);
    for (long long i = 0; i < n; ++i) {
        const double sx = x1 + static_cast<double>(i) * period * ux;
        const double sy = y1 + static_cast<double>(i) * period * uy;
        path.moveTo(sx, sy);
        path.lineTo(sx + dash * ux, sy + dash * uy);
    }
    const double sx = x1 + count * period * ux;
    const double sy = y1 + count * period * uy;
    const double last = std::min(length - count * period, dash);
    path.moveTo(sx, sy);
    path.lineTo(sx + last * ux, sy + last * uy);
}

void drawDashedLineCommon(QPainter &canvas, QPointF from, QPointF to, const Paint &paint,
                          double gap, double dash)
{
    const double period = dash + gap;
    const QPointF delta = to - from;
    const double length = std::hypot(delta.x(), delta.y());
    if (!usable(period, length)) {
        return;
    }
    const QPointF unit = delta / length;
    const auto n = static_cast<long long>(std::floor(length / period));
    canvas.save();
    paint.applyTo(canvas);
    canvas.setPen(Paint{paint.color, paint.strokeWidth, PaintingStyle::stroke, paint.isAntiAlias,
                        paint.strokeCap, paint.strokeJoin, paint.strokeMiterLimit, paint.blendMode}
                      .pen());
    for (long long i = 0; i < n; ++i) {
        const QPointF start = from + unit * (static_cast<double>(i) * period);
        canvas.drawLine(start, start + unit * dash);
    }
    canvas.restore();
}

void drawDashedRect(QPainter &canvas, const Paint &paint, const QRectF &rect, double gap,
                    double dash)
{
    drawDashedLineCommon(canvas, rect.topLeft(), rect.topRight(), paint, gap, dash);
    drawDashedLineCommon(canvas, rect.topRight(), rect.bottomRight(), paint, gap, dash);
    drawDashedLineCommon(canvas, rect.bottomRight(), rect.bottomLeft(), paint, gap, dash);
    drawDashedLineCommon(canvas, rect.bottomLeft(), rect.topLeft(), paint, gap, dash);
}

} // namespace kestrum::common
