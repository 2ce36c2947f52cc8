#include "annotation_editor/editor/widgets/board_components/handle_board_components.h"

#include "annotation_editor/tools/common/handles_2d.h"

#include <board/models/board_transformation.h>

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace annotation_editor {
namespace {

QColor handleComponentColor()
{
    return QColor::fromRgba(kEditorHandleColor);
}

QRectF handleSquareAt(const QPointF &centre, double side)
{
    return QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side);
}

QPen handleComponentPen(const QColor &color, double width, Qt::PenCapStyle cap = Qt::SquareCap)
{
    QPen pen(color, width);
    pen.setCapStyle(cap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

double handleComponentShorterVisibleSide(const board::BoardTransformation &transformation)
{
    const QRectF visible = transformation.boardViewport().rect;
    return std::min(visible.width(), visible.height());
}

QPointF handleComponentPoint(const kestrum::common::Point2d &point)
{
    return {point.x, point.y};
}

} // namespace

QPointF worldCoordinatesOfAlignment(const CoordinatesProcessor *processor,
                                    const board::BoardTransformation &transformation,
                                    Qt::Alignment alignment)
{
    const Eigen::Vector4d point = transformation.screenAlignmentCoordsToBoardSpace(alignment);
    const QPointF boardPoint(point.x(), point.y());
    return processor ? processor->process(boardPoint) : boardPoint;
}

SquareHandleBoardComponent::SquareHandleBoardComponent(const HandlePtr &handle, Behaviour behaviour,
                                                       QPointF position, double pixels, double cap)
    : PainterBasedHandleBoardComponent(handle, behaviour), m_position(position), m_pixels(pixels),
      m_cap(cap)
{}

QRectF SquareHandleBoardComponent::computeObjectRect(
    const board::BoardTransformation &transformation) const
{
    return handleSquareAt(m_position, handleSquareSide(m_pixels, m_cap, transformation));
}

DefaultHandleBoardComponent::DefaultHandleBoardComponent(const HandlePtr &handle)
    : SquareHandleBoardComponent(handle, {50, Qt::ArrowCursor, true, false},
                                 handle.as<DefaultHandle>()->position(), 16, 40)
{}

void DefaultHandleBoardComponent::paintOnCanvas(
    QPainter &painter, const QSizeF &, const board::BoardTransformation &transformation) const
{
    const QRectF square = computeObjectRect(transformation);
    painter.setPen(
        handleComponentPen(handleComponentColor(), transformation.screenNumVectorToBoard(2)));
    painter.setBrush(handle()->selected() ? QBrush(handleComponentColor()) : QBrush());
    painter.drawRect(square);
}

Polyline2dVertexSelectionHandleBoardComponent::Polyline2dVertexSelectionHandleBoardComponent(
    const HandlePtr &handle)
    : SquareHandleBoardComponent(
          handle, {50, std::nullopt, false, true},
          handleComponentPoint(handle.as<Polyline2dVertexSelectionHandle>()->vertex().position), 24,
          40)
{}

void Polyline2dVertexSelectionHandleBoardComponent::paintOnCanvas(
    QPainter &painter, const QSizeF &, const board::BoardTransformation &transformation) const
{
    const QRectF square = computeObjectRect(transformation);
    const bool filled = handle().as<Polyline2dVertexSelectionHandle>()->showFilled();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(
        handleComponentPen(handleComponentColor(), transformation.screenNumVectorToBoard(2)));
    painter.setBrush(filled ? QBrush(handleComponentColor()) : QBrush());
    painter.drawEllipse(square);
}

Polyline2dCurveHandleBoardComponent::Polyline2dCurveHandleBoardComponent(const HandlePtr &handle)
    : SquareHandleBoardComponent(handle, {50, std::nullopt, true, false},
                                 handle.as<Polyline2dCurveHandle>()->position(), 14, 24)
{}

QPointF Polyline2dCurveHandleBoardComponent::anchor() const
{
    const auto curveHandle = handle().as<Polyline2dCurveHandle>();
    const auto &edge = curveHandle->edge();
    return handleComponentPoint(curveHandle->side() == Polyline2dCurveHandleSide::cp1
                                    ? edge.from.position
                                    : edge.to.position);
}

QRectF Polyline2dCurveHandleBoardComponent::computeObjectRect(
    const board::BoardTransformation &transformation) const
{
    return SquareHandleBoardComponent::computeObjectRect(transformation)
        .united(handleSquareAt(anchor(), 2));
}

std::optional<bool> Polyline2dCurveHandleBoardComponent::checkHitTest(
    const QPointF &boardPosition, const board::BoardTransformation &transformation) const
{
    return SquareHandleBoardComponent::computeObjectRect(transformation).contains(boardPosition);
}

void Polyline2dCurveHandleBoardComponent::paintOnCanvas(
    QPainter &painter, const QSizeF &, const board::BoardTransformation &transformation) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    QColor lineColor = handleComponentColor();
    lineColor.setAlphaF(0.6f);
    painter.setPen(handleComponentPen(lineColor, transformation.screenNumVectorToBoard(1)));
    painter.drawLine(anchor(), position());
    painter.setPen(handleComponentPen(Qt::white, transformation.screenNumVectorToBoard(2)));
    painter.setBrush(handleComponentColor());
    painter.drawEllipse(SquareHandleBoardComponent::computeObjectRect(transformation));
}

SplitSideHandleBoardComponent::SplitSideHandleBoardComponent(const HandlePtr &handle)
    : SquareHandleBoardComponent(handle, {50, Qt::PointingHandCursor, false, true},
                                 handle.as<SplitSideHandle>()->position(), 16, 40)
{}

void SplitSideHandleBoardComponent::paintOnCanvas(
    QPainter &painter, const QSizeF &, const board::BoardTransformation &transformation) const
{
    const double side = handleSquareSide(16, 40, transformation);
    const QPointF centre = position();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(handleComponentColor());
    painter.drawEllipse(centre, side / 2, side / 2);
    painter.setPen(handleComponentPen(Qt::white, 0.1 * side, Qt::FlatCap));
    const double reach = 0.35 * side;
    painter.drawLine(centre - QPointF(0, reach), centre + QPointF(0, reach));
    painter.drawLine(centre - QPointF(reach, 0), centre + QPointF(reach, 0));
}

SegmentationPointHandleBoardComponent::SegmentationPointHandleBoardComponent(
    const HandlePtr &handle)
    : SquareHandleBoardComponent(handle, {50, Qt::PointingHandCursor, false, true},
                                 QPointF(handle.as<SegmentationPointHandle>()->point().x,
                                         handle.as<SegmentationPointHandle>()->point().y),
                                 20, 50)
{}

void SegmentationPointHandleBoardComponent::paintOnCanvas(
    QPainter &painter, const QSizeF &, const board::BoardTransformation &transformation) const
{
    const QRectF square = computeObjectRect(transformation);
    const bool exclude =
        handle().as<SegmentationPointHandle>()->point().type == SegmentationPointType::exclude;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(handleComponentPen(Qt::white, transformation.screenNumVectorToBoard(2)));
    painter.setBrush(QColor::fromRgba(exclude ? 0xAACC0000 : 0xAA00CC00));
    painter.drawEllipse(square);
    const double reach = square.width() / 3;
    const QPointF centre = square.center();
    painter.setPen(
        handleComponentPen(Qt::white, transformation.screenNumVectorToBoard(2.5), Qt::RoundCap));
    painter.drawLine(centre - QPointF(reach, 0), centre + QPointF(reach, 0));
    if (!exclude)
        painter.drawLine(centre - QPointF(0, reach), centre + QPointF(0, reach));
}

namespace {

Qt::CursorShape segmentationCornerCursor(RectCorner corner)
{
    return corner == RectCorner::topLeft || corner == RectCorner::bottomRight ? Qt::SizeFDiagCursor
                                                                              : Qt::SizeBDiagCursor;
}

} // namespace

SegmentationRectCornerHandleBoardComponent::SegmentationRectCornerHandleBoardComponent(
    const HandlePtr &handle)
    : SquareHandleBoardComponent(
          handle,
          {50, segmentationCornerCursor(handle.as<SegmentationRectCornerHandle>()->corner()), true,
           false},
          handle.as<SegmentationRectCornerHandle>()->position(), 12, 30)
{}

void SegmentationRectCornerHandleBoardComponent::paintOnCanvas(
    QPainter &painter, const QSizeF &, const board::BoardTransformation &transformation) const
{
    const QColor color = QColor::fromRgba(0xFF00BFFF);
    painter.setPen(handleComponentPen(color, transformation.screenNumVectorToBoard(2)));
    painter.setBrush(handle()->selected() ? QBrush(color) : QBrush());
    painter.drawRect(computeObjectRect(transformation));
}

MovableHandleBoardComponent::MovableHandleBoardComponent(
    const HandlePtr &handle, AnnotationEditorTheme theme,
    CoordinatesProcessorPtr coordinatesProcessor)
    : PainterBasedHandleBoardComponent(handle, {50, std::nullopt, true, false}),
      m_theme(std::move(theme)), m_coordinatesProcessor(std::move(coordinatesProcessor))
{}

MovableHandleBoardComponent::Knob
MovableHandleBoardComponent::knob(const board::BoardTransformation &transformation) const
{
    const QPointF position = handle().as<MovableHandle>()->position();
    Knob knob;
    knob.side = handleComponentShorterVisibleSide(transformation) / 10;
    knob.focus = m_coordinatesProcessor ? m_coordinatesProcessor->process(position) : position;
    knob.centre = knob.focus + QPointF(2 * knob.side, 2 * knob.side);
    return knob;
}

QRectF MovableHandleBoardComponent::computeObjectRect(
    const board::BoardTransformation &transformation) const
{
    const Knob k = knob(transformation);
    return QRectF(k.focus, k.centre + QPointF(k.side / 2, k.side / 2)).normalized();
}

std::optional<bool>
MovableHandleBoardComponent::checkHitTest(const QPointF &boardPosition,
                                          const board::BoardTransformation &transformation) const
{
    const Knob k = knob(transformation);
    return handleSquareAt(k.centre, k.side).contains(boardPosition);
}

QPainterPath MovableHandleBoardComponent::arrowPath(const QPointF &centre, double side)
{
    const double b = 0.35 * side;
    const double d = 0.1 * side;
    const QPointF left = centre + QPointF(-b, 0);
    const QPointF top = centre + QPointF(0, -b);
    const QPointF right = centre + QPointF(b, 0);
    const QPointF down = centre + QPointF(0, b);
    QPainterPath path;
    const auto head = [&path](QPointF from, QPointF tip, QPointF to) {
        path.moveTo(from);
        path.lineTo(tip);
        path.lineTo(to);
    };
    head(left + QPointF(d, -d), left, left + QPointF(d, d));
    head(top + QPointF(-d, d), top, top + QPointF(d, d));
    head(right + QPointF(-d, -d), right, right + QPointF(-d, d));
    head(down + QPointF(-d, -d), down, down + QPointF(d, -d));
    return path;
}

void MovableHandleBoardComponent::paintOnCanvas(
    QPainter &painter, const QSizeF &, const board::BoardTransformation &transformation) const
{
    const Knob k = knob(transformation);
    const QColor color = m_theme.movableHandleTheme.handleColor;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(k.centre, k.side / 2, k.side / 2);
    const QPointF direction = k.centre - k.focus;
    const double length = std::hypot(direction.x(), direction.y());
    if (length > 0) {
        const QPointF across = QPointF(-direction.y(), direction.x()) / length * (k.side / 2);
        painter.setPen(QPen(color, 0));
        painter.drawLine(k.focus, k.centre + across);
        painter.drawLine(k.focus, k.centre - across);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(arrowPath(k.centre, k.side));
}

AimingHandleBoardComponent::AimingHandleBoardComponent(const HandlePtr &handle,
                                                       AimingHandlesTheme theme,
                                                       CoordinatesProcessorPtr coordinatesProcessor)
    : PainterBasedHandleBoardComponent(handle, {51, std::nullopt, false, false}),
      m_theme(std::move(theme)), m_coordinatesProcessor(std::move(coordinatesProcessor))
{}

bool AimingHandleBoardComponent::equals(const board::BoardComponent &other) const
{
    return PainterBasedHandleBoardComponent::equals(other) &&
           static_cast<const AimingHandleBoardComponent &>(other).m_coordinatesProcessor ==
               m_coordinatesProcessor;
}

QPointF AimingHandleBoardComponent::centre(const board::BoardTransformation &transformation) const
{
    return worldCoordinatesOfAlignment(m_coordinatesProcessor.get(), transformation,
                                       handle().as<AimingScreenSpaceHandle>()->aimAlignment());
}

QRectF AimingHandleBoardComponent::computeObjectRect(
    const board::BoardTransformation &transformation) const
{
    return handleSquareAt(centre(transformation),
                          handleComponentShorterVisibleSide(transformation) *
                              m_theme.relativeAimSize());
}

void AimingHandleBoardComponent::paintOnCanvas(
    QPainter &painter, const QSizeF &, const board::BoardTransformation &transformation) const
{
    const QRectF aim = computeObjectRect(transformation);
    const QPointF c = aim.center();
    const QRectF inner = handleSquareAt(c, aim.width() / 2);
    const double width = resolveScreenSize(m_theme.strokeWidth(), transformation);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(handleComponentPen(m_theme.aimColor, width, Qt::FlatCap));
    painter.drawLine(QPointF(c.x(), aim.top()), QPointF(c.x(), inner.top()));
    painter.drawLine(QPointF(aim.right(), c.y()), QPointF(inner.right(), c.y()));
    painter.drawLine(QPointF(c.x(), aim.bottom()), QPointF(c.x(), inner.bottom()));
    painter.drawLine(QPointF(aim.left(), c.y()), QPointF(inner.left(), c.y()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_theme.aimColor);
    painter.drawEllipse(c, width / 2, width / 2);
}

} // namespace annotation_editor
