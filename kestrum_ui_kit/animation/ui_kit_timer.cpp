#include "kestrum_ui_kit/animation/ui_kit_timer.h"

#include "kestrum_ui_kit/theme/ui_kit_scope.h"

#include "kestrum_core/time/clock.h"

#include <QWidget>

namespace kestrum::ui_kit {

UIKitTimer::UIKitTimer(QWidget *context) : QObject(context), m_context(context) {}

UIKitTimer::~UIKitTimer() = default;

void UIKitTimer::start(std::chrono::milliseconds interval, bool singleShot)
{
    core::Clock &clock = UIKitScope::clock(m_context);
    if (&clock != m_clock || !m_timer) {
        m_timer.reset();
        m_clock = &clock;
        m_timer = clock.createTimer(this);
        connect(m_timer.get(), &core::ClockTimer::timeout, this, &UIKitTimer::timeout);
    }
    m_timer->start(interval, singleShot);
}

void UIKitTimer::stop()
{
    if (m_timer)
        m_timer->stop();
}

bool UIKitTimer::isActive() const
{
    return m_timer && m_timer->isActive();
}

} // namespace kestrum::ui_kit
