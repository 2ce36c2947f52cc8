#pragma once

#include <QColor>
#include <QPainter>
#include <QPen>

#include <optional>

namespace kestrum::common {

enum class PaintingStyle { fill, stroke };

// The settings of one drawing operation (colour, stroke and blending), turned into the
// QPainter pen and brush at the place of use.
struct Paint
{
    QColor color = QColor(0, 0, 0);
    double strokeWidth = 0.0;
    PaintingStyle style = PaintingStyle::fill;
    bool isAntiAlias = true;
    Qt::PenCapStyle strokeCap = Qt::FlatCap;
    Qt::PenJoinStyle strokeJoin = Qt::MiterJoin;
    double strokeMiterLimit = 4.0;
    QPainter::CompositionMode blendMode = QPainter::CompositionMode_SourceOver;

    [[nodiscard]] QPen pen() const;
    [[nodiscard]] QBrush brush() const;
    // Sets pen, brush, blending and anti-aliasing of the painter for this paint.
    void applyTo(QPainter &painter) const;

    bool operator==(const Paint &) const = default;
};

// A new paint with the source's settings; its colour (given or the source's) passes through an
// HSL round trip, which keeps it at 8-bit precision per channel.
[[nodiscard]] Paint copyWith(const Paint &source, std::optional<QColor> color = std::nullopt,
                             std::optional<double> strokeWidth = std::nullopt,
                             std::optional<PaintingStyle> style = std::nullopt);

} // namespace kestrum::common
