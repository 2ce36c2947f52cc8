#include "annotation_editor/tools/bloc/tool_cubit_with_callback_handlers.h"

#include "annotation_editor/editor/editor_report_sink.h"

#include <QPointer>

#include <stdexcept>

namespace annotation_editor {

void ToolCubitWithCallbackHandlers::bindTo(EditorCubit &editor)
{
    FigureToolCubit::bindTo(editor);
    m_callbackHandlers = createEditorCallbacksHandlers(editor);
}

EditorCallbacksHandler *ToolCubitWithCallbackHandlers::getCurrentStateCallbackHandler() const
{
    if (!m_callbackHandlers || !state())
        return nullptr;
    const auto found = m_callbackHandlers->find(std::type_index(typeid(*state())));
    return found == m_callbackHandlers->end() ? nullptr : found->second.get();
}

EditorCallbacksHandler &ToolCubitWithCallbackHandlers::currentHandler() const
{
    if (!m_callbackHandlers)
        throw std::logic_error("The tool is used before it was bound to an editor");
    EditorCallbacksHandler *handler = getCurrentStateCallbackHandler();
    if (!handler)
        throw std::out_of_range(
            ("No callback handler for state " + state()->typeName()).toStdString());
    return *handler;
}

void ToolCubitWithCallbackHandlers::emitFromStreamOrLog(OptionalToolStateStream stream)
{
    if (!stream)
        return;
    publishStream(std::move(*stream));
}

QCoro::Task<void> ToolCubitWithCallbackHandlers::publishStream(ToolStateStream stream)
{
    QPointer<ToolCubitWithCallbackHandlers> self(this);
    ToolStatePtr lastSeen = state();
    try {
        auto it = co_await stream.begin();
        while (it != stream.end()) {
            if (!self || isClosed())
                co_return;
            // Something else published while this stream waited: its states are out of date.
            if (!state().isSameObject(lastSeen))
                co_return;
            publish(*it);
            lastSeen = state();
            co_await ++it;
        }
    } catch (...) {
        if (self)
            reports().reportException(std::current_exception());
    }
}

void ToolCubitWithCallbackHandlers::onPointerDown(PointerType pointerType, QPointF globalPosition,
                                                  QPointF localPosition)
{
    ToolCubit::onPointerDown(pointerType, globalPosition, localPosition);
    emitFromStreamOrLog(
        currentHandler().onPointerDown(pointerType, globalPosition, localPosition, state()));
}

void ToolCubitWithCallbackHandlers::onPointerUp(PointerType pointerType, QPointF globalPosition)
{
    ToolCubit::onPointerUp(pointerType, globalPosition);
    emitFromStreamOrLog(currentHandler().onPointerUp(pointerType, globalPosition, state()));
}

void ToolCubitWithCallbackHandlers::onTap(QPointF globalPosition, QPointF localPosition)
{
    ToolCubit::onTap(globalPosition, localPosition);
    emitFromStreamOrLog(currentHandler().onTap(globalPosition, localPosition, state()));
}

void ToolCubitWithCallbackHandlers::onDoubleTap(QPointF localPosition)
{
    ToolCubit::onDoubleTap(localPosition);
    currentHandler().onDoubleTap(state());
}

void ToolCubitWithCallbackHandlers::onPanStart(QPointF focalPoint, QPointF localFocalPoint)
{
    ToolCubit::onPanStart(focalPoint, localFocalPoint);
    emitFromStreamOrLog(currentHandler().onPanStart(focalPoint, localFocalPoint, state()));
}

void ToolCubitWithCallbackHandlers::onPanUpdate(QPointF focalPoint, QPointF localFocalPoint)
{
    ToolCubit::onPanUpdate(focalPoint, localFocalPoint);
    emitFromStreamOrLog(currentHandler().onPanUpdate(focalPoint, localFocalPoint, state()));
}

void ToolCubitWithCallbackHandlers::onPanEnd()
{
    ToolCubit::onPanEnd();
    emitFromStreamOrLog(currentHandler().onPanEnd(state()));
}

void ToolCubitWithCallbackHandlers::onHoverPointerMove(QPointF globalPosition,
                                                       QPointF localPosition)
{
    ToolCubit::onHoverPointerMove(globalPosition, localPosition);
    emitFromStreamOrLog(currentHandler().onHoverPointerMove(globalPosition, state()));
}

bool ToolCubitWithCallbackHandlers::onKeyEvent(const EditorKeyEvent &event,
                                               const PressedKeys &pressedKeys)
{
    if (ToolCubit::onKeyEvent(event, pressedKeys))
        return true;
    auto stream = currentHandler().onKeyEvent(state(), event, pressedKeys);
    const bool consumed = stream.has_value();
    emitFromStreamOrLog(std::move(stream));
    return consumed;
}

bool ToolCubitWithCallbackHandlers::onToolActionSelected(const ToolActionPtr &action)
{
    if (ToolCubit::onToolActionSelected(action))
        return true;
    auto stream = currentHandler().onToolActionSelected(state(), action);
    const bool handled = stream.has_value();
    emitFromStreamOrLog(std::move(stream));
    return handled;
}

bool ToolCubitWithCallbackHandlers::onToolActionOptionSelected(const ToolActionPtr &action,
                                                               const QVariant &option)
{
    if (ToolCubit::onToolActionOptionSelected(action, option))
        return true;
    emitFromStreamOrLog(currentHandler().onToolActionOptionSelected(state(), action, option));
    return true;
}

bool ToolCubitWithCallbackHandlers::onToolActionWithConfigSelected(
    const ToolActionPtr &action, const std::shared_ptr<const ToolActionConfig> &config)
{
    if (ToolCubit::onToolActionWithConfigSelected(action, config))
        return true;
    emitFromStreamOrLog(currentHandler().onToolActionWithConfigSelected(state(), action, config));
    return true;
}

bool ToolCubitWithCallbackHandlers::onHandleTap(const HandlePtr &handle)
{
    if (ToolCubit::onHandleTap(handle))
        return true;
    emitFromStreamOrLog(currentHandler().onHandleTap(state(), handle));
    return true;
}

bool ToolCubitWithCallbackHandlers::onHandleActionSelected(const HandlePtr &handle,
                                                           const HandleActionPtr &action)
{
    if (ToolCubit::onHandleActionSelected(handle, action))
        return true;
    emitFromStreamOrLog(currentHandler().onHandleActionSelected(state(), handle, action));
    return true;
}

bool ToolCubitWithCallbackHandlers::onHandleMoved(const HandlePtr &handle, PointerType pointerType,
                                                  QPointF delta)
{
    if (ToolCubit::onHandleMoved(handle, pointerType, delta))
        return true;
    emitFromStreamOrLog(
        currentHandler().onHandleMoved(state(), stateHandleWithUid(handle), pointerType, delta));
    return true;
}

bool ToolCubitWithCallbackHandlers::onHandleMoveFinished(const HandlePtr &handle)
{
    if (ToolCubit::onHandleMoveFinished(handle))
        return true;
    emitFromStreamOrLog(currentHandler().onHandleMoveFinished(state(), stateHandleWithUid(handle)));
    return true;
}

void ToolCubitWithCallbackHandlers::onHandle3dTap(const HandlePtr &handle)
{
    ToolCubit::onHandle3dTap(handle);
    emitFromStreamOrLog(currentHandler().onHandle3dTap(state(), handle));
}

void ToolCubitWithCallbackHandlers::onHandle3dMoveStarts(const HandlePtr &handle, QPointF position)
{
    ToolCubit::onHandle3dMoveStarts(handle, position);
    emitFromStreamOrLog(
        currentHandler().onHandle3dMoveStarts(state(), stateHandleWithUid(handle), position));
}

void ToolCubitWithCallbackHandlers::onHandle3dMoved(const HandlePtr &handle, QPointF position)
{
    ToolCubit::onHandle3dMoved(handle, position);
    emitFromStreamOrLog(
        currentHandler().onHandle3dMoved(state(), stateHandleWithUid(handle), position));
}

void ToolCubitWithCallbackHandlers::onHandle3dMoveEnded(const HandlePtr &handle)
{
    ToolCubit::onHandle3dMoveEnded(handle);
    emitFromStreamOrLog(currentHandler().onHandle3dMoveEnded(state(), stateHandleWithUid(handle)));
}

} // namespace annotation_editor
