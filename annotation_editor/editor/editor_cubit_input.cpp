// Input routing of the editor: screen input, handles, tool actions and editor actions.
#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/editor/editor_action_cubit.h"

#include "annotation_editor/editor/editor_report_sink.h"
#include "annotation_editor/editor/editor_text.h"
#include "annotation_editor/tools/bloc/tool_cubit.h"

#include <algorithm>
#include <stdexcept>

namespace annotation_editor {
namespace {

QString editorInputToolStateType(const ToolCubit &tool)
{
    return tool.state() ? tool.state()->typeName() : QStringLiteral("null");
}

QString handleActionText(const HandleActionPtr &action)
{
    return action ? action->toText() : QStringLiteral("null");
}

} // namespace

template <typename Call> bool EditorCubit::guardedToolCall(Call &&call) const
{
    try {
        call();
        return true;
    } catch (...) {
        reports().reportException(std::current_exception());
        return false;
    }
}

ToolCubit *EditorCubit::getToolForUserActionHandling() const
{
    if (state().activeNonFigureToolState)
        return getActiveNonFigureToolForCurrentStateSafe();
    if (state().activeFigureToolState)
        return &toolForFigureState(state().activeFigureToolState);
    return nullptr;
}

void EditorCubit::onPointerDown(PointerType pointerType, QPointF globalPosition,
                                QPointF localPosition)
{
    if (ToolCubit *tool = getToolForUserActionHandling())
        guardedToolCall([&] { tool->onPointerDown(pointerType, globalPosition, localPosition); });
}

void EditorCubit::onPointerUp(PointerType pointerType, QPointF globalPosition)
{
    if (ToolCubit *tool = getToolForUserActionHandling())
        guardedToolCall([&] { tool->onPointerUp(pointerType, globalPosition); });
}

void EditorCubit::onTap(QPointF globalPosition, QPointF localPosition)
{
    ToolCubit *tool = getToolForUserActionHandling();
    if (tool && state().toolListensScreenTap())
        guardedToolCall([&] { tool->onTap(globalPosition, localPosition); });
}

void EditorCubit::onDoubleTap(QPointF position)
{
    reports().trace(QStringLiteral("EditorCubit: onDoubleTap called at ") + offsetText(position));
    reports().trace(QStringLiteral("EditorCubit: toolListensScreenDoubleTap() = ") +
                    boolText(state().toolListensScreenDoubleTap()));
    ToolCubit *tool = getToolForUserActionHandling();
    if (tool && state().toolListensScreenDoubleTap())
        guardedToolCall([&] { tool->onDoubleTap(position); });
}

void EditorCubit::onPanStart(QPointF focalPoint, QPointF localFocalPoint)
{
    ToolCubit *tool = getToolForUserActionHandling();
    if (tool && state().toolListensScreenPan())
        guardedToolCall([&] { tool->onPanStart(focalPoint, localFocalPoint); });
}

void EditorCubit::onPanUpdate(QPointF focalPoint, QPointF localFocalPoint)
{
    ToolCubit *tool = getToolForUserActionHandling();
    if (tool && state().toolListensScreenPan())
        guardedToolCall([&] { tool->onPanUpdate(focalPoint, localFocalPoint); });
}

void EditorCubit::onPanEnd()
{
    ToolCubit *tool = getToolForUserActionHandling();
    if (tool && state().toolListensScreenPan())
        guardedToolCall([&] { tool->onPanEnd(); });
}

void EditorCubit::onHoverPointerMove(QPointF globalPosition, QPointF localPosition)
{
    ToolCubit *tool = getToolForUserActionHandling();
    if (tool && state().toolListensScreenMousePointerMoveWithNoButtonsPressed())
        guardedToolCall([&] { tool->onHoverPointerMove(globalPosition, localPosition); });
}

bool EditorCubit::onHardwareKeyEvent(const EditorKeyEvent &event, const PressedKeys &pressedKeys)
{
    ToolCubit *tool = getToolForUserActionHandling();
    if (!tool)
        return false;
    bool handled = false;
    guardedToolCall([&] { handled = tool->onKeyEvent(event, pressedKeys); });
    return handled;
}

void EditorCubit::onHandleMoveStart(const HandleDragStart &dragStart, int buttons)
{
    m_dragDetails = MoveGestureDetails{dragStart.localPosition, QPointF(0, 0)};
    m_dragPointerType = pointerTypeFromButtons(buttons);
}

void EditorCubit::onHandleMoved(const HandlePtr &handle, QPointF delta)
{
    if (!m_dragDetails) {
        reports().reportMessage(QStringLiteral("Handle moved without move start. Handle: ") +
                                handleText(handle));
        return;
    }
    m_dragDetails = m_dragDetails->addDelta(delta);
    ToolCubit *tool = getToolForUserActionHandling();
    if (!tool) {
        reports().reportMessage(QStringLiteral("Handle moved with no active tool. Handle: ") +
                                handleText(handle));
        return;
    }
    bool handled = false;
    const QPointF accumulated = m_dragDetails->delta;
    if (guardedToolCall(
            [&] { handled = tool->onHandleMoved(handle, m_dragPointerType, accumulated); }) &&
        !handled)
        reports().reportMessage(QStringLiteral("Handle movement not handled. Tool state type: ") +
                                editorInputToolStateType(*tool) + QStringLiteral(". Handle: ") +
                                handleText(handle) + QLatin1Char('.'));
}

void EditorCubit::onHandleMoveFinished(const HandlePtr &handle)
{
    m_dragDetails.reset();
    ToolCubit *tool = getToolForUserActionHandling();
    if (!tool) {
        reports().reportMessage(
            QStringLiteral("Handle move finished with no active tool. Handle: ") +
            handleText(handle));
        return;
    }
    bool handled = false;
    if (guardedToolCall([&] { handled = tool->onHandleMoveFinished(handle); }) && !handled)
        reports().reportMessage(
            QStringLiteral("Handle movement finish not handled. Tool state type: ") +
            editorInputToolStateType(*tool) + QStringLiteral(". Handle: ") + handleText(handle) +
            QLatin1Char('.'));
}

void EditorCubit::onHandleTap(const HandlePtr &handle)
{
    ToolCubit *tool = getToolForUserActionHandling();
    if (!tool) {
        reports().reportMessage(QStringLiteral("Handle tap with no active tool. Handle: ") +
                                handleText(handle));
        return;
    }
    bool handled = false;
    if (guardedToolCall([&] { handled = tool->onHandleTap(handle); }) && !handled)
        reports().reportMessage(QStringLiteral("Handle tap not processed. Tool state type: ") +
                                editorInputToolStateType(*tool) + QStringLiteral(". Handle: ") +
                                handleText(handle) + QLatin1Char('.'));
}

void EditorCubit::onHandleSelectionChanged(const HandlePtr &handle, bool isSelected)
{
    ToolCubit *tool = getToolForUserActionHandling();
    if (!tool) {
        reports().reportMessage(
            QStringLiteral("Handle selection change with no active tool. Handle: ") +
            handleText(handle) + QStringLiteral(", isSelected: ") + boolText(isSelected));
        return;
    }
    guardedToolCall([&] { (void)tool->onHandleSelectionChanged(handle, isSelected); });
}

void EditorCubit::onHandlesDeselectionRequested()
{
    ToolCubit *tool = getToolForUserActionHandling();
    if (tool && tool->state() && tool->state()->hasSelectedHandle())
        guardedToolCall([&] { (void)tool->onHandlesDeselected(); });
}

void EditorCubit::onHandleActionSelected(const HandlePtr &handle, const HandleActionPtr &action)
{
    ToolCubit *tool = getToolForUserActionHandling();
    if (!tool) {
        reports().reportMessage(
            QStringLiteral("Handle action selected with no active tool. Handle: ") +
            handleText(handle) + QStringLiteral(", Action: ") + handleActionText(action));
        return;
    }
    bool handled = false;
    if (guardedToolCall([&] { handled = tool->onHandleActionSelected(handle, action); }) &&
        !handled)
        reports().reportMessage(QStringLiteral("Action not handled. Tool state type: ") +
                                editorInputToolStateType(*tool) + QStringLiteral(". Handle: ") +
                                handleText(handle) + QStringLiteral(". Action: ") +
                                handleActionText(action));
}

void EditorCubit::onHandle3dMoveStarts(const HandlePtr &handle, QPointF position)
{
    if (ToolCubit *tool = getToolForUserActionHandling())
        guardedToolCall([&] { tool->onHandle3dMoveStarts(handle, position); });
}

void EditorCubit::onHandle3dMoved(const HandlePtr &handle, QPointF position)
{
    if (ToolCubit *tool = getToolForUserActionHandling())
        guardedToolCall([&] { tool->onHandle3dMoved(handle, position); });
}

void EditorCubit::onHandle3dMoveEnded(const HandlePtr &handle)
{
    if (ToolCubit *tool = getToolForUserActionHandling())
        guardedToolCall([&] { tool->onHandle3dMoveEnded(handle); });
}

void EditorCubit::onHandle3dTap(const HandlePtr &handle)
{
    if (ToolCubit *tool = getToolForUserActionHandling())
        guardedToolCall([&] { tool->onHandle3dTap(handle); });
}

template <typename Handle, typename NotHandledText>
void EditorCubit::dispatchToolAction(const ToolActionPtr &action, const QString &noToolText,
                                     Handle &&handle, NotHandledText &&notHandledText)
{
    ToolCubit *tool = getToolForUserActionHandling();
    if (!tool) {
        reports().reportMessage(noToolText);
        return;
    }
    if (!tool->state()->offersAction(action))
        reports().reportMessage(
            QStringLiteral("Action is not supported by the active tool in its current state: ") +
            toolActionText(action) + QStringLiteral(". Tool state: ") +
            toolStateText(tool->state()));
    bool handled = false;
    if (guardedToolCall([&] { handled = handle(*tool); }) && !handled)
        reports().reportMessage(notHandledText(*tool));
}

void EditorCubit::onToolActionSelected(const ToolActionPtr &action)
{
    dispatchToolAction(
        action,
        QStringLiteral("Tool action selected with no active tool. Action: ") +
            toolActionText(action),
        [&](ToolCubit &tool) { return tool.onToolActionSelected(action); },
        [&](ToolCubit &tool) {
            return QStringLiteral("Action not handled. Tool state type: ") +
                   editorInputToolStateType(tool) + QStringLiteral(". Action: ") +
                   toolActionText(action);
        });
}

void EditorCubit::onToolActionOptionSelected(const ToolActionPtr &action, const QVariant &option)
{
    dispatchToolAction(
        action,
        QStringLiteral("Tool action option selected with no active tool. Action: ") +
            toolActionText(action) + QStringLiteral(". Option: ") + option.toString() +
            QLatin1Char('.'),
        [&](ToolCubit &tool) { return tool.onToolActionOptionSelected(action, option); },
        [&](ToolCubit &tool) {
            return QStringLiteral("Action not handled. Tool state type: ") +
                   editorInputToolStateType(tool) + QStringLiteral(". Action: ") +
                   toolActionText(action);
        });
}

void EditorCubit::onToolActionWithConfigSelected(
    const ToolActionPtr &action, const std::shared_ptr<const ToolActionConfig> &config)
{
    dispatchToolAction(
        action,
        QStringLiteral("Tool action selected with no active tool. Action: ") +
            toolActionText(action),
        [&](ToolCubit &tool) { return tool.onToolActionWithConfigSelected(action, config); },
        [&](ToolCubit &tool) {
            return QStringLiteral("Action with config not handled. Tool state type: ") +
                   editorInputToolStateType(tool) + QStringLiteral(". Action: ") +
                   toolActionText(action) + QStringLiteral(". Config: ") +
                   (config ? config->toText() : QStringLiteral("null"));
        });
}

namespace {

// Runs an editor action's work to its end, reporting what it throws (a trigger comes from a
// chrome button: nothing may cross the event loop).
QCoro::Task<void> runTriggeredEditorAction(QCoro::Task<void> work,
                                           std::shared_ptr<EditorReportSink> reports)
{
    try {
        co_await std::move(work);
    } catch (...) {
        reports->reportException(std::current_exception());
    }
}

} // namespace

void EditorCubit::onEditorActionTriggered(const QString &actionKey)
{
    const auto found = std::find_if(
        m_editorActionCubits.begin(), m_editorActionCubits.end(),
        [&](EditorActionCubitBase *action) { return action->baseState().actionKey == actionKey; });
    if (found == m_editorActionCubits.end())
        throw std::out_of_range(("No editor action with key " + actionKey).toStdString());
    // The chrome shows only available actions; a trigger that arrives anyway (a stale button, a
    // shortcut) would run the work on a state the action does not accept, so a submit would
    // hand over empty work as a success.
    if (!(*found)->baseState().isAvailable) {
        reports().reportMessage(QStringLiteral("Editor action triggered while unavailable: ") +
                                actionKey);
        return;
    }
    auto work = (*found)->onTriggered();
    auto running = runTriggeredEditorAction(std::move(work), m_reports);
    Q_UNUSED(running);
}

} // namespace annotation_editor
