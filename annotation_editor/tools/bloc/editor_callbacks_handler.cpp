#include "annotation_editor/tools/bloc/editor_callbacks_handler.h"

#include <stdexcept>

namespace annotation_editor {
namespace {

[[noreturn]] void failCallback(const QString &text)
{
    throw std::logic_error(text.toStdString());
}

} // namespace

ToolStateStream failingToolStateStream(QString text)
{
    failCallback(text);
    co_yield ToolStatePtr();
}

OptionalToolStateStream EditorCallbacksHandler::onPointerDown(PointerType, QPointF, QPointF,
                                                              const ToolStatePtr &)
{
    return std::nullopt;
}

OptionalToolStateStream EditorCallbacksHandler::onPointerUp(PointerType, QPointF,
                                                            const ToolStatePtr &)
{
    return std::nullopt;
}

OptionalToolStateStream EditorCallbacksHandler::onTap(QPointF, QPointF, const ToolStatePtr &)
{
    return std::nullopt;
}

void EditorCallbacksHandler::onDoubleTap(const ToolStatePtr &) {}

OptionalToolStateStream EditorCallbacksHandler::onPanStart(QPointF, QPointF, const ToolStatePtr &)
{
    return std::nullopt;
}

OptionalToolStateStream EditorCallbacksHandler::onPanUpdate(QPointF, QPointF, const ToolStatePtr &)
{
    return std::nullopt;
}

OptionalToolStateStream EditorCallbacksHandler::onPanEnd(const ToolStatePtr &)
{
    return std::nullopt;
}

OptionalToolStateStream EditorCallbacksHandler::onHoverPointerMove(QPointF, const ToolStatePtr &)
{
    return std::nullopt;
}

OptionalToolStateStream EditorCallbacksHandler::onKeyEvent(const ToolStatePtr &,
                                                           const EditorKeyEvent &,
                                                           const PressedKeys &)
{
    return std::nullopt;
}

OptionalToolStateStream EditorCallbacksHandler::onToolActionSelected(const ToolStatePtr &,
                                                                     const ToolActionPtr &)
{
    return std::nullopt;
}

OptionalToolStateStream EditorCallbacksHandler::onToolActionOptionSelected(
    const ToolStatePtr &state, const ToolActionPtr &action, const QVariant &option)
{
    failCallback(QStringLiteral("Option selection not handled. State: ") + state->typeName() +
                 QStringLiteral(". Action: ") + toolActionText(action) +
                 QStringLiteral(". Option: ") + option.toString());
}

OptionalToolStateStream EditorCallbacksHandler::onToolActionWithConfigSelected(
    const ToolStatePtr &state, const ToolActionPtr &action,
    const std::shared_ptr<const ToolActionConfig> &)
{
    return failingToolStateStream(QStringLiteral("Tool action with config not handled. State: ") +
                                  state->typeName() + QStringLiteral(". Action: ") +
                                  toolActionText(action));
}

OptionalToolStateStream EditorCallbacksHandler::onHandleTap(const ToolStatePtr &state,
                                                            const HandlePtr &handle)
{
    failCallback(QStringLiteral("Handle tap not processed. State: ") + state->typeName() +
                 QStringLiteral(". Handle: ") + handleText(handle));
}

OptionalToolStateStream EditorCallbacksHandler::onHandleMoved(const ToolStatePtr &state,
                                                              const HandlePtr &handle, PointerType,
                                                              QPointF)
{
    failCallback(QStringLiteral("Handle movement not handled. State: ") + state->typeName() +
                 QStringLiteral(". Handle: ") + handleText(handle));
}

OptionalToolStateStream EditorCallbacksHandler::onHandleMoveFinished(const ToolStatePtr &state,
                                                                     const HandlePtr &handle)
{
    failCallback(QStringLiteral("Handle movement not handled. State: ") + state->typeName() +
                 QStringLiteral(". Handle: ") + handleText(handle));
}

OptionalToolStateStream
EditorCallbacksHandler::onHandleActionSelected(const ToolStatePtr &state, const HandlePtr &handle,
                                               const HandleActionPtr &action)
{
    failCallback(QStringLiteral("Handle action not processed. State: ") + state->typeName() +
                 QStringLiteral(". Action: ") +
                 (action ? action->toText() : QStringLiteral("null")) +
                 QStringLiteral(". Handle: ") + handleText(handle));
}

OptionalToolStateStream EditorCallbacksHandler::onHandle3dTap(const ToolStatePtr &,
                                                              const HandlePtr &)
{
    return std::nullopt;
}

OptionalToolStateStream EditorCallbacksHandler::onHandle3dMoveStarts(const ToolStatePtr &,
                                                                     const HandlePtr &, QPointF)
{
    return std::nullopt;
}

OptionalToolStateStream EditorCallbacksHandler::onHandle3dMoved(const ToolStatePtr &,
                                                                const HandlePtr &, QPointF)
{
    return std::nullopt;
}

OptionalToolStateStream EditorCallbacksHandler::onHandle3dMoveEnded(const ToolStatePtr &,
                                                                    const HandlePtr &)
{
    return std::nullopt;
}

} // namespace annotation_editor
