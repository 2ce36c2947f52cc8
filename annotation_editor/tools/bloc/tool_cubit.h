#pragma once

#include "annotation_editor/tools/bloc/editor_input.h"
#include "annotation_editor/tools/bloc/tool_cubit_state.h"
#include "annotation_editor/tools/common/handle_actions.h"

#include "kestrum_core/state/cubit.h"

#include <QPointF>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace annotation_editor {

class EditorCubit;
class EditorReportSink;

// Base of every editing tool: a state holder of a ToolCubitState, bound once to its editor,
// with delegate tools it runs on its behalf and the input operations the editor routes to it.
// The base input behaviour checks the handle or action against the current state (reporting
// what does not match) and offers the input to the delegates.
class ToolCubit : public kestrum::core::Cubit<ToolStatePtr>
{
public:
    explicit ToolCubit(ToolStatePtr initialState, QObject *parent = nullptr);
    ~ToolCubit() override;

    // The editor this tool is bound to; throws std::logic_error before bindTo.
    [[nodiscard]] EditorCubit &editorCubit() const;
    [[nodiscard]] bool isBound() const { return m_editor != nullptr; }
    virtual void bindTo(EditorCubit &editor);

    // The editor's report sink (the telemetry sink before binding).
    [[nodiscard]] EditorReportSink &reports() const;
    // The position passed through the editor's coordinates processor.
    [[nodiscard]] QPointF processCoordinates(const QPointF &position) const;

    // Publishes a new state (skipped when equal to the current one or after close).
    void publish(ToolStatePtr state) { emit(std::move(state)); }

    // Runs another tool on this tool's behalf: onState receives every state it publishes.
    // The delegate is bound to this tool's editor; this tool must be bound.
    void addDelegate(ToolCubit &delegate, std::function<void(const ToolStatePtr &)> onState);
    void removeDelegate(ToolCubit &delegate, bool notifyIfWasNotSubscribed = true);
    [[nodiscard]] std::vector<ToolCubit *> delegates() const;

    // Puts the tool back into an earlier state (editor undo and redo); each delegate's state
    // is extracted first.
    virtual void restoreState(ToolStatePtr state);

    // Screen input, offered to every delegate.
    virtual void onPointerDown(PointerType pointerType, QPointF globalPosition,
                               QPointF localPosition);
    virtual void onPointerUp(PointerType pointerType, QPointF globalPosition);
    virtual void onTap(QPointF globalPosition, QPointF localPosition);
    virtual void onDoubleTap(QPointF localPosition);
    virtual void onPanStart(QPointF focalPoint, QPointF localFocalPoint);
    virtual void onPanUpdate(QPointF focalPoint, QPointF localFocalPoint);
    virtual void onPanEnd();
    virtual void onHoverPointerMove(QPointF globalPosition, QPointF localPosition);
    // True when a delegate consumed the key, or Enter selected a done or complete-step action.
    virtual bool onKeyEvent(const EditorKeyEvent &event, const PressedKeys &pressedKeys);

    // Handle input; true when handled.
    virtual bool onHandleTap(const HandlePtr &handle);
    virtual bool onHandleSelectionChanged(const HandlePtr &handle, bool selected);
    virtual bool onHandlesDeselected();
    virtual bool onHandleMoved(const HandlePtr &handle, PointerType pointerType, QPointF delta);
    virtual bool onHandleMoveFinished(const HandlePtr &handle);
    virtual bool onHandleActionSelected(const HandlePtr &handle, const HandleActionPtr &action);

    // Tool actions from the chrome; true when handled.
    virtual bool onToolActionSelected(const ToolActionPtr &action);
    virtual bool onToolActionOptionSelected(const ToolActionPtr &action, const QVariant &option);
    virtual bool
    onToolActionWithConfigSelected(const ToolActionPtr &action,
                                   const std::shared_ptr<const ToolActionConfig> &config);

    // 3D handle input.
    virtual void onHandle3dTap(const HandlePtr &handle);
    virtual void onHandle3dMoveStarts(const HandlePtr &handle, QPointF position);
    virtual void onHandle3dMoved(const HandlePtr &handle, QPointF position);
    virtual void onHandle3dMoveEnded(const HandlePtr &handle);

protected:
    // Before a restore: take the delegate's part of the restored state. The base throws
    // std::logic_error("State extraction must be implemented for " + the delegate's type).
    virtual void extractDelegateState(ToolCubit &delegate, const ToolStatePtr &state);
    void onClose() override;

    // Checks that exactly one current handle has the handle's uid; reports `text` + handle
    // otherwise.
    bool checkSingleHandleWithUid(const HandlePtr &handle, const QString &text) const;
    // The current state's own handle with the uid (throws std::out_of_range when none).
    [[nodiscard]] HandlePtr stateHandleWithUid(const HandlePtr &handle) const;
    [[nodiscard]] ToolCubit *delegateShowing(const HandlePtr &handle, bool uidSuffices) const;
    void checkActionOffered(const ToolActionPtr &action) const;

private:
    struct Delegate
    {
        ToolCubit *tool = nullptr;
        kestrum::core::Subscription subscription;
    };
    template <typename Call> bool firstDelegateHandling(Call &&call) const;

    EditorCubit *m_editor = nullptr;
    std::vector<Delegate> m_delegates;
};

// A tool that creates or edits one figure at a time.
class FigureToolCubit : public ToolCubit
{
public:
    using ToolCubit::ToolCubit;

    // Starts the tool on the figure, or for a new figure when it is empty.
    virtual void activate(FigurePtr figure) = 0;
    virtual void onDeactivated() = 0;
    [[nodiscard]] virtual bool canAddMoreFigures() const = 0;
    // Forwards to every delegate that is a figure tool.
    virtual void onNonFigureToolBecameActive();

    // The current state as a figure tool state (empty when it is not one).
    [[nodiscard]] FigureToolStatePtr figureState() const
    {
        return state().as<FigureToolCubitState>();
    }
};

// A tool that edits no figure; the editor binds it at construction.
class NonFigureToolCubit : public ToolCubit
{
public:
    using ToolCubit::ToolCubit;

    virtual void activate() = 0;
    virtual void deactivate() = 0;
    [[nodiscard]] NonFigureToolStatePtr nonFigureState() const
    {
        return state().as<NonFigureToolCubitState>();
    }
};

} // namespace annotation_editor
