#include "kestrum_common/timeline/timeline_controller.h"

#include "kestrum_core/time/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace kestrum::common {

namespace {

constexpr auto kTimelineTickPeriod = std::chrono::milliseconds(16);
constexpr qint64 kTimelineMaxTickUs = 32'000;
constexpr std::int64_t kTimelineMinimumSpanNs = 1'000;

std::int64_t timelineRounded(double value)
{
    return static_cast<std::int64_t>(std::llround(value));
}

} // namespace

TimelineController::TimelineController(core::Clock &clock, QObject *parent)
    : core::Cubit<TimelineState>(TimelineState{}, parent), m_clock(clock)
{}

TimelineController::~TimelineController()
{
    stopTimer();
}

bool TimelineController::isClockRunning() const
{
    return m_timer && m_timer->isActive();
}

void TimelineController::onClose()
{
    stopTimer();
    core::Cubit<TimelineState>::onClose();
}

void TimelineController::stopTimer()
{
    if (m_timer)
        m_timer->stop();
    m_timer.reset();
    m_lastTickUs.reset();
}

std::int64_t TimelineController::clampToRange(std::int64_t time) const
{
    return std::clamp(time, state().startTime, std::max(state().startTime, state().endTime));
}

void TimelineController::setRange(std::int64_t start, std::int64_t end)
{
    stopTimer();
    TimelineState next;
    next.startTime = start;
    next.endTime = end;
    next.currentTime = start;
    next.bufferedStartTime = start;
    next.bufferedTime = start;
    next.viewport = {start, end};
    emit(next);
}

void TimelineController::play()
{
    if (!state().hasRange() || state().isPlaying || isClosed())
        return;
    m_lastTickUs = m_clock.monotonicMs() * 1000;
    m_timer = m_clock.createTimer();
    connect(m_timer.get(), &core::ClockTimer::timeout, this, &TimelineController::tick);
    m_timer->start(kTimelineTickPeriod, false);
    TimelineState next = state();
    next.isPlaying = true;
    if (next.currentTime >= next.endTime)
        next.currentTime = next.startTime;
    emit(next);
}

void TimelineController::tick()
{
    if (!state().isPlaying || !m_lastTickUs)
        return;
    const qint64 nowUs = m_clock.monotonicMs() * 1000;
    const qint64 elapsedUs = std::clamp<qint64>(nowUs - *m_lastTickUs, 0, kTimelineMaxTickUs);
    m_lastTickUs = nowUs;
    const std::int64_t delta =
        timelineRounded(static_cast<double>(elapsedUs) / 1'000'000.0 * state().speed *
                        static_cast<double>(kNanosecondsPerSecond));
    TimelineState next = state();
    std::int64_t time = next.currentTime + delta;
    if (time >= next.endTime) {
        if (!next.isLooping) {
            stopTimer();
            next.currentTime = next.endTime;
            next.isPlaying = false;
            emit(next);
            return;
        }
        const std::int64_t span = next.endTime - next.startTime;
        std::int64_t overshoot = (time - next.endTime) % span;
        if (overshoot < 0)
            overshoot += span;
        time = next.startTime + overshoot;
    }
    next.currentTime = time;
    emit(next);
}

void TimelineController::pause()
{
    stopTimer();
    TimelineState next = state();
    next.isPlaying = false;
    emit(next);
}

void TimelineController::stop()
{
    stopTimer();
    TimelineState next = state();
    next.isPlaying = false;
    next.currentTime = next.startTime;
    emit(next);
}

void TimelineController::toggleLoop()
{
    TimelineState next = state();
    next.isLooping = !next.isLooping;
    emit(next);
}

void TimelineController::setSpeed(double speed)
{
    if (!std::isfinite(speed) || speed <= 0)
        return;
    TimelineState next = state();
    next.speed = speed;
    emit(next);
}

void TimelineController::seek(std::int64_t time)
{
    TimelineState next = state();
    next.currentTime = clampToRange(time);
    emit(next);
}

void TimelineController::setBufferedRange(std::int64_t start, std::int64_t end)
{
    const std::int64_t clampedStart = clampToRange(start);
    const std::int64_t clampedEnd = clampToRange(end);
    TimelineState next = state();
    next.bufferedStartTime = std::min(clampedStart, clampedEnd);
    next.bufferedTime = clampedEnd;
    emit(next);
}

void TimelineController::startBuffering()
{
    m_resumeAfterBuffering = state().isPlaying;
    if (state().isPlaying)
        pause();
    TimelineState next = state();
    next.isBuffering = true;
    emit(next);
}

void TimelineController::stopBuffering()
{
    TimelineState next = state();
    next.isBuffering = false;
    emit(next);
    if (m_resumeAfterBuffering) {
        m_resumeAfterBuffering = false;
        play();
    }
}

void TimelineController::zoomBy(double factor, std::optional<std::int64_t> aroundTimeNs)
{
    const TimelineState &current = state();
    if (!current.hasRange() || !(factor > 0) || !std::isfinite(factor))
        return;
    const std::int64_t span = current.viewport.span();
    if (span <= 0) {
        setVisibleRange(current.startTime, current.endTime);
        return;
    }
    const std::int64_t rangeSpan = current.rangeSpan();
    const std::int64_t anchor =
        clampToRange(aroundTimeNs.value_or(current.viewport.visibleStart + span / 2));
    // On a range shorter than the floor the ceiling wins: the whole range is shown.
    const std::int64_t newSpan = std::min(
        std::max(timelineRounded(static_cast<double>(span) * factor), kTimelineMinimumSpanNs),
        rangeSpan);
    const std::int64_t offset =
        timelineRounded(static_cast<double>(anchor - current.viewport.visibleStart) /
                        static_cast<double>(span) * static_cast<double>(newSpan));
    const std::int64_t newStart = std::max(anchor - offset, current.startTime);
    TimelineState next = current;
    if (newStart + newSpan > current.endTime)
        next.viewport = {current.endTime - newSpan, current.endTime};
    else
        next.viewport = {newStart, newStart + newSpan};
    emit(next);
}

void TimelineController::setVisibleRange(std::int64_t start, std::int64_t end)
{
    if (!state().hasRange())
        return;
    const std::int64_t a = clampToRange(start);
    const std::int64_t b = clampToRange(end);
    TimelineState next = state();
    next.viewport = a < b ? TimelineViewport{a, b} : TimelineViewport{next.startTime, next.endTime};
    emit(next);
}

void TimelineController::panBy(std::int64_t deltaNs)
{
    const TimelineState &current = state();
    const std::int64_t span = current.viewport.span();
    if (!current.hasRange() || span <= 0)
        return;
    std::int64_t newStart = std::max(current.viewport.visibleStart + deltaNs, current.startTime);
    if (newStart + span > current.endTime)
        newStart = current.endTime - span;
    TimelineState next = current;
    next.viewport = {newStart, newStart + span};
    emit(next);
}

void TimelineController::resetViewport()
{
    if (!state().hasRange())
        return;
    TimelineState next = state();
    next.viewport = {next.startTime, next.endTime};
    emit(next);
}

} // namespace kestrum::common
