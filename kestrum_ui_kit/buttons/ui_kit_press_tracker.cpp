#include "kestrum_ui_kit/buttons/ui_kit_press_tracker.h"

#include "kestrum_ui_kit/animation/ui_kit_animation_controller.h"

#include <QMouseEvent>

namespace kestrum::ui_kit {

UIKitPressTracker::UIKitPressTracker(Callbacks callbacks, std::optional<int> slop)
    : m_callbacks(std::move(callbacks)), m_slop(slop)
{}

bool UIKitPressTracker::press(const QMouseEvent &event)
{
    if (event.button() != Qt::LeftButton)
        return false;
    m_tracking = true;
    m_downAt = event.position().toPoint();
    if (m_callbacks.down)
        m_callbacks.down();
    return true;
}

void UIKitPressTracker::move(const QMouseEvent &event, const QRect &area)
{
    if (!m_tracking)
        return;
    const QPoint at = event.position().toPoint();
    const bool tooFar = m_slop ? (at - m_downAt).manhattanLength() > *m_slop : !area.contains(at);
    if (tooFar)
        cancel();
}

bool UIKitPressTracker::release(const QMouseEvent &event, const QRect &area)
{
    if (!m_tracking || event.button() != Qt::LeftButton)
        return false;
    if (!area.contains(event.position().toPoint())) {
        cancel();
        return true;
    }
    m_tracking = false;
    if (m_callbacks.up)
        m_callbacks.up();
    return true;
}

void UIKitPressTracker::cancel()
{
    if (!m_tracking)
        return;
    m_tracking = false;
    if (m_callbacks.cancel)
        m_callbacks.cancel();
}

UIKitPressSink::UIKitPressSink(std::function<void()> onPressed) : m_onPressed(std::move(onPressed))
{}

void UIKitPressSink::setController(UIKitAnimationController *controller)
{
    m_controller = controller;
    m_sinkDone = controller && controller->value() >= 1.0;
}

void UIKitPressSink::down()
{
    m_sinkDone = false;
    m_releaseWaiting = false;
    if (!m_controller) {
        m_sinkDone = true;
        return;
    }
    m_controller->forward([this] {
        m_sinkDone = true;
        if (!m_releaseWaiting)
            return;
        m_releaseWaiting = false;
        rise();
    });
}

void UIKitPressSink::up()
{
    if (!m_sinkDone) {
        m_releaseWaiting = true;
        return;
    }
    rise();
}

void UIKitPressSink::cancel()
{
    m_releaseWaiting = false;
    m_sinkDone = false;
    if (m_controller)
        m_controller->setValue(0.0);
}

void UIKitPressSink::rise()
{
    if (m_controller)
        m_controller->reverse();
    if (m_onPressed)
        m_onPressed();
}

} // namespace kestrum::ui_kit
