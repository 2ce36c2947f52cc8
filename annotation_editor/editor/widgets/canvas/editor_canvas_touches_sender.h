#pragma once

#include "annotation_editor/tools/bloc/tool_cubit_state.h"

#include "board/components/board_component.h"

#include "kestrum_core/state/state_holder.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <map>
#include <memory>
#include <optional>

namespace board {
class BoardBloc;
class BoardView;
} // namespace board

namespace annotation_editor {

class EditorCubit;
struct EditorCubitState;
class Editor3dContentInteractionsWatcher;

// What the active tool wants of the canvas input; the sender follows its changes only.
struct EditorCanvasListening
{
    PanListenerConfig panConfig;
    bool tap = false;
    bool doubleTap = false;
    bool pointerDown = false;
    bool hover = false;
    bool operator==(const EditorCanvasListening &) const = default;
};

// Forwards to the editor exactly the pointer input that its active tool wants, from one board
// view. It watches the view's raw input (pointer down and up, hover, double click) without
// taking it from the board; taps and pans reach it through the canvas component below, which
// competes with the other components in the board's input router. Local positions are in
// board units from the top-left of the visible board rectangle.
class UserTouchesToEditorCubitSender final : public QObject
{
    Q_OBJECT

public:
    UserTouchesToEditorCubitSender(EditorCubit &editor, board::BoardBloc &bloc,
                                   board::BoardView &view, QObject *parent = nullptr);
    ~UserTouchesToEditorCubitSender() override;

    [[nodiscard]] const EditorCanvasListening &listening() const { return m_listening; }
    // Whether a drag with exactly these buttons goes to the tool.
    [[nodiscard]] bool acceptsPan(Qt::MouseButtons buttons) const;

    // From the canvas component: a tap or drag the board's router gave it.
    void onTapRecognised();
    void onPanStart(const QPointF &globalPosition, const QPointF &boardPosition);
    void onPanUpdate(const QPointF &globalPosition, const QPointF &boardPosition);
    void onPanEnd();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct DoubleTapDown
    {
        QPointF globalPosition;
        QPointF localPosition;
        QPointF viewPosition;
    };

    [[nodiscard]] QPointF globalOf(const QPointF &viewPosition) const;
    [[nodiscard]] std::optional<QPointF> localOf(const QPointF &boardPosition) const;
    [[nodiscard]] std::optional<QPointF> localOfViewPosition(const QPointF &viewPosition) const;
    void followEditor();

    QPointer<EditorCubit> m_editor;
    board::BoardBloc &m_bloc;
    QPointer<board::BoardView> m_view;
    EditorCanvasListening m_listening;
    kestrum::core::Subscription m_editorSubscription;
    std::map<int, PointerType> m_pointerIdToType;
    std::optional<DoubleTapDown> m_doubleTapDown;
    QPointF m_lastReleaseView;
    Editor3dContentInteractionsWatcher *m_contentInteractions = nullptr;
};

// The listening configuration of an editor state: the pan configuration of the active
// non-figure tool, else of the active figure tool, else nothing pans.
[[nodiscard]] EditorCanvasListening editorCanvasListeningOf(const EditorCubitState &state);

// Covers the board's visible area with the sender: taps and drags that no component above it
// claims go to the tool when it wants them. Every instance is equal and forwards to the one
// sender, so rebuilding the board's components keeps the sender's state.
class CanvasTouchesSenderBoardComponent final : public board::BoardComponent
{
public:
    // Where the sender is found; a screen that builds its board before the board view (and so
    // before the sender) fills it in afterwards.
    using SenderLink = std::shared_ptr<QPointer<UserTouchesToEditorCubitSender>>;

    explicit CanvasTouchesSenderBoardComponent(UserTouchesToEditorCubitSender &sender);
    explicit CanvasTouchesSenderBoardComponent(SenderLink link);

    [[nodiscard]] bool isHitAt(const QPointF &boardPosition,
                               const board::BoardTransformation &transformation) const override;
    [[nodiscard]] bool handlesTap() const override;
    void tap(QWidget *board) const override;
    [[nodiscard]] bool handlesPan(Qt::MouseButtons buttons) const override;
    void panStart(QWidget *board, const board::BoardPanStart &start) const override;
    void panUpdate(QWidget *board, const board::BoardPanUpdate &update) const override;
    void panEnd(QWidget *board) const override;

private:
    [[nodiscard]] UserTouchesToEditorCubitSender *sender() const
    {
        return m_link ? m_link->data() : nullptr;
    }

    SenderLink m_link;
};

} // namespace annotation_editor
