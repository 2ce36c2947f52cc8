#pragma once

#include "annotation_editor/tools/bloc/editor_callbacks_handler.h"
#include "annotation_editor/tools/bloc/tool_cubit.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>

namespace annotation_editor {

// A figure tool that hands every input, after the base checks and delegates, to the handler
// registered for the exact class of its current state, and publishes the states the handler's
// stream delivers.
//
// A stream re-reads the tool's current state after every await: once anything else has
// published since its last state, the stream stops, so an older stream never publishes over
// a newer state. Streams stop when the tool closes; their errors are reported.
class ToolCubitWithCallbackHandlers : public FigureToolCubit
{
public:
    using CallbackHandlers =
        std::unordered_map<std::type_index, std::shared_ptr<EditorCallbacksHandler>>;

    using FigureToolCubit::FigureToolCubit;

    // Binds and builds the handler map (once).
    void bindTo(EditorCubit &editor) override;
    // The handler of the current state's class, or nullptr.
    [[nodiscard]] EditorCallbacksHandler *getCurrentStateCallbackHandler() const;

    void onPointerDown(PointerType pointerType, QPointF globalPosition,
                       QPointF localPosition) override;
    void onPointerUp(PointerType pointerType, QPointF globalPosition) override;
    void onTap(QPointF globalPosition, QPointF localPosition) override;
    void onDoubleTap(QPointF localPosition) override;
    void onPanStart(QPointF focalPoint, QPointF localFocalPoint) override;
    void onPanUpdate(QPointF focalPoint, QPointF localFocalPoint) override;
    void onPanEnd() override;
    void onHoverPointerMove(QPointF globalPosition, QPointF localPosition) override;
    bool onKeyEvent(const EditorKeyEvent &event, const PressedKeys &pressedKeys) override;
    bool onHandleTap(const HandlePtr &handle) override;
    bool onHandleMoved(const HandlePtr &handle, PointerType pointerType, QPointF delta) override;
    bool onHandleMoveFinished(const HandlePtr &handle) override;
    bool onHandleActionSelected(const HandlePtr &handle, const HandleActionPtr &action) override;
    bool onToolActionSelected(const ToolActionPtr &action) override;
    bool onToolActionOptionSelected(const ToolActionPtr &action, const QVariant &option) override;
    bool
    onToolActionWithConfigSelected(const ToolActionPtr &action,
                                   const std::shared_ptr<const ToolActionConfig> &config) override;
    void onHandle3dTap(const HandlePtr &handle) override;
    void onHandle3dMoveStarts(const HandlePtr &handle, QPointF position) override;
    void onHandle3dMoved(const HandlePtr &handle, QPointF position) override;
    void onHandle3dMoveEnded(const HandlePtr &handle) override;

protected:
    // One handler per state class that can receive input; called once from bindTo.
    [[nodiscard]] virtual CallbackHandlers createEditorCallbacksHandlers(EditorCubit &editor) = 0;
    // Publishes what the stream delivers, in order, as it arrives; nothing without a stream.
    void emitFromStreamOrLog(OptionalToolStateStream stream);

private:
    // The current state's handler; throws std::logic_error before bindTo and
    // std::out_of_range when the state's class has none.
    [[nodiscard]] EditorCallbacksHandler &currentHandler() const;
    QCoro::Task<void> publishStream(ToolStateStream stream);

    std::optional<CallbackHandlers> m_callbackHandlers;
};

} // namespace annotation_editor
