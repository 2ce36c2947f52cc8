#pragma once

#include "kestrum_common/painting/paint.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace kestrum::common {

// Adds dashes from (x1, y1) toward (x2, y2) to the path: whole periods of dash + gap starting at
// the start point, then a final partial dash (possibly of length 0). Nothing for a period or
// length that is not positive and finite.
void dashedLine(QPainterPath &path, double gap, double dash, double x1, double y1, double x2,
                double y2);

// Draws the whole periods' dashes as separate lines (no partial dash at the end).
void drawDashedLineCommon(QPainter &canvas, QPointF from, QPointF to, const Paint &paint,
                          double gap, double dash);

// Dashes along top (left to right), right (down), bottom (right to left) and left (up).
void drawDashedRect(QPainter &canvas, const Paint &paint, const QRectF &rect, double gap,
                    double dash);

} // namespace kestrum::common
