#pragma once

#include "annotation_editor/editor/board_component_paint_params.h"
#include "annotation_editor/editor/widgets/board_components/editor_board_component.h"
#include "annotation_editor/tools/common/handle.h"

#include "board/components/painter_based_board_component.h"

#include <optional>

namespace annotation_editor {

// Base of the components that draw one handle. A tap goes to the editor's `onHandleTap` when
// the component supports taps; otherwise a tap on a DefaultHandle with actions flips its
// selection. Drags, when supported, go to the editor as a handle move in board units. The
// editor is the one provided above the board view.
class PainterBasedHandleBoardComponent
    : public board::PainterBasedBoardComponent<PainterBasedBoardComponentPaintParams<Handle>>,
      public EditorBoardComponent
{
public:
    struct Behaviour
    {
        double layer = 50;
        std::optional<Qt::CursorShape> cursor;
        bool supportPan = false;
        bool supportTap = false;
    };

    PainterBasedHandleBoardComponent(const HandlePtr &handle, Behaviour behaviour);

    [[nodiscard]] HandlePtr handle() const { return HandlePtr(paintParams().item); }

    [[nodiscard]] std::optional<Qt::CursorShape> cursor() const override
    {
        return m_behaviour.cursor;
    }
    [[nodiscard]] bool handlesTap() const override;
    void tap(QWidget *board) const override;
    [[nodiscard]] bool handlesPan(Qt::MouseButtons buttons) const override;
    void panStart(QWidget *board, const board::BoardPanStart &start) const override;
    void panUpdate(QWidget *board, const board::BoardPanUpdate &update) const override;
    void panEnd(QWidget *board) const override;

private:
    [[nodiscard]] bool togglesSelectionOnTap() const;

    Behaviour m_behaviour;
    // The board position of the drag so far: the router keeps this instance for one drag.
    mutable std::optional<QPointF> m_lastDragPosition;
};

} // namespace annotation_editor
