#include "board/components/painter_based_board_component.h"

#include "board/models/board_transformation.h"

#include <QPainter>

namespace board {

void PainterBasedBoardComponentBase::paint(QPainter &painter,
                                           const BoardPaintContext &context) const
{
    const QRectF rect = computeObjectRect(context.transformation);
    paintOnCanvas(painter, rect.size(), context.transformation);
}

bool PainterBasedBoardComponentBase::isHitAt(const QPointF &boardPosition,
                                             const BoardTransformation &transformation) const
{
    if (!computeObjectRect(transformation).contains(boardPosition))
        return false;
    return checkHitTest(boardPosition, transformation).value_or(true);
}

} // namespace board
