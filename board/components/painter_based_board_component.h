#pragma once

#include "board/components/board_component.h"

#include <utility>

namespace board {

// A component drawn by a paint function in board coordinates inside its own rectangle, which
// may depend on the scale (handles of constant screen size). Pointer input reaches it only
// inside that rectangle, and there only where its hit test (when it has one) says so.
class PainterBasedBoardComponentBase : public BoardComponent
{
public:
    using BoardComponent::BoardComponent;

    // The board-space rectangle the component occupies under the transformation.
    [[nodiscard]] virtual QRectF
    computeObjectRect(const BoardTransformation &transformation) const = 0;
    // Paints in board coordinates; size is the size of the component's rectangle.
    virtual void paintOnCanvas(QPainter &painter, const QSizeF &size,
                               const BoardTransformation &transformation) const = 0;
    // The hit test's answer at a board position, or absent when the component has none
    // (absent counts as a hit anywhere inside the rectangle).
    [[nodiscard]] virtual std::optional<bool>
    checkHitTest(const QPointF &boardPosition, const BoardTransformation &transformation) const
    {
        return std::nullopt;
    }

    void paint(QPainter &painter, const BoardPaintContext &context) const override;
    [[nodiscard]] bool isHitAt(const QPointF &boardPosition,
                               const BoardTransformation &transformation) const override;
};

// The painter-based component of one kind of paint parameters (compared by value).
template <typename Params> class PainterBasedBoardComponent : public PainterBasedBoardComponentBase
{
public:
    explicit PainterBasedBoardComponent(Params paintParams, double layer = kBoardDefaultLayer)
        : PainterBasedBoardComponentBase(layer), m_paintParams(std::move(paintParams))
    {}

    [[nodiscard]] const Params &paintParams() const { return m_paintParams; }

    [[nodiscard]] bool equals(const BoardComponent &other) const override
    {
        return BoardComponent::equals(other) &&
               static_cast<const PainterBasedBoardComponent &>(other).m_paintParams ==
                   m_paintParams;
    }

private:
    Params m_paintParams;
};

} // namespace board
