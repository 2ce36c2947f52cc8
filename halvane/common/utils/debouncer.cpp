#include "halvane/common/utils/debouncer.h"

#include "kestrum_core/time/clock.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

namespace halvane {

Debouncer::Debouncer(kestrum::core::Clock &clock, std::chrono::milliseconds duration)
    : m_duration(duration), m_timer(clock.createTimer())
{
    QObject::connect(m_timer.get(), &kestrum::core::ClockTimer::timeout, m_timer.get(), [this] {
        auto action = std::move(m_action);
        m_action = nullptr;
        if (!action)
            return;
        try {
            action();
        } catch (...) {
            kestrum::telemetry::debugPrintAndCaptureException(std::current_exception());
        }
    });
}

Debouncer::~Debouncer() = default;

void Debouncer::call(std::function<void()> action)
{
    m_timer->stop();
    m_action = std::move(action);
    m_timer->start(m_duration, true);
}

void Debouncer::cancel()
{
    m_timer->stop();
    m_action = nullptr;
}

bool Debouncer::isPending() const
{
    return m_timer->isActive();
}

} // namespace halvane
