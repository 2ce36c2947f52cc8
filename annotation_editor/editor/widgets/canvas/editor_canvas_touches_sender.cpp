#include "annotation_editor/editor/widgets/canvas/editor_canvas_touches_sender.h"

#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/editor_3d/interactions/editor_3d_content_interactions_watcher.h"

#include <board/bloc/board_bloc.h>
#include <board/view/board_view.h>

#include <QApplication>
#include <QMouseEvent>

namespace annotation_editor {
namespace {

PanListenerConfig canvasSenderPanConfigOf(const EditorCubitState &state)
{
    if (state.activeNonFigureToolState)
        return state.activeNonFigureToolState->listensToScreenPanConfig;
    if (state.activeFigureToolState)
        return state.activeFigureToolState->listensToScreenPanConfig;
    return {};
}

} // namespace

EditorCanvasListening editorCanvasListeningOf(const EditorCubitState &state)
{
    return {canvasSenderPanConfigOf(state), state.toolListensScreenTap(),
            state.toolListensScreenDoubleTap(), state.toolListensScreenPointerDown(),
            state.toolListensScreenMousePointerMoveWithNoButtonsPressed()};
}

UserTouchesToEditorCubitSender::UserTouchesToEditorCubitSender(EditorCubit &editor,
                                                               board::BoardBloc &bloc,
                                                               board::BoardView &view,
                                                               QObject *parent)
    : QObject(parent), m_editor(&editor), m_bloc(bloc), m_view(&view),
      m_contentInteractions(new Editor3dContentInteractionsWatcher(std::nullopt, this))
{
    view.installEventFilter(this);
    view.setMouseTracking(true);
    followEditor();
}

UserTouchesToEditorCubitSender::~UserTouchesToEditorCubitSender()
{
    m_editorSubscription.cancel();
    if (m_view)
        m_view->removeEventFilter(this);
}

void UserTouchesToEditorCubitSender::followEditor()
{
    m_listening = editorCanvasListeningOf(m_editor->state());
    m_editorSubscription = m_editor->listen(this, [this](const EditorCubitState &state) {
        const EditorCanvasListening next = editorCanvasListeningOf(state);
        if (next == m_listening)
            return;
        m_listening = next;
        if (!m_listening.doubleTap)
            m_doubleTapDown.reset();
    });
}

bool UserTouchesToEditorCubitSender::acceptsPan(Qt::MouseButtons buttons) const
{
    return (m_listening.panConfig.allowPrimaryButton && buttons == Qt::LeftButton) ||
           (m_listening.panConfig.allowSecondaryButton && buttons == Qt::RightButton);
}

QPointF UserTouchesToEditorCubitSender::globalOf(const QPointF &viewPosition) const
{
    if (!m_view)
        return viewPosition;
    const QWidget *top = m_view->window();
    if (top == m_view)
        return viewPosition;
    return viewPosition + QPointF(m_view->mapTo(top, QPoint(0, 0)));
}

std::optional<QPointF> UserTouchesToEditorCubitSender::localOf(const QPointF &boardPosition) const
{
    const board::BoardTransformation *transformation = board::transformationOf(m_bloc.state());
    if (!transformation)
        return std::nullopt;
    return boardPosition - transformation->boardViewport().rect.topLeft();
}

std::optional<QPointF>
UserTouchesToEditorCubitSender::localOfViewPosition(const QPointF &viewPosition) const
{
    const board::BoardTransformation *transformation = board::transformationOf(m_bloc.state());
    if (!transformation)
        return std::nullopt;
    return localOf(
        board::toOffset(transformation->toBoardVector(board::coordinatesToVector4(viewPosition))));
}

void UserTouchesToEditorCubitSender::onTapRecognised()
{
    if (!m_editor || m_editor->isClosed() || !m_listening.tap)
        return;
    if (const auto local = localOfViewPosition(m_lastReleaseView))
        m_editor->onTap(globalOf(m_lastReleaseView), *local);
}

void UserTouchesToEditorCubitSender::onPanStart(const QPointF &globalPosition,
                                                const QPointF &boardPosition)
{
    if (!m_editor || m_editor->isClosed())
        return;
    if (const auto local = localOf(boardPosition))
        m_editor->onPanStart(globalPosition, *local);
}

void UserTouchesToEditorCubitSender::onPanUpdate(const QPointF &globalPosition,
                                                 const QPointF &boardPosition)
{
    if (!m_editor || m_editor->isClosed())
        return;
    if (const auto local = localOf(boardPosition))
        m_editor->onPanUpdate(globalPosition, *local);
}

void UserTouchesToEditorCubitSender::onPanEnd()
{
    if (m_editor && !m_editor->isClosed())
        m_editor->onPanEnd();
}

bool UserTouchesToEditorCubitSender::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view || !m_editor || m_editor->isClosed())
        return QObject::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
        return QObject::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->source() != Qt::MouseEventNotSynthesized)
        return QObject::eventFilter(watched, event);
    const QPointF position = mouse->position();
    const QPointF global = globalOf(position);
    // Mouse events carry no pointer id: the mouse is one pointer.
    constexpr int kMousePointerId = 0;

    switch (type) {
    case QEvent::MouseButtonDblClick:
        if (m_listening.doubleTap &&
            (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton)) {
            if (const auto local = localOfViewPosition(position))
                m_doubleTapDown = DoubleTapDown{global, *local, position};
        }
        [[fallthrough]];
    case QEvent::MouseButtonPress:
        if (m_listening.pointerDown) {
            if (const auto local = localOfViewPosition(position)) {
                const PointerType pointerType =
                    pointerTypeFromButtons(static_cast<int>(mouse->buttons().toInt()));
                m_pointerIdToType[kMousePointerId] = pointerType;
                m_editor->onPointerDown(pointerType, global, *local);
            }
        }
        break;
    case QEvent::MouseButtonRelease:
        m_lastReleaseView = position;
        if (m_listening.pointerDown) {
            const auto recorded = m_pointerIdToType.find(kMousePointerId);
            if (recorded != m_pointerIdToType.end()) {
                const PointerType pointerType = recorded->second;
                m_pointerIdToType.erase(recorded);
                m_editor->onPointerUp(pointerType, global);
            }
        }
        if (m_doubleTapDown) {
            const DoubleTapDown down = *std::exchange(m_doubleTapDown, std::nullopt);
            if ((position - down.viewPosition).manhattanLength() <
                QApplication::startDragDistance())
                m_editor->onDoubleTap(down.localPosition);
        }
        break;
    case QEvent::MouseMove:
        if (m_doubleTapDown && (position - m_doubleTapDown->viewPosition).manhattanLength() >=
                                   QApplication::startDragDistance())
            m_doubleTapDown.reset();
        if (mouse->buttons() == Qt::NoButton && m_listening.hover) {
            if (const auto local = localOfViewPosition(position))
                m_editor->onHoverPointerMove(global, *local);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

CanvasTouchesSenderBoardComponent::CanvasTouchesSenderBoardComponent(
    UserTouchesToEditorCubitSender &sender)
    : CanvasTouchesSenderBoardComponent(
          std::make_shared<QPointer<UserTouchesToEditorCubitSender>>(&sender))
{}

CanvasTouchesSenderBoardComponent::CanvasTouchesSenderBoardComponent(SenderLink link)
    : BoardComponent(board::kBoardDefaultLayer), m_link(std::move(link))
{}

bool CanvasTouchesSenderBoardComponent::isHitAt(
    const QPointF &boardPosition, const board::BoardTransformation &transformation) const
{
    return sender() && transformation.boardViewport().rect.contains(boardPosition);
}

bool CanvasTouchesSenderBoardComponent::handlesTap() const
{
    return sender() && sender()->listening().tap;
}

void CanvasTouchesSenderBoardComponent::tap(QWidget *) const
{
    if (sender())
        sender()->onTapRecognised();
}

bool CanvasTouchesSenderBoardComponent::handlesPan(Qt::MouseButtons buttons) const
{
    return sender() && sender()->acceptsPan(buttons);
}

void CanvasTouchesSenderBoardComponent::panStart(QWidget *, const board::BoardPanStart &start) const
{
    if (sender())
        sender()->onPanStart(start.globalPosition, start.boardPosition);
}

void CanvasTouchesSenderBoardComponent::panUpdate(QWidget *,
                                                  const board::BoardPanUpdate &update) const
{
    if (sender())
        sender()->onPanUpdate(update.globalPosition, update.boardPosition);
}

void CanvasTouchesSenderBoardComponent::panEnd(QWidget *) const
{
    if (sender())
        sender()->onPanEnd();
}

} // namespace annotation_editor
