#include "kestrum_ui_kit/inputs/ks_focus_node.h"

#include <QEvent>
#include <QWidget>

namespace kestrum::ui_kit {

void KsFocusNode::requestFocus()
{
    if (!m_editor) {
        m_pendingRequest = true;
        return;
    }
    m_editor->setFocus(Qt::OtherFocusReason);
    // Offscreen or inactive windows may not pass focus events; the request still counts.
    if (m_editor->hasFocus())
        setFocused(true);
}

void KsFocusNode::unfocus()
{
    m_pendingRequest = false;
    if (m_editor && m_editor->hasFocus())
        m_editor->clearFocus();
    setFocused(false);
}

void KsFocusNode::attach(QWidget *editor)
{
    if (m_editor == editor)
        return;
    if (m_editor)
        m_editor->removeEventFilter(this);
    m_editor = editor;
    if (!m_editor) {
        setFocused(false);
        return;
    }
    m_editor->installEventFilter(this);
    setFocused(m_editor->hasFocus());
    if (m_pendingRequest) {
        m_pendingRequest = false;
        requestFocus();
    }
}

void KsFocusNode::detach(QWidget *editor)
{
    if (!editor || m_editor != editor)
        return;
    m_editor->removeEventFilter(this);
    m_editor = nullptr;
    setFocused(false);
}

bool KsFocusNode::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor) {
        if (event->type() == QEvent::FocusIn)
            setFocused(true);
        else if (event->type() == QEvent::FocusOut)
            setFocused(false);
        else if (event->type() == QEvent::Destroy)
            setFocused(false);
    }
    return QObject::eventFilter(watched, event);
}

void KsFocusNode::setFocused(bool focused)
{
    if (m_focused == focused)
        return;
    m_focused = focused;
    Q_EMIT focusChanged(focused);
}

} // namespace kestrum::ui_kit
