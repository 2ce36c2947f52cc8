#pragma once

#include "annotation_editor/editor/editor_cubit_state.h"
#include "annotation_editor/tools/bloc/editor_input.h"
#include "annotation_editor/tools/common/handle_actions.h"

#include "kestrum_core/state/cubit.h"

#include <QCoroTask>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <typeindex>
#include <vector>

namespace board {
struct BoardTransformation;
}

namespace annotation_editor {

class EditorActionCubitBase;
class EditorReportSink;
class EditorUndoRedoCubit;
class FigureToolCubit;
class NonFigureToolCubit;
class ToolCubit;
class ToolActionConfig;

// One figure tool of an editor and the figure type it serves.
struct FigureToolEntry
{
    FigureType figureType;
    std::unique_ptr<FigureToolCubit> tool;
};

// The hub of one open annotation editor: holds the figures, binds and owns the figure and
// non-figure tools, mirrors the active tools' states, follows the editor actions' states and
// routes board, viewer, keyboard and chrome input to the tool that handles it.
//
// Whatever a tool, editor action or callback throws is caught here and reported through the
// report sink: a tool call that threw counts as not handled, and nothing crosses the event
// loop. The editor's own broken invariants (an unregistered figure type, an unknown editor
// action key or non-figure tool type) are thrown to the caller.
class EditorCubit : public kestrum::core::Cubit<EditorCubitState>
{
public:
    // Found by the views below the one that provides it (provideToTree).
    static constexpr const char *kProvidedKey = "annotation_editor.EditorCubit";

    using BoardTransformationProvider = std::function<board::BoardTransformation()>;

    struct Setup
    {
        EditorCubitState initialState;
        std::vector<EditorActionCubitBase *> editorActionCubits;
        std::vector<FigureToolEntry> figureTools;
        std::vector<std::unique_ptr<NonFigureToolCubit>> nonFigureTools;
        BoardTransformationProvider boardTransformationProvider;
        // Where reports go; the telemetry helpers when empty.
        std::shared_ptr<EditorReportSink> reports;
    };

    explicit EditorCubit(Setup setup, QObject *parent = nullptr);
    ~EditorCubit() override;

    [[nodiscard]] EditorReportSink &reports() const { return *m_reports; }

    // Figure tools.
    void onFigureActivated(const FigurePtr &figure, bool createFigureIfNotInList = false);
    virtual void onFigureCreateRequested(FigureType figureType);
    // Called by the active tool when it is done; the work runs one event-loop turn later.
    virtual QCoro::Task<void> onFigureToolFinished(bool saveFigure);
    [[nodiscard]] FigureToolCubit *getActiveFigureToolForCurrentStateSafe() const;
    [[nodiscard]] FigureToolCubit *figureTool(FigureType figureType) const;
    [[nodiscard]] std::vector<FigureType> figureToolTypes() const;

    // Non-figure tools; toolType is the tool's class.
    void activateNonFigureTool(std::type_index toolType);
    void deActivateNonFigureTool();
    void onNonFigureToolFinished();
    [[nodiscard]] NonFigureToolCubit *getActiveNonFigureToolForCurrentStateSafe() const;

    // Figures.
    void addFigure(const FigurePtr &figure);
    void removeFigureByUid(const QString &uid);
    void replaceFigureByUid(const QString &uid, const FigurePtr &figure);
    void onExternalFiguresUpdated(const FigureList &figures);
    void onToolUpdatedOtherFigures(const FigureList &figures,
                                   const FigureToolStatePtr &toolState = {});
    void setNonEditableFigures(const FigureList &figures);
    void setOverlayFigures(const FigureList &figures);
    void bulkUpdateNonEditableFigure(const FigurePtr &figureToPut, const FigurePtr &figureToRemove);

    // Non-selected figures.
    void toggleNonSelectedFigureTypeVisibility(FigureType figureType);
    void setNonSelectedFigureTypesVisible(const std::set<FigureType> &figureTypes, bool visible);
    void changeNonSelectedFiguresOpacity(double opacity);

    // Queries.
    [[nodiscard]] board::BoardTransformation boardTransformation() const;
    [[nodiscard]] bool hasFigureTool(FigureType figureType) const;

    // Undo and redo.
    [[nodiscard]] EditorUndoRedoCubit *undoRedoCubit() const { return m_undoRedoCubit; }
    void setUndoRedoCubit(EditorUndoRedoCubit *undoRedoCubit) { m_undoRedoCubit = undoRedoCubit; }
    void restoreState(const EditorCubitState &restored);

