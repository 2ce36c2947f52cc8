#pragma once

#include "board/components/board_component.h"

#include <QPointer>

namespace board {

// A widget shown on the board at `offset` with the given board size, whose rectangle also
// decides the initial viewport that wraps the board's content.
class WrappingBoardComponentAffectsInitialViewport final
    : public BoardComponent,
      public ParticipatesInWrappingViewportComputation,
      public PlacesWidgetOnBoard
{
public:
    WrappingBoardComponentAffectsInitialViewport(QWidget *child, QSizeF size, QPointF offset,
                                                 double layer = kBoardDefaultLayer);

    [[nodiscard]] bool equals(const BoardComponent &other) const override;
    [[nodiscard]] QRectF rectForViewportComputation() const override { return {m_offset, m_size}; }
    [[nodiscard]] QWidget *placedWidget() const override { return m_child; }
    [[nodiscard]] QRectF placedWidgetRect() const override { return {m_offset, m_size}; }

private:
    QPointer<QWidget> m_child;
    QSizeF m_size;
    QPointF m_offset;
};

} // namespace board
