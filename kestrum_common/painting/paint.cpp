#include "kestrum_common/painting/paint.h"

#include "kestrum_common/painting/color_helpers.h"

namespace kestrum::common {

QPen Paint::pen() const
{
    if (style != PaintingStyle::stroke) {
        return QPen(Qt::NoPen);
    }
    QPen pen(color);
    // A zero width is a hairline of one device pixel, as the canvas draws it.
    pen.setWidthF(strokeWidth);
    pen.setCapStyle(strokeCap);
    pen.setJoinStyle(strokeJoin);
    pen.setMiterLimit(strokeMiterLimit);
    return pen;
}

QBrush Paint::brush() const
{
    return style == PaintingStyle::fill ? QBrush(color) : QBrush(Qt::NoBrush);
}

void Paint::applyTo(QPainter &painter) const
{
    painter.setPen(pen());
    painter.setBrush(brush());
    painter.setCompositionMode(blendMode);
    painter.setRenderHint(QPainter::Antialiasing, isAntiAlias);
}

Paint copyWith(const Paint &source, std::optional<QColor> color, std::optional<double> strokeWidth,
               std::optional<PaintingStyle> style)
{
    Paint out = source;
    out.color = darken(lighten(color.value_or(source.color), 0.0), 0.0);
    out.strokeWidth = strokeWidth.value_or(source.strokeWidth);
    out.style = style.value_or(source.style);
    return out;
}

} // namespace kestrum::common
