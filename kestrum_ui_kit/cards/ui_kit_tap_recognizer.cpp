#include "kestrum_ui_kit/cards/ui_kit_tap_recognizer.h"

#include "kestrum_ui_kit/animation/ui_kit_timer.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace kestrum::ui_kit {

UIKitTapRecognizer::UIKitTapRecognizer(QWidget *target, std::function<void()> onTap,
                                       std::function<void()> onDoubleTap)
    : QObject(target), m_target(target), m_onTap(std::move(onTap)),
      m_onDoubleTap(std::move(onDoubleTap)), m_wait(new UIKitTimer(target))
{
    m_wait->setParent(this);
    target->installEventFilter(this);
    connect(m_wait, &UIKitTimer::timeout, this, [this] {
        m_waiting = false;
        if (m_onTap)
            m_onTap();
    });
}

void UIKitTapRecognizer::setActions(std::function<void()> onTap, std::function<void()> onDoubleTap)
{
    m_onTap = std::move(onTap);
    m_onDoubleTap = std::move(onDoubleTap);
}

bool UIKitTapRecognizer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_target)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_pressed = true;
        break;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_pressed && mouse->button() == Qt::LeftButton &&
            m_target->rect().contains(mouse->position().toPoint()))
            released();
        m_pressed = false;
        break;
    }
    default:
        break;
    }
    return false;
}

void UIKitTapRecognizer::released()
{
    if (!m_onDoubleTap) {
        if (m_onTap)
            m_onTap();
        return;
    }
    if (m_waiting) {
        m_waiting = false;
        m_wait->stop();
        m_onDoubleTap();
        return;
    }
    m_waiting = true;
    m_wait->start(std::chrono::milliseconds(kDoubleTapTimeoutMs), true);
}

} // namespace kestrum::ui_kit
