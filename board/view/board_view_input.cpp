#include "board/view/board_view.h"

#include "board/bloc/board_bloc.h"

#include <QApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <QWheelEvent>

#include <cmath>

namespace board {
namespace {

// Scroll delta of one wheel notch (120 eighths of a degree).
constexpr double kBoardWheelNotchScrollDelta = 100.0;
constexpr double kBoardWheelNotchAngle = 120.0;

bool boardComponentTakesPan(const BoardComponent &component, Qt::MouseButtons buttons)
{
    return component.handlesPan(buttons);
}

bool boardComponentTakesTap(const BoardComponent &component, Qt::MouseButtons)
{
    return component.handlesTap();
}

bool boardComponentHasCursor(const BoardComponent &component, Qt::MouseButtons)
{
    return component.cursor().has_value();
}

} // namespace

BoardComponents BoardView::componentsAt(const QPointF &localPosition) const
{
    BoardComponents hits;
    if (!m_transformation)
        return hits;
    const QPointF boardPosition =
        toOffset(m_transformation->toBoardVector(coordinatesToVector4(localPosition)));
    for (auto it = m_sortedComponents.rbegin(); it != m_sortedComponents.rend(); ++it) {
        if ((*it)->isHitAt(boardPosition, *m_transformation))
            hits.push_back(*it);
    }
    return hits;
}

BoardComponentPtr BoardView::topmostAt(const QPointF &localPosition,
                                       bool (*accepts)(const BoardComponent &, Qt::MouseButtons),
                                       Qt::MouseButtons buttons) const
{
    for (const BoardComponentPtr &component : componentsAt(localPosition)) {
        if (accepts(*component, buttons))
            return component;
    }
    return nullptr;
}

void BoardView::updateCursor(const QPointF &localPosition)
{
    if (const BoardComponentPtr hovered = topmostAt(localPosition, boardComponentHasCursor, {})) {
        setCursor(*hovered->cursor());
        return;
    }
    if (m_grabbing)
        setCursor(Qt::ClosedHandCursor);
    else
        setCursor(m_options.defaultCursor.value_or(Qt::OpenHandCursor));
}

void BoardView::setGrabbing(bool grabbing, const QPointF &localPosition)
{
    m_grabbing = grabbing;
    updateCursor(localPosition);
}

void BoardView::mousePressEvent(QMouseEvent *event)
{
    if (event->source() != Qt::MouseEventNotSynthesized) {
        event->ignore();
        return;
    }
    setGrabbing(true, event->position());
    if (m_mouse) {
        // Another button joined the drag in progress.
        m_mouse->buttons = event->buttons();
        return;
    }
    MouseGesture gesture;
    gesture.buttons = event->buttons();
    gesture.pressPosition = event->position();
    gesture.lastPosition = event->position();
    gesture.panTarget = topmostAt(event->position(), boardComponentTakesPan, event->buttons());
    gesture.tapTarget = topmostAt(event->position(), boardComponentTakesTap, event->buttons());
    m_mouse = gesture;
    if (!gesture.panTarget)
        m_bloc->onScaleStart();
}

void BoardView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_mouse) {
        updateCursor(event->position());
        return;
    }
    MouseGesture &gesture = *m_mouse;
    const QPointF position = event->position();
    if (!gesture.dragging) {
        if ((position - gesture.pressPosition).manhattanLength() <
            QApplication::startDragDistance())
            return;
        gesture.dragging = true;
        if (gesture.panTarget && m_transformation) {
            gesture.panTarget->panStart(
                this, BoardPanStart{toOffset(m_transformation->toBoardVector(
                                        coordinatesToVector4(gesture.pressPosition))),
                                    gesture.pressPosition + measuredHost().widgetRect.topLeft(),
                                    gesture.buttons});
        }
    }
    const QPointF delta = position - gesture.lastPosition;
    gesture.lastPosition = position;
    if (gesture.panTarget) {
        if (m_transformation) {
            gesture.panTarget->panUpdate(
                this, BoardPanUpdate{
                          toOffset(m_transformation->toBoardVector(coordinatesToVector4(position))),
                          position + measuredHost().widgetRect.topLeft(), delta});
        }
        return;
    }
    m_bloc->onScaleUpdate(delta, position, 1.0);
}

