#include "annotation_editor/editor/widgets/board_components/figure_board_components.h"

#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/editor/widgets/board_components/mask_figure_board_components.h"
#include "annotation_editor/tools/box/box_figures.h"
#include "annotation_editor/tools/v2_image_segmentation/image_segmentation_figures.h"
#include "annotation_editor/tools/polygon/polygon_figure.h"
#include "annotation_editor/tools/polygon/polygon_figure_with_mutable_list.h"
#include "annotation_editor/utils/hit_test_utils.h"

#include <board/models/board_transformation.h>
#include <kestrum_common/painting/annotation_painter.h>
#include <kestrum_common/utils/tree_provider.h>

#include <QWidget>

#include <algorithm>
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

QPointF figureComponentPoint(const kestrum::common::Point2d &point)
{
    return {point.x, point.y};
}

// The position of a vertex index of a pending configuration; none when unset or no longer in
// the polygon (a configuration may outlive a vertex the undo stack removed).
std::optional<kestrum::common::Point2d>
pendingConnectionPosition(const kestrum::common::Polyline2d &polygon, std::optional<int> index)
{
    if (!index || *index < 0 || *index >= static_cast<int>(polygon.vertices().size()))
        return std::nullopt;
    return polygon.vertices()[static_cast<std::size_t>(*index)].position;
}

// The sides of the polygon as one path; the side being split between the two connection
// vertices (in either direction) is left out.
QPainterPath pendingSegmentSidesPath(const kestrum::common::Polyline2d &polygon,
                                     const kestrum::common::PendingVertexConfig &config,
                                     bool splitting)
{
    std::optional<QUuid> firstUid;
    std::optional<QUuid> secondUid;
    const auto &vertices = polygon.vertices();
    const auto uidAt = [&vertices](std::optional<int> index) -> std::optional<QUuid> {
        if (!index || *index < 0 || *index >= static_cast<int>(vertices.size()))
            return std::nullopt;
        return vertices[static_cast<std::size_t>(*index)].uid;
    };
    if (splitting) {
        firstUid = uidAt(config.firstConnectionVertexIndex);
        secondUid = uidAt(config.secondConnectionVertexIndex);
    }
    QPainterPath path;
    for (const kestrum::common::Polyline2dEdge &side : polygon.sidesList()) {
        if (firstUid && secondUid &&
            ((side.from.uid == *firstUid && side.to.uid == *secondUid) ||
             (side.from.uid == *secondUid && side.to.uid == *firstUid)))
            continue;
        path.moveTo(figureComponentPoint(side.from.position));
        if (side.curve)
            path.cubicTo(figureComponentPoint(side.curve->cp1),
                         figureComponentPoint(side.curve->cp2),
                         figureComponentPoint(side.to.position));
        else
            path.lineTo(figureComponentPoint(side.to.position));
    }
    return path;
}