    // Input routing: the active non-figure tool, else the tool of the active figure.
    [[nodiscard]] ToolCubit *getToolForUserActionHandling() const;

    void onPointerDown(PointerType pointerType, QPointF globalPosition, QPointF localPosition);
    void onPointerUp(PointerType pointerType, QPointF globalPosition);
    void onTap(QPointF globalPosition, QPointF localPosition);
    void onDoubleTap(QPointF position);
    void onPanStart(QPointF focalPoint, QPointF localFocalPoint);
    void onPanUpdate(QPointF focalPoint, QPointF localFocalPoint);
    void onPanEnd();
    void onHoverPointerMove(QPointF globalPosition, QPointF localPosition);
    bool onHardwareKeyEvent(const EditorKeyEvent &event, const PressedKeys &pressedKeys);

    // 2D handles from the board.
    void onHandleMoveStart(const HandleDragStart &dragStart, int buttons);
    void onHandleMoved(const HandlePtr &handle, QPointF delta);
    void onHandleMoveFinished(const HandlePtr &handle);
    void onHandleTap(const HandlePtr &handle);
    void onHandleSelectionChanged(const HandlePtr &handle, bool isSelected);
    void onHandlesDeselectionRequested();
    void onHandleActionSelected(const HandlePtr &handle, const HandleActionPtr &action);
    [[nodiscard]] const std::optional<MoveGestureDetails> &handleDragDetails() const
    {
        return m_dragDetails;
    }
    [[nodiscard]] PointerType handleDragPointerType() const { return m_dragPointerType; }

    // 3D handles from the viewer.
    void onHandle3dMoveStarts(const HandlePtr &handle, QPointF position);
    void onHandle3dMoved(const HandlePtr &handle, QPointF position);
    void onHandle3dMoveEnded(const HandlePtr &handle);
    void onHandle3dTap(const HandlePtr &handle);

    // Tool actions from the chrome.
    void onToolActionSelected(const ToolActionPtr &action);
    virtual void onToolActionOptionSelected(const ToolActionPtr &action, const QVariant &option);
    void onToolActionWithConfigSelected(const ToolActionPtr &action,
                                        const std::shared_ptr<const ToolActionConfig> &config);

    // Triggers the first editor action whose state carries the key; throws
    // std::out_of_range when none does.
    void onEditorActionTriggered(const QString &actionKey);

protected:
    // Publishes `state` (the variants adjust list identities and their own fields here).
    virtual void publish(EditorCubitState state) { emit(std::move(state)); }
    void onClose() override;

private:
    void activateToolForType(FigureType figureType, const FigurePtr &figure);
    void subscribeToFigureTool(FigureToolCubit &tool);
    void onEditorActionState(const EditorActionStatePtr &actionState);
    [[nodiscard]] SupportedFigureTypes
    supportedFigureTypesFor(std::optional<FigureType> activeType) const;
    [[nodiscard]] FigureToolCubit &toolForFigureState(const FigureToolStatePtr &toolState) const;
    // Runs a tool call, reporting anything it throws; returns false when it threw.
    template <typename Call> bool guardedToolCall(Call &&call) const;
    // Hands an action to the tool that handles user actions, reporting a missing tool, an
    // action the tool does not offer in its current state and one it did not handle.
    template <typename Handle, typename NotHandledText>
    void dispatchToolAction(const ToolActionPtr &action, const QString &noToolText, Handle &&handle,
                            NotHandledText &&notHandledText);

    std::shared_ptr<EditorReportSink> m_reports;
    std::vector<FigureToolEntry> m_figureTools;
    std::vector<std::unique_ptr<NonFigureToolCubit>> m_nonFigureTools;
    std::vector<EditorActionCubitBase *> m_editorActionCubits;
    std::vector<kestrum::core::Subscription> m_editorActionSubscriptions;
    BoardTransformationProvider m_boardTransformationProvider;
    EditorUndoRedoCubit *m_undoRedoCubit = nullptr;
    kestrum::core::Subscription m_figureToolSubscription;
    kestrum::core::Subscription m_nonFigureToolSubscription;
    NonFigureToolCubit *m_activeNonFigureTool = nullptr;
    std::optional<MoveGestureDetails> m_dragDetails;
    PointerType m_dragPointerType = PointerType::primary;
};

} // namespace annotation_editor
