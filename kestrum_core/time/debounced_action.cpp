#include "kestrum_core/time/debounced_action.h"

#include "kestrum_core/time/clock.h"

namespace kestrum::core {

DebouncedAction::DebouncedAction(Clock &clock, std::chrono::milliseconds delay,
                                 std::function<void()> action)
    : m_clock(clock), m_delay(delay), m_action(std::move(action))
{}

DebouncedAction::~DebouncedAction() = default;

void DebouncedAction::schedule()
{
    if (!m_timer) {
        m_timer = m_clock.createTimer();
        QObject::connect(m_timer.get(), &ClockTimer::timeout, m_timer.get(), [this] {
            if (m_action)
                m_action();
        });
    }
    m_timer->stop();
    m_timer->start(m_delay, true);
}

void DebouncedAction::flush()
{
    if (!isPending())
        return;
    m_timer->stop();
    if (m_action)
        m_action();
}

void DebouncedAction::cancel()
{
    if (m_timer)
        m_timer->stop();
}

bool DebouncedAction::isPending() const
{
    return m_timer && m_timer->isActive();
}

} // namespace kestrum::core
