#include "kestrum_ui_kit/animation/ui_kit_animation_controller.h"

#include "kestrum_ui_kit/theme/ui_kit_scope.h"

#include "kestrum_core/time/clock.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kestrum::ui_kit {

namespace {
constexpr auto kFrameInterval = std::chrono::milliseconds(16);
}

UIKitAnimationController::UIKitAnimationController(core::Clock &clock,
                                                   std::chrono::milliseconds duration, double lower,
                                                   double upper, QObject *parent)
    : QObject(parent), m_clock(&clock), m_timer(clock.createTimer(this)), m_duration(duration),
      m_lower(lower), m_upper(upper), m_value(lower)
{
    connect(m_timer.get(), &core::ClockTimer::timeout, this, &UIKitAnimationController::tick);
}

UIKitAnimationController::UIKitAnimationController(QWidget *context,
                                                   std::chrono::milliseconds duration, double lower,
                                                   double upper)
    : UIKitAnimationController(UIKitScope::clock(context), duration, lower, upper, context)
{
    m_context = context;
}

core::Clock &UIKitAnimationController::bindClock()
{
    core::Clock &current = m_context ? UIKitScope::clock(m_context) : *m_clock;
    if (&current != m_clock) {
        m_timer->stop();
        m_clock = &current;
        m_timer = current.createTimer(this);
        connect(m_timer.get(), &core::ClockTimer::timeout, this, &UIKitAnimationController::tick);
    }
    return current;
}

UIKitAnimationController::~UIKitAnimationController() = default;

bool UIKitAnimationController::isAnimating() const
{
    return m_timer->isActive();
}

void UIKitAnimationController::animateTo(double target, std::function<void()> onComplete)
{
    stop();
    target = std::clamp(target, m_lower, m_upper);
    const double range = m_upper - m_lower;
    const double share = range > 0 ? std::abs(target - m_value) / range : 0.0;
    const auto lengthMs = static_cast<qint64>(std::llround(m_duration.count() * share));
    if (lengthMs <= 0) {
        publish(target);
        if (onComplete)
            onComplete();
        return;
    }
    m_run = Run{m_value, target, bindClock().monotonicMs(), lengthMs,
                false,   false,  std::move(onComplete)};
    scheduleFrame();
}

void UIKitAnimationController::repeat(double min, double max, std::chrono::milliseconds period,
                                      bool reverse)
{
    stop();
    m_run = Run{min,     max, bindClock().monotonicMs(), std::max<qint64>(1, period.count()), true,
                reverse, {}};
    publish(min);
    m_timer->start(kFrameInterval, false);
}

void UIKitAnimationController::stop()
{
    m_timer->stop();
    m_run.onComplete = nullptr;
}

void UIKitAnimationController::setValue(double value)
{
    stop();
    publish(std::clamp(value, m_lower, m_upper));
}

void UIKitAnimationController::tick()
{
    const qint64 elapsed = m_clock->monotonicMs() - m_run.startMs;
    if (m_run.repeating) {
        const qint64 cycle = elapsed / m_run.lengthMs;
        double t = double(elapsed % m_run.lengthMs) / double(m_run.lengthMs);
        if (m_run.bounce && cycle % 2 == 1)
            t = 1.0 - t;
        publish(m_run.from + (m_run.to - m_run.from) * t);
        return;
    }
    const double t = std::min(1.0, double(elapsed) / double(m_run.lengthMs));
    publish(m_run.from + (m_run.to - m_run.from) * t);
    if (t < 1.0) {
        scheduleFrame();
        return;
    }
    auto onComplete = std::move(m_run.onComplete);
    m_run.onComplete = nullptr;
    if (onComplete)
        onComplete();
}

// One frame later, or exactly at the end of the run when that comes first.
void UIKitAnimationController::scheduleFrame()
{
    const qint64 remaining = m_run.lengthMs - (m_clock->monotonicMs() - m_run.startMs);
    m_timer->start(
        std::chrono::milliseconds(std::clamp<qint64>(remaining, 1, kFrameInterval.count())), true);
}

void UIKitAnimationController::publish(double value)
{
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT valueChanged(value);
}

} // namespace kestrum::ui_kit
