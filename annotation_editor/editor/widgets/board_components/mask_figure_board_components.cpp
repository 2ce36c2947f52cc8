#include "annotation_editor/editor/widgets/board_components/mask_figure_board_components.h"

#include "annotation_editor/tools/v2_image_segmentation/image_segmentation_figures.h"
#include "annotation_editor/utils/pixel_path_builder.h"

#include <board/models/board_transformation.h>
#include <kestrum_common/mask/segmentation_mask_2d.h>

#include <QImage>
#include <QPainter>

#include <cmath>

namespace annotation_editor {
namespace {

QColor maskComponentWithAlpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

QRectF maskComponentRect(const std::optional<kestrum::common::DoubleRect> &rect)
{
    if (!rect)
        return {};
    return board::rectFromEdges(rect->left, rect->top, rect->right, rect->bottom);
}

} // namespace

V2ImageSegmentationFigureBoardComponent::V2ImageSegmentationFigureBoardComponent(
    const FigurePtr &figure, NonSelectedStateCorrections corrections, bool activateOnTap)
    : PainterBasedFigureBoardComponent(figure, std::move(corrections), activateOnTap)
{}

int V2ImageSegmentationFigureBoardComponent::pendingStrokeRadius(std::optional<int> brushSize)
{
    return (brushSize.value_or(10) - 1) / 2;
}

QRectF V2ImageSegmentationFigureBoardComponent::rectForViewportComputation() const
{
    return maskComponentRect(
        static_cast<const V2ImageSegmentationFigure &>(*paintParams().item).mask().boundingBox());
}

QRectF
V2ImageSegmentationFigureBoardComponent::computeObjectRect(const board::BoardTransformation &) const
{
    return rectForViewportComputation();
}

std::optional<bool>
V2ImageSegmentationFigureBoardComponent::checkHitTest(const QPointF &boardPosition,
                                                      const board::BoardTransformation &) const
{
    auto &mask = static_cast<const V2ImageSegmentationFigure &>(*paintParams().item).mask();
    return mask.isSet(static_cast<std::int64_t>(std::lround(boardPosition.x())),
                      static_cast<std::int64_t>(std::lround(boardPosition.y())));
}

void V2ImageSegmentationFigureBoardComponent::paintOnCanvas(
    QPainter &painter, const QSizeF &, const board::BoardTransformation &) const
{
    const auto &figure = static_cast<const V2ImageSegmentationFigure &>(*paintParams().item);
    const V2ImageSegmentationFigureAttributes &attributes = figure.attributes();
    auto &mask = figure.mask();
    const double factor = paintParams().corrections.extraOpacityModifier();
    const bool hasPixels = mask.isNotEmpty();
    if (attributes.occludeColor) {
        if (hasPixels) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.fillPath(mask.toPath().toPainterPath(), *attributes.occludeColor);
        }
        return;
    }
    const QColor fill =
        maskComponentWithAlpha(attributes.maskColor, attributes.maskOpacity * factor);
    std::optional<QPainterPath> strokePath;
    if (attributes.pendingStrokePoints && !attributes.pendingStrokePoints->empty())
        strokePath = pixel_path_builder::buildStrokePath(
            *attributes.pendingStrokePoints,
            pendingStrokeRadius(attributes.pendingStrokeBrushSize));

    // The layer covers what can show: the mask and the stroke, within the image.
    QRectF area = hasPixels ? maskComponentRect(mask.boundingBox()) : QRectF();
    if (strokePath)
        area = area.united(strokePath->boundingRect());
    const QRect layerRect = area.toAlignedRect().intersected(
        QRect(0, 0, static_cast<int>(mask.width()), static_cast<int>(mask.height())));
    if (layerRect.isEmpty())
        return;
    QImage layer(layerRect.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        layerPainter.translate(-layerRect.topLeft());
        if (hasPixels) {
            layerPainter.fillPath(mask.toPath().toPainterPath(), fill);
            if (attributes.strokeOpacity > 0 && !strokePath)
                layerPainter.fillPath(
                    mask.toBoundaryPath().toPainterPath(),
                    maskComponentWithAlpha(attributes.strokeColor.value_or(attributes.maskColor),
                                           attributes.strokeOpacity * factor));
        }
        if (strokePath) {
            if (attributes.pendingStrokeIsErasing) {
                layerPainter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
                layerPainter.fillPath(*strokePath, Qt::white);
                layerPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            } else {
                layerPainter.fillPath(*strokePath, fill);
            }
        }
        if (attributes.excludeMask && attributes.excludeMask->isNotEmpty()) {
            layerPainter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
            layerPainter.fillPath(attributes.excludeMask->toPath().toPainterPath(), Qt::white);
        }
    }
    painter.drawImage(QRectF(layerRect), layer);
}

AiSegmentationFigureBoardComponent::AiSegmentationFigureBoardComponent(
    const FigurePtr &figure, NonSelectedStateCorrections corrections)
    : PainterBasedFigureBoardComponent(figure, std::move(corrections), false)
{}

