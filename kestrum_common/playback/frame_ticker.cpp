#include "kestrum_common/playback/frame_ticker.h"

#include "kestrum_core/time/clock.h"

namespace kestrum::common {

FrameTicker::FrameTicker(core::Clock &clock, Callback onTick, std::chrono::milliseconds interval,
                         QObject *parent)
    : QObject(parent), m_clock(clock), m_onTick(std::move(onTick)),
      m_interval(std::max(interval, std::chrono::milliseconds(1))), m_timer(clock.createTimer(this))
{
    connect(m_timer.get(), &core::ClockTimer::timeout, this, &FrameTicker::handleTimeout);
}

FrameTicker::~FrameTicker() = default;

void FrameTicker::start()
{
    m_startMs = m_clock.monotonicMs();
    m_timer->start(m_interval, false);
}

void FrameTicker::stop()
{
    m_timer->stop();
}

bool FrameTicker::isActive() const
{
    return m_timer->isActive();
}

void FrameTicker::handleTimeout()
{
    if (m_onTick)
        m_onTick(std::chrono::milliseconds(m_clock.monotonicMs() - m_startMs));
}

} // namespace kestrum::common
