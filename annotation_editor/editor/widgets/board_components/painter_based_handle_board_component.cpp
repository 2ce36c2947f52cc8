#include "annotation_editor/editor/widgets/board_components/painter_based_handle_board_component.h"

#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/tools/common/handles_2d.h"

#include <board/models/board_transformation.h>
#include <kestrum_common/utils/tree_provider.h>

#include <QWidget>

namespace annotation_editor {
namespace {

EditorCubit *handleComponentEditorOf(const QWidget *board)
{
    return kestrum::common::findProvided<EditorCubit>(board);
}

} // namespace

double resolveScreenSize(const ScreenSize &size, const board::BoardTransformation &transformation)
{
    return transformation.screenNumVectorToBoard(size.pixels);
}

double handleSquareSide(double pixels, double cap, const board::BoardTransformation &transformation)
{
    return std::min(transformation.screenNumVectorToBoard(pixels), cap);
}

PainterBasedHandleBoardComponent::PainterBasedHandleBoardComponent(const HandlePtr &handle,
                                                                   Behaviour behaviour)
    : PainterBasedBoardComponent({handle.shared()}, behaviour.layer), m_behaviour(behaviour)
{}

bool PainterBasedHandleBoardComponent::togglesSelectionOnTap() const
{
    const auto defaultHandle = handle().as<DefaultHandle>();
    return defaultHandle && !defaultHandle->actions().empty();
}

bool PainterBasedHandleBoardComponent::handlesTap() const
{
    return m_behaviour.supportTap || togglesSelectionOnTap();
}

void PainterBasedHandleBoardComponent::tap(QWidget *board) const
{
    EditorCubit *editor = handleComponentEditorOf(board);
    if (!editor || editor->isClosed())
        return;
    if (m_behaviour.supportTap)
        editor->onHandleTap(handle());
    else if (togglesSelectionOnTap())
        editor->onHandleSelectionChanged(handle(), !handle()->selected());
}

bool PainterBasedHandleBoardComponent::handlesPan(Qt::MouseButtons buttons) const
{
    return m_behaviour.supportPan && buttons != Qt::NoButton;
}

void PainterBasedHandleBoardComponent::panStart(QWidget *board,
                                                const board::BoardPanStart &start) const
{
    m_lastDragPosition = start.boardPosition;
    if (EditorCubit *editor = handleComponentEditorOf(board); editor && !editor->isClosed())
        editor->onHandleMoveStart(HandleDragStart{start.boardPosition, start.globalPosition},
                                  static_cast<int>(start.buttons.toInt()));
}

void PainterBasedHandleBoardComponent::panUpdate(QWidget *board,
                                                 const board::BoardPanUpdate &update) const
{
    const QPointF delta =
        m_lastDragPosition ? update.boardPosition - *m_lastDragPosition : QPointF(0, 0);
    m_lastDragPosition = update.boardPosition;
    if (EditorCubit *editor = handleComponentEditorOf(board); editor && !editor->isClosed())
        editor->onHandleMoved(handle(), delta);
}

void PainterBasedHandleBoardComponent::panEnd(QWidget *board) const
{
    m_lastDragPosition.reset();
    if (EditorCubit *editor = handleComponentEditorOf(board); editor && !editor->isClosed())
        editor->onHandleMoveFinished(handle());
}

} // namespace annotation_editor
