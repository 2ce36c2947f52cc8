#include "annotation_editor/editor/widgets/board_components/figure_board_components.h"

#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/editor/widgets/board_components/mask_figure_board_components.h"
#include "annotation_editor/tools/box/box_figures.h"
#include "annotation_editor/tools/v2_image_segmentation/image_segmentation_figures.h"
#include "annotation_editor/tools/polygon/polygon_figure.h"
#include "annotation_editor/utils/hit_test_utils.h"

#include <board/models/board_transformation.h>
#include <kestrum_common/painting/annotation_painter.h>
#include <kestrum_common/utils/tree_provider.h>

#include <QWidget>

#include <stdexcept>

namespace annotation_editor {
namespace {

kestrum::common::Paint figureComponentPaint(const QColor &color, double strokeWidth,
                                            kestrum::common::PaintingStyle style)
{
    kestrum::common::Paint paint;
    paint.color = color;
    paint.strokeWidth = strokeWidth;
    paint.style = style;
    return paint;
}

} // namespace

PainterBasedFigureBoardComponent::PainterBasedFigureBoardComponent(
    const FigurePtr &figure, NonSelectedStateCorrections corrections, bool activateOnTap)
    : PainterBasedBoardComponent({figure.shared(), std::move(corrections)},
                                 board::kBoardDefaultLayer),
      m_activateOnTap(activateOnTap)
{}

void PainterBasedFigureBoardComponent::tap(QWidget *board) const
{
    if (!m_activateOnTap)
        return;
    auto *editor = kestrum::common::findProvided<EditorCubit>(board);
    if (editor && !editor->isClosed())
        editor->onFigureActivated(figure());
}

PolygonFigureBoardComponent::PolygonFigureBoardComponent(
    const FigurePtr &figure, NonSelectedStateCorrections corrections, bool activateOnTap,
    CoordinatesProcessorPtr coordinatesProcessor)
    : PainterBasedFigureBoardComponent(figure, std::move(corrections), activateOnTap),
      m_coordinatesProcessor(std::move(coordinatesProcessor))
{}

bool PolygonFigureBoardComponent::equals(const board::BoardComponent &other) const
{
    return PainterBasedFigureBoardComponent::equals(other) &&
           static_cast<const PolygonFigureBoardComponent &>(other).m_coordinatesProcessor ==
               m_coordinatesProcessor;
}

QRectF PolygonFigureBoardComponent::computeObjectRect(const board::BoardTransformation &) const
{
    return rectForViewportComputation();
}

QRectF PolygonFigureBoardComponent::rectForViewportComputation() const
{
    const kestrum::common::DoubleRect rect =
        static_cast<const PolygonFigure &>(*paintParams().item).polygon().rect();
    return board::rectFromEdges(rect.left, rect.top, rect.right, rect.bottom);
}

std::optional<bool>
PolygonFigureBoardComponent::checkHitTest(const QPointF &boardPosition,
                                          const board::BoardTransformation &transformation) const
{
    return hit_test_utils::hitTestPolygon(
        boardPosition, static_cast<const PolygonFigure &>(*paintParams().item).polygon(),
        &transformation);
}

QPointF PolygonFigureBoardComponent::worldCoordinatesOfAimAlignment(
    const CoordinatesProcessor *coordinatesProcessor,
    const board::BoardTransformation &transformation,
    const kestrum::common::PendingVertexConfig &config)
{
    const QSizeF host = transformation.widgetAndWindowSize.widgetRect.size();
    const QPointF screen((config.aimAlignment.x + 1) / 2 * host.width(),
                         (config.aimAlignment.y + 1) / 2 * host.height());
    const QPointF board =
        board::toOffset(transformation.toBoardVector(board::coordinatesToVector4(screen)));
    return coordinatesProcessor ? coordinatesProcessor->process(board) : board;
}

void PolygonFigureBoardComponent::paintPolygonFigure(
    const PolygonFigure &figure, QPainter &painter,
    const board::BoardTransformation &transformation,
    const CoordinatesProcessor *coordinatesProcessor,
    const NonSelectedStateCorrections &corrections)
{
    namespace painting = kestrum::common;
    const PolygonFigureAttributes &attributes = figure.attributes();
    painting::Paint stroke =
        figureComponentPaint(corrections.applyToColor(attributes.stroke.color),
                             resolveScreenSize(attributes.stroke.strokeWidth, transformation),
                             painting::PaintingStyle::stroke);
    std::optional<painting::Paint> fill;
    if (attributes.fill)
        fill = figureComponentPaint(corrections.applyToColor(attributes.fill->color), 0,
                                    painting::PaintingStyle::fill);
    std::optional<painting::PendingVertexPaintConfig> pending;
    if (figure.pendingVertexConfig()) {
        pending = painting::PendingVertexPaintConfig{
            *figure.pendingVertexConfig(),
            [coordinatesProcessor, transformation](const painting::PendingVertexConfig &config) {
                const QPointF point =
                    worldCoordinatesOfAimAlignment(coordinatesProcessor, transformation, config);
                return painting::Point2d{point.x(), point.y()};
            }};
    }
    const auto config = painting::PolygonPaintConfig::withUser(
        true, std::nullopt, std::nullopt, std::nullopt, attributes.forceHideEdgeDirection,
        std::move(pending));
    painting::annotation_painter::drawPolygonFromData(painter, fill, figure.polygon(), config,
                                                      stroke);
}

void PolygonFigureBoardComponent::paintOnCanvas(
    QPainter &painter, const QSizeF &, const board::BoardTransformation &transformation) const
{
    paintPolygonFigure(static_cast<const PolygonFigure &>(*paintParams().item), painter,
                       transformation, m_coordinatesProcessor.get(), paintParams().corrections);
}

PolygonBasedBoxFigureBoardComponent::PolygonBasedBoxFigureBoardComponent(
    const FigurePtr &figure, NonSelectedStateCorrections corrections, bool activateOnTap,
    CoordinatesProcessorPtr coordinatesProcessor)
    : PainterBasedFigureBoardComponent(figure, std::move(corrections), activateOnTap),
      m_coordinatesProcessor(std::move(coordinatesProcessor))
{}

QRectF PolygonBasedBoxFigureBoardComponent::rectForViewportComputation() const
{
    const auto &box = static_cast<const PolygonBasedBoxFigure &>(*paintParams().item).box();
    if (!box)
        return {};
    return board::rectFromEdges(box->left, box->top, box->right, box->bottom);
}

QRectF
PolygonBasedBoxFigureBoardComponent::computeObjectRect(const board::BoardTransformation &) const
{
    return rectForViewportComputation();
}

std::optional<bool> PolygonBasedBoxFigureBoardComponent::checkHitTest(
    const QPointF &boardPosition, const board::BoardTransformation &transformation) const
{
    const auto &figure = static_cast<const PolygonBasedBoxFigure &>(*paintParams().item);
    if (typeid(figure) == typeid(BoxFigure))
        return hit_test_utils::hitTestRect(
            boardPosition, figure.box().value_or(kestrum::common::DoubleRect{}), &transformation);
    return hit_test_utils::hitTestPolygon(boardPosition, figure.polygonFigure().polygon(),
                                          &transformation);
}

void PolygonBasedBoxFigureBoardComponent::paintOnCanvas(
    QPainter &painter, const QSizeF &, const board::BoardTransformation &transformation) const
{
    const auto &figure = static_cast<const PolygonBasedBoxFigure &>(*paintParams().item);
    const NonSelectedStateCorrections &corrections = paintParams().corrections;
    const PolygonFigureBasedBoxFigureAttributes &attributes = figure.attributes();
    const PolygonFigure &inner = figure.polygonFigure();
    if (attributes.polygonStroke.strokeWidth.pixels > 0) {
        PolygonFigureAttributes innerAttributes;
        innerAttributes.stroke = attributes.polygonStroke;
        const PolygonFigure strokedInner(inner.uid(), inner.polygon(), innerAttributes,
                                         inner.pendingVertexConfig());
        PolygonFigureBoardComponent::paintPolygonFigure(strokedInner, painter, transformation,
                                                        m_coordinatesProcessor.get(), corrections);
    }
    QRectF rect;
    if (figure.box()) {
        rect = rectForViewportComputation();
    } else {
        const kestrum::common::DoubleRect bounds = inner.polygon().rect();
        rect = board::rectFromEdges(bounds.left, bounds.top, bounds.right, bounds.bottom);
    }
    if (inner.pendingVertexConfig()) {
        const QPointF aim = PolygonFigureBoardComponent::worldCoordinatesOfAimAlignment(
            m_coordinatesProcessor.get(), transformation, *inner.pendingVertexConfig());
        rect =
            board::rectFromEdges(std::min(rect.left(), aim.x()), std::min(rect.top(), aim.y()),
                                 std::max(rect.right(), aim.x()), std::max(rect.bottom(), aim.y()));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    if (attributes.boxFill)
        painter.fillRect(rect, corrections.applyToColor(attributes.boxFill->color));
    QPen stroke(corrections.applyToColor(attributes.boxStroke.color),
                resolveScreenSize(attributes.boxStroke.strokeWidth, transformation));
    stroke.setJoinStyle(Qt::MiterJoin);
    painter.setPen(stroke);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
}

std::shared_ptr<const PainterBasedFigureBoardComponent> FigureBoardComponentsFactory::get(
    const FigurePtr &figure, const CoordinatesProcessorPtr &coordinatesProcessor,
    const NonSelectedStateCorrections &corrections, bool activateOnTap)
{
    if (figure && typeid(*figure) == typeid(PolygonFigure))
        return std::make_shared<PolygonFigureBoardComponent>(figure, corrections, activateOnTap,
                                                             coordinatesProcessor);
    if (figure && dynamic_cast<const PolygonBasedBoxFigure *>(figure.get()))
        return std::make_shared<PolygonBasedBoxFigureBoardComponent>(
            figure, corrections, activateOnTap, coordinatesProcessor);
    if (figure && typeid(*figure) == typeid(V2ImageSegmentationFigure))
        return std::make_shared<V2ImageSegmentationFigureBoardComponent>(figure, corrections,
                                                                         activateOnTap);
    if (figure && typeid(*figure) == typeid(PolygonPreviewFigure))
        return std::make_shared<PolygonPreviewFigureBoardComponent>(figure, corrections);
    if (figure && typeid(*figure) == typeid(BrushPreviewFigure))
        return std::make_shared<BrushPreviewFigureBoardComponent>(figure, corrections);
    if (figure && typeid(*figure) == typeid(AiSegmentationFigure))
        return std::make_shared<AiSegmentationFigureBoardComponent>(figure, corrections);
    throw std::logic_error("Figure not supported: " + figureText(figure).toStdString());
}

} // namespace annotation_editor
