#pragma once

#include "annotation_editor/editor/widgets/board_components/handle_board_components.h"

namespace annotation_editor {

// A corner of the box tool's box: a filled square of min(12 px, 44) outlined in white; drags
// only, with a resize cursor by corner (the move cursor in move mode).
class BoxCornerHandleBoardComponent final : public SquareHandleBoardComponent
{
public:
    explicit BoxCornerHandleBoardComponent(const HandlePtr &handle);
    void paintOnCanvas(QPainter &painter, const QSizeF &size,
                       const board::BoardTransformation &transformation) const override;
};

// A side of the box tool's box: a band 10 px to either side of the edge that leaves 12 px at
// each end to the corners, marked by a short bar in the middle; drags only.
class BoxEdgeHandleBoardComponent final : public PainterBasedHandleBoardComponent
{
public:
    explicit BoxEdgeHandleBoardComponent(const HandlePtr &handle);
    [[nodiscard]] QRectF
    computeObjectRect(const board::BoardTransformation &transformation) const override;
    [[nodiscard]] std::optional<bool>
    checkHitTest(const QPointF &boardPosition,
                 const board::BoardTransformation &transformation) const override;
    void paintOnCanvas(QPainter &painter, const QSizeF &size,
                       const board::BoardTransformation &transformation) const override;
};

// The border of a box: an 8 px band along it that moves the whole box; paints nothing.
class MoveBoxHandleBoardComponent final : public PainterBasedHandleBoardComponent
{
public:
    explicit MoveBoxHandleBoardComponent(const HandlePtr &handle);
    [[nodiscard]] QRectF
    computeObjectRect(const board::BoardTransformation &transformation) const override;
    [[nodiscard]] std::optional<bool>
    checkHitTest(const QPointF &boardPosition,
                 const board::BoardTransformation &transformation) const override;
    void paintOnCanvas(QPainter &painter, const QSizeF &size,
                       const board::BoardTransformation &transformation) const override;
};

} // namespace annotation_editor
