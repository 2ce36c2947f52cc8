#pragma once

#include "annotation_editor/tools/bloc/editor_input.h"
#include "annotation_editor/tools/bloc/tool_cubit_state.h"
#include "annotation_editor/tools/common/handle_actions.h"

#include <QCoroAsyncGenerator>
#include <QPointF>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace annotation_editor {

// The new states a handler answers an input with, published by its tool one by one as they
// arrive; empty when the handler acts through callbacks into its tool instead.
using ToolStateStream = QCoro::AsyncGenerator<ToolStatePtr>;
using OptionalToolStateStream = std::optional<ToolStateStream>;

// A stream that fails with the text when it is first read.
[[nodiscard]] ToolStateStream failingToolStateStream(QString text);

// The input handler of one state class of a tool. The base reacts to nothing; handle, option
// and configured-action input that a handler does not override fails with a text naming
// the state, so a tool that forgets a case is found at once.
class EditorCallbacksHandler
{
public:
    using ProcessCoordinates = std::function<QPointF(const QPointF &)>;

    explicit EditorCallbacksHandler(ProcessCoordinates processCoordinates)
        : m_processCoordinates(std::move(processCoordinates))
    {}
    virtual ~EditorCallbacksHandler() = default;

    virtual OptionalToolStateStream onPointerDown(PointerType pointerType, QPointF globalPosition,
                                                  QPointF localPosition, const ToolStatePtr &state);
    virtual OptionalToolStateStream onPointerUp(PointerType pointerType, QPointF globalPosition,
                                                const ToolStatePtr &state);
    virtual OptionalToolStateStream onTap(QPointF globalPosition, QPointF localPosition,
                                          const ToolStatePtr &state);
    // Acts through callbacks; nothing is published from it.
    virtual void onDoubleTap(const ToolStatePtr &state);
    virtual OptionalToolStateStream onPanStart(QPointF focalPoint, QPointF localFocalPoint,
                                               const ToolStatePtr &state);
    virtual OptionalToolStateStream onPanUpdate(QPointF focalPoint, QPointF localFocalPoint,
                                                const ToolStatePtr &state);
    virtual OptionalToolStateStream onPanEnd(const ToolStatePtr &state);
    virtual OptionalToolStateStream onHoverPointerMove(QPointF globalPosition,
                                                       const ToolStatePtr &state);
    virtual OptionalToolStateStream onKeyEvent(const ToolStatePtr &state,
                                               const EditorKeyEvent &event,
                                               const PressedKeys &pressedKeys);
    virtual OptionalToolStateStream onToolActionSelected(const ToolStatePtr &state,
                                                         const ToolActionPtr &action);
    virtual OptionalToolStateStream onToolActionOptionSelected(const ToolStatePtr &state,
                                                               const ToolActionPtr &action,
                                                               const QVariant &option);
    virtual OptionalToolStateStream
    onToolActionWithConfigSelected(const ToolStatePtr &state, const ToolActionPtr &action,
                                   const std::shared_ptr<const ToolActionConfig> &config);
    virtual OptionalToolStateStream onHandleTap(const ToolStatePtr &state, const HandlePtr &handle);
    virtual OptionalToolStateStream onHandleMoved(const ToolStatePtr &state,
                                                  const HandlePtr &handle, PointerType pointerType,
                                                  QPointF delta);
    virtual OptionalToolStateStream onHandleMoveFinished(const ToolStatePtr &state,
                                                         const HandlePtr &handle);
    virtual OptionalToolStateStream onHandleActionSelected(const ToolStatePtr &state,
                                                           const HandlePtr &handle,
                                                           const HandleActionPtr &action);
    virtual OptionalToolStateStream onHandle3dTap(const ToolStatePtr &state,
                                                  const HandlePtr &handle);
    virtual OptionalToolStateStream onHandle3dMoveStarts(const ToolStatePtr &state,
                                                         const HandlePtr &handle, QPointF position);
    virtual OptionalToolStateStream onHandle3dMoved(const ToolStatePtr &state,
                                                    const HandlePtr &handle, QPointF position);
    virtual OptionalToolStateStream onHandle3dMoveEnded(const ToolStatePtr &state,
                                                        const HandlePtr &handle);

protected:
    [[nodiscard]] QPointF processCoordinates(const QPointF &position) const
    {
        return m_processCoordinates ? m_processCoordinates(position) : position;
    }

private:
    ProcessCoordinates m_processCoordinates;
};

} // namespace annotation_editor