// The closed ring with the pending point inserted once, between the two connection vertices
// (an unset one matching the end of the ring); empty when the polygon is not one ring.
QPainterPath pendingSegmentFillPath(const kestrum::common::Polyline2d &polygon,
                                    const kestrum::common::PendingVertexConfig &config,
                                    const QPointF &pending)
{
    const auto single = polygon.getVerticesIfSingleLineWithNoBranches();
    if (!single || single->empty())
        return {};
    std::vector<kestrum::common::Point2d> ring = *single;
    ring.push_back(single->front());
    const auto first = pendingConnectionPosition(polygon, config.firstConnectionVertexIndex);
    const auto second = pendingConnectionPosition(polygon, config.secondConnectionVertexIndex);
    // Entry j against a connection position; the entry after the last one is "none", which
    // matches an unset connection.
    const auto entryIs = [&ring](std::size_t j,
                                 const std::optional<kestrum::common::Point2d> &position) {
        if (j >= ring.size())
            return !position.has_value();
        return position.has_value() && ring[j] == *position;
    };
    QPainterPath path;
    bool inserted = false;
    for (std::size_t j = 0; j < ring.size(); ++j) {
        const QPointF point = figureComponentPoint(ring[j]);
        if (j == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
        if (!inserted && ((entryIs(j, first) && entryIs(j + 1, second)) ||
                          (entryIs(j, second) && entryIs(j + 1, first)))) {
            path.lineTo(pending);
            inserted = true;
        }
    }
    path.closeSubpath();
    return path;
}

// A single-line polygon while a new vertex is aimed: loose vertices as small circles, the
// sides (without the one being split), the pending segment in the uncorrected stroke, and
// the filled preview of the ring with the pending point over them.
void paintPolygonWithPendingSegment(QPainter &painter, const PolygonFigure &figure,
                                    const kestrum::common::Paint &stroke,
                                    const std::optional<kestrum::common::Paint> &fill,
                                    const kestrum::common::Paint &pendingStroke,
                                    const QPointF &aimPoint)
{
    namespace painting = kestrum::common;
    const painting::Polyline2d &polygon = figure.polygon();
    const painting::PendingVertexConfig &config = *figure.pendingVertexConfig();
    const bool splitting = painting::isSplittingPolylineSide(
        config.firstConnectionVertexIndex, polygon, config.secondConnectionVertexIndex);

    stroke.applyTo(painter);
    for (const painting::Polyline2dVertex &vertex : polygon.metrics().verticesWithNoConnections)
        painter.drawEllipse(figureComponentPoint(vertex.position), 1.0, 1.0);
    painter.drawPath(pendingSegmentSidesPath(polygon, config, splitting));

    const bool followsPreview = config.previewPath && config.previewPath->size() >= 2;
    const QPointF pending =
        followsPreview ? figureComponentPoint(config.previewPath->back()) : aimPoint;
    QPainterPath pendingPath;
    if (const auto first = pendingConnectionPosition(polygon, config.firstConnectionVertexIndex)) {
        if (followsPreview) {
            pendingPath.moveTo(figureComponentPoint(config.previewPath->front()));
            for (const painting::Point2d &point : *config.previewPath)
                pendingPath.lineTo(figureComponentPoint(point));
        } else {
            pendingPath.moveTo(figureComponentPoint(*first));
            pendingPath.lineTo(pending);
        }
    }
    if (const auto second =
            pendingConnectionPosition(polygon, config.secondConnectionVertexIndex)) {
        pendingPath.moveTo(pending);
        pendingPath.lineTo(figureComponentPoint(*second));
    }
    pendingStroke.applyTo(painter);
    painter.drawPath(pendingPath);

    if (fill && polygon.type() == painting::Polyline2dType::singleLineClosed &&
        polygon.vertices().size() >= 2) {
        const QPainterPath ring = pendingSegmentFillPath(polygon, config, pending);
        if (!ring.isEmpty()) {
            fill->applyTo(painter);
            painter.drawPath(ring);
        }
    }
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
    if (figure.pendingVertexConfig() &&
        figure.polygon().type() != painting::Polyline2dType::complex) {
        painting::Paint pendingStroke = stroke;
        pendingStroke.color = attributes.stroke.color;
        const QPointF aim = worldCoordinatesOfAimAlignment(coordinatesProcessor, transformation,
                                                           *figure.pendingVertexConfig());
        paintPolygonWithPendingSegment(painter, figure, stroke, fill, pendingStroke, aim);
        return;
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

PolygonFigureWithMutableListBoardComponent::PolygonFigureWithMutableListBoardComponent(
    const FigurePtr &figure, NonSelectedStateCorrections corrections, bool activateOnTap)
    : PainterBasedFigureBoardComponent(figure, std::move(corrections), activateOnTap)
{}

QRectF PolygonFigureWithMutableListBoardComponent::rectForViewportComputation() const
{
    const kestrum::common::DoubleRect rect =
        static_cast<const PolygonFigureWithMutableList &>(*paintParams().item).data().rect();
    return board::rectFromEdges(rect.left, rect.top, rect.right, rect.bottom);
}

QRectF PolygonFigureWithMutableListBoardComponent::computeObjectRect(
    const board::BoardTransformation &) const
{
    return rectForViewportComputation();
}

std::optional<bool>
PolygonFigureWithMutableListBoardComponent::checkHitTest(const QPointF &boardPosition,
                                                         const board::BoardTransformation &) const
{
    const auto &vertices =
        static_cast<const PolygonFigureWithMutableList &>(*paintParams().item).data().vertices();
    std::vector<QPointF> points;
    points.reserve(vertices.size());
    for (const auto &vertex : vertices)
        points.push_back(figureComponentPoint(vertex));
    return kestrum::common::annotation_painter::getPolygonPath(points, true)
        .contains(boardPosition);
}

void PolygonFigureWithMutableListBoardComponent::paintOnCanvas(
    QPainter &painter, const QSizeF &, const board::BoardTransformation &transformation) const
{
    const auto &figure = static_cast<const PolygonFigureWithMutableList &>(*paintParams().item);
    const PolygonFigureAttributes &attributes = figure.attributes();
    const kestrum::common::Paint stroke =
        figureComponentPaint(paintParams().corrections.applyToColor(attributes.stroke.color),
                             resolveScreenSize(attributes.stroke.strokeWidth, transformation),
                             kestrum::common::PaintingStyle::stroke);
    std::vector<QPointF> points;
    points.reserve(figure.data().vertices().size() + 1);
    for (const auto &vertex : figure.data().vertices())
        points.push_back(figureComponentPoint(vertex));
    if (figure.data().pendingVertex())
        points.push_back(figureComponentPoint(*figure.data().pendingVertex()));
    kestrum::common::annotation_painter::drawSingleLinePolygonFromParams(
        painter, false, std::nullopt, stroke, points);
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
    if (figure && typeid(*figure) == typeid(PolygonFigureWithMutableList))
        return std::make_shared<PolygonFigureWithMutableListBoardComponent>(figure, corrections,
                                                                            activateOnTap);
    if (figure && typeid(*figure) == typeid(AiSegmentationFigure))
        return std::make_shared<AiSegmentationFigureBoardComponent>(figure, corrections);
    throw std::logic_error("Figure not supported: " + figureText(figure).toStdString());
}

} // namespace annotation_editor
