#include "annotation_editor/editor/widgets/board_components/box_handle_board_components.h"

#include "annotation_editor/tools/box/box_handles.h"

#include <board/models/board_transformation.h>

#include <QPainter>

namespace annotation_editor {
namespace {

constexpr double kBoxEdgeBandHalfWidth = 10;
constexpr double kBoxEdgeEndInset = 12;
constexpr double kBoxEdgeIndicatorLength = 20;
constexpr double kBoxEdgeIndicatorWidth = 6;
constexpr double kBoxMoveBandWidth = 8;

QColor boxHandleColor()
{
    return QColor::fromRgba(kEditorHandleColor);
}

QPen boxHandleOutline(double width)
{
    QPen pen(Qt::white, width);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

Qt::CursorShape boxCornerCursor(const BoxCornerHandle &handle)
{
    if (handle.isMoveMode())
        return Qt::SizeAllCursor;
    return handle.corner() == BoxCorner::topLeft || handle.corner() == BoxCorner::bottomRight
               ? Qt::SizeFDiagCursor
               : Qt::SizeBDiagCursor;
}

Qt::CursorShape boxEdgeCursor(const BoxEdgeHandle &handle)
{
    if (handle.isMoveMode())
        return Qt::SizeAllCursor;
    return handle.edge() == BoxEdge::top || handle.edge() == BoxEdge::bottom ? Qt::SizeVerCursor
                                                                             : Qt::SizeHorCursor;
}

bool isHorizontalBoxEdge(BoxEdge edge)
{
    return edge == BoxEdge::top || edge == BoxEdge::bottom;
}

// The line of the edge on the box: y for a horizontal edge, x for a vertical one.
double boxEdgeCoordinate(const BoxEdgeHandle &handle)
{
    const kestrum::common::DoubleRect &rect = handle.rect();
    switch (handle.edge()) {
    case BoxEdge::top:
        return rect.top;
    case BoxEdge::bottom:
        return rect.bottom;
    case BoxEdge::left:
        return rect.left;
    case BoxEdge::right:
        return rect.right;
    }
    return 0;
}

QRectF boxRectF(const kestrum::common::DoubleRect &rect)
{
    return board::rectFromEdges(rect.left, rect.top, rect.right, rect.bottom);
}

} // namespace

BoxCornerHandleBoardComponent::BoxCornerHandleBoardComponent(const HandlePtr &handle)
    : SquareHandleBoardComponent(handle,
                                 {50, boxCornerCursor(*handle.as<BoxCornerHandle>()), true, false},
                                 handle.as<BoxCornerHandle>()->position(), 12, 44)
{}

void BoxCornerHandleBoardComponent::paintOnCanvas(
    QPainter &painter, const QSizeF &, const board::BoardTransformation &transformation) const
{
    const QRectF square = computeObjectRect(transformation);
    painter.fillRect(square, boxHandleColor());
    painter.setPen(boxHandleOutline(transformation.screenNumVectorToBoard(2)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(square);
}

BoxEdgeHandleBoardComponent::BoxEdgeHandleBoardComponent(const HandlePtr &handle)
    : PainterBasedHandleBoardComponent(
          handle, {49, boxEdgeCursor(*handle.as<BoxEdgeHandle>()), true, false})
{}

QRectF BoxEdgeHandleBoardComponent::computeObjectRect(
    const board::BoardTransformation &transformation) const
{
    const auto edgeHandle = handle().as<BoxEdgeHandle>();
    const kestrum::common::DoubleRect &rect = edgeHandle->rect();
    const double across = transformation.screenNumVectorToBoard(kBoxEdgeBandHalfWidth);
    const double inset = transformation.screenNumVectorToBoard(kBoxEdgeEndInset);
    const double at = boxEdgeCoordinate(*edgeHandle);
    if (isHorizontalBoxEdge(edgeHandle->edge()))
        return board::rectFromEdges(rect.left + inset, at - across, rect.right - inset,
                                    at + across);
    return board::rectFromEdges(at - across, rect.top + inset, at + across, rect.bottom - inset);
}

std::optional<bool>
BoxEdgeHandleBoardComponent::checkHitTest(const QPointF &boardPosition,
                                          const board::BoardTransformation &transformation) const
{
    const QRectF band = computeObjectRect(transformation);
    // A box shorter than both insets leaves no band.
    if (band.width() <= 0 || band.height() <= 0)
        return false;
    return band.contains(boardPosition);
}

void BoxEdgeHandleBoardComponent::paintOnCanvas(
    QPainter &painter, const QSizeF &, const board::BoardTransformation &transformation) const
{
    const auto edgeHandle = handle().as<BoxEdgeHandle>();
    const kestrum::common::DoubleRect &rect = edgeHandle->rect();
    const double length = transformation.screenNumVectorToBoard(kBoxEdgeIndicatorLength);
    const double width = transformation.screenNumVectorToBoard(kBoxEdgeIndicatorWidth);
    const double at = boxEdgeCoordinate(*edgeHandle);
    const bool horizontal = isHorizontalBoxEdge(edgeHandle->edge());
    const QPointF middle = horizontal ? QPointF((rect.left + rect.right) / 2, at)
                                      : QPointF(at, (rect.top + rect.bottom) / 2);
    const QSizeF size = horizontal ? QSizeF(length, width) : QSizeF(width, length);
    const QRectF indicator(middle - QPointF(size.width() / 2, size.height() / 2), size);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(indicator, boxHandleColor());
    painter.setPen(boxHandleOutline(transformation.screenNumVectorToBoard(1.5)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(indicator);
}

MoveBoxHandleBoardComponent::MoveBoxHandleBoardComponent(const HandlePtr &handle)
    : PainterBasedHandleBoardComponent(handle, {49, Qt::SizeAllCursor, true, false})
{}

QRectF MoveBoxHandleBoardComponent::computeObjectRect(
    const board::BoardTransformation &transformation) const
{
    const auto rects = handle().as<MoveBoxHandle>()->box().getHitTestRects(
        transformation.screenNumVectorToBoard(kBoxMoveBandWidth));
    return boxRectF(rects.first);
}

std::optional<bool>
MoveBoxHandleBoardComponent::checkHitTest(const QPointF &boardPosition,
                                          const board::BoardTransformation &transformation) const
{
    const auto [outer, inner] = handle().as<MoveBoxHandle>()->box().getHitTestRects(
        transformation.screenNumVectorToBoard(kBoxMoveBandWidth));
    const bool insideOuter = boardPosition.x() >= outer.left && boardPosition.x() <= outer.right &&
                             boardPosition.y() >= outer.top && boardPosition.y() <= outer.bottom;
    const bool insideInner = boardPosition.x() > inner.left && boardPosition.x() < inner.right &&
                             boardPosition.y() > inner.top && boardPosition.y() < inner.bottom;
    return insideOuter && !insideInner;
}

void MoveBoxHandleBoardComponent::paintOnCanvas(QPainter &, const QSizeF &,
                                                const board::BoardTransformation &) const
{}

} // namespace annotation_editor