void BoardView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->source() != Qt::MouseEventNotSynthesized) {
        event->ignore();
        return;
    }
    if (event->buttons() != Qt::NoButton) {
        if (m_mouse)
            m_mouse->buttons = event->buttons();
        return;
    }
    const std::optional<MouseGesture> gesture = std::exchange(m_mouse, std::nullopt);
    setGrabbing(false, event->position());
    if (!gesture)
        return;
    if (gesture->dragging) {
        if (gesture->panTarget)
            gesture->panTarget->panEnd(this);
    } else if (gesture->tapTarget) {
        gesture->tapTarget->tap(this);
    }
}

void BoardView::wheelEvent(QWheelEvent *event)
{
    if (!m_bloc->zoomSupported()) {
        event->ignore();
        return;
    }
    double scrollDeltaY = 0;
    if (!event->pixelDelta().isNull())
        scrollDeltaY = -event->pixelDelta().y();
    else
        scrollDeltaY =
            -event->angleDelta().y() * kBoardWheelNotchScrollDelta / kBoardWheelNotchAngle;
    if (scrollDeltaY == 0) {
        event->ignore();
        return;
    }
    event->accept();
    m_bloc->onPointerScroll(scrollDeltaY, event->position() + measuredHost().widgetRect.topLeft());
}

bool BoardView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        handleTouch(event);
        return true;
    case QEvent::NativeGesture:
        handleNativeGesture(event);
        return true;
    default:
        return QWidget::event(event);
    }
}

void BoardView::handleTouch(QEvent *event)
{
    auto *touch = static_cast<QTouchEvent *>(event);
    event->accept();
    QPointF centre;
    int count = 0;
    for (const QEventPoint &point : touch->points()) {
        if (point.state() == QEventPoint::Released)
            continue;
        centre += point.position();
        ++count;
    }
    if (event->type() == QEvent::TouchCancel || count == 0) {
        m_touch = {};
        setGrabbing(false, centre);
        return;
    }
    centre /= count;
    double span = 0;
    for (const QEventPoint &point : touch->points()) {
        if (point.state() != QEventPoint::Released)
            span += QLineF(point.position(), centre).length();
    }
    span /= count;
    if (count != m_touch.pointCount) {
        // A finger came or went: the gesture starts again from the points now down.
        m_touch.pointCount = count;
        m_touch.lastCentre = centre;
        m_touch.startSpan = span;
        setGrabbing(true, centre);
        m_bloc->onScaleStart();
        return;
    }
    const double scale = count > 1 && m_touch.startSpan > 0 ? span / m_touch.startSpan : 1.0;
    const QPointF delta = centre - m_touch.lastCentre;
    m_touch.lastCentre = centre;
    m_bloc->onScaleUpdate(delta, centre, scale);
}

void BoardView::handleNativeGesture(QEvent *event)
{
    auto *gesture = static_cast<QNativeGestureEvent *>(event);
    event->accept();
    switch (gesture->gestureType()) {
    case Qt::BeginNativeGesture:
        m_nativeZoom = 1.0;
        m_bloc->onScaleStart();
        break;
    case Qt::ZoomNativeGesture:
        // value() is the change of scale since the last event (0.1: ten percent larger).
        m_nativeZoom *= 1.0 + gesture->value();
        m_bloc->onScaleUpdate(QPointF(), gesture->position(), m_nativeZoom);
        break;
    case Qt::PanNativeGesture:
        m_bloc->onScaleUpdate(gesture->delta(), gesture->position(), m_nativeZoom);
        break;
    default:
        break;
    }
}

} // namespace board