BrushPreviewFigureBoardComponent::BrushPreviewFigureBoardComponent(
    const FigurePtr &figure, NonSelectedStateCorrections corrections)
    : PainterBasedFigureBoardComponent(figure, std::move(corrections), false)
{}

QRectF BrushPreviewFigureBoardComponent::computeObjectRect(const board::BoardTransformation &) const
{
    const auto &brush = static_cast<const BrushPreviewFigure &>(*paintParams().item);
    const int radius = (brush.brushSize - 1) / 2;
    const double side = 2.0 * (radius + 1);
    return QRectF(brush.cursorPosition.x() - side / 2, brush.cursorPosition.y() - side / 2, side,
                  side);
}

void BrushPreviewFigureBoardComponent::paintOnCanvas(
    QPainter &painter, const QSizeF &, const board::BoardTransformation &transformation) const
{
    const auto &brush = static_cast<const BrushPreviewFigure &>(*paintParams().item);
    const int radius = (brush.brushSize - 1) / 2;
    const CacheKey key{static_cast<int>(std::lround(brush.cursorPosition.x())),
                       static_cast<int>(std::lround(brush.cursorPosition.y())), brush.brushSize};
    if (!m_cache || !(m_cache->first == key)) {
        ++m_pathBuilds;
        m_cache.emplace(key, pixel_path_builder::buildCirclePath(key.x, key.y, radius));
    }
    const QColor color = QColor::fromRgba(brush.eraser ? 0xFFFF6B6B : 0xFF00FF00);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(m_cache->second, maskComponentWithAlpha(color, 0.5));
    if (radius > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color, 1.0 / transformation.canvasScale()));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(key.x + 0.5, key.y + 0.5), radius + 0.5, radius + 0.5);
    }
}

PolygonPreviewFigureBoardComponent::PolygonPreviewFigureBoardComponent(
    const FigurePtr &figure, NonSelectedStateCorrections corrections)
    : PainterBasedFigureBoardComponent(figure, std::move(corrections), false)
{}

QRectF
PolygonPreviewFigureBoardComponent::computeObjectRect(const board::BoardTransformation &) const
{
    const auto &preview = static_cast<const PolygonPreviewFigure &>(*paintParams().item);
    std::vector<QPointF> points = preview.points;
    if (preview.pointerPosition)
        points.push_back(*preview.pointerPosition);
    if (points.empty())
        return {};
    double left = points[0].x(), right = left, top = points[0].y(), bottom = top;
    for (const QPointF &point : points) {
        left = std::min(left, point.x());
        right = std::max(right, point.x());
        top = std::min(top, point.y());
        bottom = std::max(bottom, point.y());
    }
    return board::rectFromEdges(left - 16, top - 16, right + 16, bottom + 16);
}

void PolygonPreviewFigureBoardComponent::drawDashedLine(QPainter &painter, QPointF start,
                                                        QPointF end, double scale)
{
    const QPointF d = end - start;
    const double length = std::hypot(d.x(), d.y());
    if (!(length > 0))
        return;
    const QPointF unit = d / length;
    double at = 0;
    while (at < length) {
        const double dashEnd = std::clamp(at + 6 / scale, 0.0, length);
        painter.drawLine(start + unit * at, start + unit * dashEnd);
        at = dashEnd + 4 / scale;
    }
}

void PolygonPreviewFigureBoardComponent::paintOnCanvas(
    QPainter &painter, const QSizeF &, const board::BoardTransformation &transformation) const
{
    const auto &preview = static_cast<const PolygonPreviewFigure &>(*paintParams().item);
    if (preview.points.empty())
        return;
    const double scale = transformation.canvasScale();
    const double width = 1.5 / scale;
    painter.setRenderHint(QPainter::Antialiasing);
    if (preview.points.size() >= 2) {
        QPen outline(preview.color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(outline);
        painter.setBrush(Qt::NoBrush);
        QPainterPath path(preview.points.front());
        for (std::size_t i = 1; i < preview.points.size(); ++i)
            path.lineTo(preview.points[i]);
        painter.drawPath(path);
    }
    if (preview.pointerPosition) {
        QColor dashColor = preview.color;
        dashColor.setAlphaF(0.6f);
        painter.setPen(QPen(dashColor, width));
        drawDashedLine(painter, preview.points.back(), *preview.pointerPosition, scale);
    }
    for (std::size_t i = 0; i < preview.points.size(); ++i) {
        const bool closing =
            i == 0 && preview.isHoveringClosingVertex && preview.points.size() >= 3;
        const double radius = (closing ? 1.8 : 1.0) * 4 / scale;
        painter.setPen(QPen(Qt::white, width));
        painter.setBrush(preview.color);
        painter.drawEllipse(preview.points[i], radius, radius);
        if (closing) {
            painter.setPen(QPen(preview.color, 1.5 * width));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(preview.points[i], 2 * radius, 2 * radius);
        }
    }
}

} // namespace annotation_editor
