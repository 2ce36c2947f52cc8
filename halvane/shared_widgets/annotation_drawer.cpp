#include "halvane/shared_widgets/annotation_drawer.h"

#include "kestrum_common/annotations/box_annotation.h"
#include "kestrum_common/mask/image_segmentation_annotation_data.h"
#include "kestrum_common/mask/object_mask_annotation_data.h"
#include "kestrum_common/painting/color_helpers.h"
#include "kestrum_common/painting/dashed_line.h"
#include "kestrum_common/polygon/polyline2d.h"

#include <QPainterPath>

namespace halvane {

using kestrum::common::Paint;
using kestrum::common::PaintingStyle;

namespace {

QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
    return color;
}

Paint strokePaint(const QColor &color, double opacity, double strokeWidth, double scale)
{
    Paint paint;
    paint.color = withOpacity(color, opacity);
    paint.style = PaintingStyle::stroke;
    paint.strokeWidth = strokeWidth / scale;
    paint.strokeCap = Qt::SquareCap;
    return paint;
}

Paint fillPaint(const QColor &color, double opacity)
{
    Paint paint;
    paint.color = withOpacity(color, opacity);
    paint.style = PaintingStyle::fill;
    return paint;
}

void drawPolygon(QPainter &canvas, const std::vector<QPointF> &points, const QColor &color,
                 double scale, double fillOpacity, double strokeOpacity, double strokeWidth,
                 bool outline, bool dashedOverlay)
{
    if (points.empty()) {
        return;
    }
    if (outline) {
        const Paint stroke = strokePaint(color, strokeOpacity, strokeWidth, scale);
        Paint overlay = stroke;
        overlay.color = kestrum::common::inverted(stroke.color);
        canvas.save();
        stroke.applyTo(canvas);
        for (std::size_t i = 0; i < points.size(); ++i) {
            canvas.drawLine(points[i], points[(i + 1) % points.size()]);
        }
        canvas.restore();
        if (dashedOverlay) {
            for (std::size_t i = 0; i < points.size(); ++i) {
                kestrum::common::drawDashedLineCommon(canvas, points[i],
                                                      points[(i + 1) % points.size()], overlay,
                                                      4 * stroke.strokeWidth, stroke.strokeWidth);
            }
        }
    }
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
    path.closeSubpath();
    canvas.save();
    fillPaint(color, fillOpacity).applyTo(canvas);
    canvas.drawPath(path);
    canvas.restore();
}

bool between(double x, double a, double b)
{
    return !((x < a && x < b) || (x > a && x > b));
}

} // namespace

std::vector<AnnotationDrawer::CuboidFace>
AnnotationDrawer::cuboidFaces(const annotations::CuboidData &c)
{
    const auto p1 = [](const Edge &e) { return QPointF(e.x, e.yy.first); };
    const auto p2 = [](const Edge &e) { return QPointF(e.x, e.yy.second); };
    return {
        {{p1(c.near), p2(c.near), p2(c.end), p1(c.end)}, true},
        {{p1(c.far), p1(c.side), p2(c.side), p2(c.far)}, false},
        {{p1(c.end), p1(c.far), p2(c.far), p2(c.end)}, between(c.end.x, c.near.x, c.far.x)},
        {{p1(c.near), p1(c.side), p2(c.side), p2(c.near)}, between(c.near.x, c.side.x, c.end.x)},
        {{p2(c.near), p2(c.end), p2(c.far), p2(c.side)},
         !(c.near.yy.second > c.side.yy.second && c.end.yy.second > c.far.yy.second)},
        {{p1(c.near), p1(c.end), p1(c.far), p1(c.side)},
         !(c.near.yy.first < c.side.yy.first && c.end.yy.first < c.far.yy.first)},
    };
}

void AnnotationDrawer::draw(QPainter &canvas, const DrawableAnnotation &annotation,
                            std::optional<QColor> color, const std::function<QColor()> &colorOf,
                            bool highlightMachineMade,
                            const kestrum::common::PolygonPaintConfig &config, double scale,
                            double fillOpacity, double strokeOpacity, double strokeWidth)
{
    const QColor chosen = color ? *color : (colorOf ? colorOf() : QColor(Qt::white));
    // An absent edited flag counts as edited.
    const bool highlight = highlightMachineMade &&
                           annotation.reporterName == QStringLiteral("Kestrum Bot") &&
                           annotation.edited == false;
    const AnnotationDataWithColor prepared{annotation.data, chosen, highlight, 0};
    drawUsingAnnotationDataWithColor(canvas, prepared, config, scale, strokeWidth, fillOpacity,
                                     strokeOpacity);
}

void AnnotationDrawer::drawUsingAnnotationDataWithColor(
    QPainter &canvas, const AnnotationDataWithColor &data,
    const kestrum::common::PolygonPaintConfig &config, double scale, double strokeWidth,
    std::optional<double> fillOpacityGiven, std::optional<double> strokeOpacityGiven)
{
    if (!data.data || !(scale > 0)) {
        return;
    }
    const double fillOpacity = fillOpacityGiven.value_or(data.defaultFillOpacity);
    const double strokeOpacity = strokeOpacityGiven.value_or(1.0);
    const auto *raw = data.data.get();
    if (const auto *cuboid = dynamic_cast<const annotations::CuboidData *>(raw)) {
        for (const CuboidFace &face : cuboidFaces(*cuboid)) {
            drawPolygon(canvas, face.points, data.color, scale, 0, strokeOpacity, strokeWidth,
                        face.outlined, false);
        }
    } else if (const auto *polyline = dynamic_cast<const kestrum::common::Polyline2d *>(raw)) {
        kestrum::common::annotation_painter::drawPolygonFromData(
            canvas, fillPaint(data.color, fillOpacity), *polyline, config,
            strokePaint(data.color, strokeOpacity, strokeWidth, scale));
    } else if (const auto *objectMask =
                   dynamic_cast<const kestrum::common::ObjectMaskAnnotationData *>(raw)) {
        const auto &mask = objectMask->mask();
        if (!mask || mask->setPixelCount() == 0) {
            return;
        }
        canvas.save();
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(withOpacity(data.color, fillOpacity));
        canvas.drawPath(mask->toPath().toPainterPath());
        if (strokeOpacity > 0) {
            canvas.setBrush(withOpacity(data.color, strokeOpacity));
            canvas.drawPath(mask->toBoundaryPath().toPainterPath());
        }
        canvas.restore();
    } else if (const auto *rle =
                   dynamic_cast<const kestrum::common::ImageSegmentationAnnotationData *>(raw)) {
        canvas.save();
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(withOpacity(data.color, fillOpacity));
        QPainterPath area;
        for (const auto &r : rle->mask().getPath()) {
            area.addRect(QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)));
        }
        canvas.drawPath(area);
        canvas.restore();
        const auto box = rle->mask().getAnnotationEnclosingRect();
        Paint dashes = strokePaint(data.color, fillOpacity, 2.5, scale);
        kestrum::common::drawDashedRect(
            canvas, dashes, QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom)),
            8 / scale, 4 / scale);
    } else if (const auto *boxData = dynamic_cast<const kestrum::common::BoxData *>(raw)) {
        const double l = boxData->left;
        const double t = boxData->top;
        const double r = l + boxData->width;
        const double b = t + boxData->height;
        drawPolygon(canvas, {{l, t}, {r, t}, {r, b}, {l, b}}, data.color, scale, fillOpacity,
                    strokeOpacity, strokeWidth, true, data.highlightMachineMade);
    }
}

} // namespace halvane
