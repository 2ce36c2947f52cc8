#include "halvane/common/shortcuts/page_wide_keyboard_events_dispatcher.h"

#include "halvane/common/shortcuts/page_wide_key_press_listener_view.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace halvane {

PageWideKeyboardEventsDispatcher::PageWideKeyboardEventsDispatcher(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

PageWideKeyboardEventsDispatcher::~PageWideKeyboardEventsDispatcher()
{
    // Listener views below unregister while being destroyed; destroy them while the
    // processor still exists.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    m_processor.clear();
}

void PageWideKeyboardEventsDispatcher::setChild(QWidget *child)
{
    if (m_child == child)
        return;
    delete m_child;
    m_child = child;
    if (!child)
        return;
    layout()->addWidget(child);
    for (auto *view : child->findChildren<PageWideKeyPressListenerView *>())
        view->refreshRegistration();
}

PageWideKeyboardEventsDispatcher *PageWideKeyboardEventsDispatcher::of(const QWidget *widget)
{
    for (QWidget *ancestor = widget ? widget->parentWidget() : nullptr; ancestor;
         ancestor = ancestor->parentWidget()) {
        if (auto *dispatcher = qobject_cast<PageWideKeyboardEventsDispatcher *>(ancestor))
            return dispatcher;
    }
    return nullptr;
}

void PageWideKeyboardEventsDispatcher::keyPressEvent(QKeyEvent *event)
{
    dispatch(event);
}

void PageWideKeyboardEventsDispatcher::keyReleaseEvent(QKeyEvent *event)
{
    dispatch(event);
}

void PageWideKeyboardEventsDispatcher::dispatch(QKeyEvent *event)
{
    const KeyEventResult result = m_processor.onKeyEvent(*event);
    if (result == KeyEventResult::ignored)
        event->ignore();
    else
        event->accept();
}

} // namespace halvane
