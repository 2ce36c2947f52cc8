#include "halvane/common/shortcuts/page_wide_key_press_listener_view.h"

#include "halvane/common/shortcuts/page_wide_keyboard_events_dispatcher.h"

#include <QEvent>
#include <QVBoxLayout>

namespace halvane {

PageWideKeyPressListenerView::PageWideKeyPressListenerView(QWidget *child,
                                                           KeyPressListenerPtr listener,
                                                           bool autofocus, QWidget *parent)
    : QWidget(parent), m_listener(std::move(listener)), m_autofocus(autofocus)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
    if (autofocus)
        setFocusPolicy(Qt::StrongFocus);
    refreshRegistration();
}

PageWideKeyPressListenerView::~PageWideKeyPressListenerView()
{
    if (m_dispatcher)
        m_dispatcher->registry().removeListener(m_listener);
}

void PageWideKeyPressListenerView::setListener(KeyPressListenerPtr listener)
{
    if (listener == m_listener)
        return;
    if (m_dispatcher)
        m_dispatcher->registry().removeListener(m_listener);
    m_listener = std::move(listener);
    if (m_dispatcher)
        m_dispatcher->registry().addListener(m_listener);
}

bool PageWideKeyPressListenerView::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        refreshRegistration();
    return QWidget::event(event);
}

void PageWideKeyPressListenerView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // An ancestor may have been reparented under a dispatcher since construction.
    if (PageWideKeyboardEventsDispatcher::of(this) != m_dispatcher)
        refreshRegistration();
    if (m_autofocus && !m_focusRequested) {
        m_focusRequested = true;
        setFocus(Qt::OtherFocusReason);
    }
}

void PageWideKeyPressListenerView::refreshRegistration()
{
    if (m_dispatcher)
        m_dispatcher->registry().removeListener(m_listener);
    m_dispatcher = PageWideKeyboardEventsDispatcher::of(this);
    if (m_dispatcher)
        m_dispatcher->registry().addListener(m_listener);
}

} // namespace halvane
