#include "annotation_editor/editor/view/lidar_editor_key_router.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace annotation_editor {

LidarEditorKeyRouter::LidarEditorKeyRouter(QWidget &screen, Handler handler)
    : QObject(&screen), m_screen(&screen), m_handler(std::move(handler))
{
    qApp->installEventFilter(this);
}

LidarEditorKeyRouter::~LidarEditorKeyRouter()
{
    qApp->removeEventFilter(this);
}

bool LidarEditorKeyRouter::textInputHasFocus()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus == nullptr)
        return false;
    if (qobject_cast<QLineEdit *>(focus) != nullptr ||
        qobject_cast<QTextEdit *>(focus) != nullptr ||
        qobject_cast<QPlainTextEdit *>(focus) != nullptr ||
        qobject_cast<QAbstractSpinBox *>(focus) != nullptr)
        return true;
    return focus->testAttribute(Qt::WA_InputMethodEnabled);
}

bool LidarEditorKeyRouter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    // Each key event is delivered to the focus widget and then up its parents: take it once,
    // at the widget it was sent to, and only inside the screen's window.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget == nullptr || !m_screen || !m_screen->isVisible() ||
        widget->window() != m_screen->window())
        return false;
    QWidget *target = QApplication::focusWidget();
    if (widget != (target != nullptr ? target : widget->window()))
        return false;
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    EditorKeyEvent editorEvent;
    editorEvent.key = keyEvent->key();
    if (event->type() == QEvent::KeyRelease) {
        if (keyEvent->isAutoRepeat())
            return false;
        m_pressed.remove(keyEvent->key());
        editorEvent.kind = EditorKeyEvent::Kind::up;
    } else {
        editorEvent.kind =
            keyEvent->isAutoRepeat() ? EditorKeyEvent::Kind::repeat : EditorKeyEvent::Kind::down;
        m_pressed.insert(keyEvent->key());
    }
    if (textInputHasFocus() || !m_handler)
        return false;
    try {
        return m_handler(editorEvent, m_pressed);
    } catch (const std::exception &error) {
        kestrum::telemetry::debugPrintAndCaptureException(error);
        return false;
    }
}

} // namespace annotation_editor
