#include "halvane/datasets/sequences/cubit/time_tracking_cubit.h"

#include "halvane/datasets/sequences/repository/time_tracking_repository.h"

#include "kestrum_common/polyline/point_cloud_polyline.h"
#include "kestrum_core/time/clock.h"

#include <algorithm>

namespace halvane::sequences {

namespace {

TimeTrackingState timeTrackingInitialState(std::chrono::milliseconds maxDuration,
                                           const TimeTrackingRepository &repository,
                                           const kestrum::core::Clock &clock)
{
    TimeTrackingState state;
    state.maxDuration = maxDuration;
    if (const auto entry = repository.getActiveEntry()) {
        state.elapsedTime = entry->elapsed;
        state.startedAt = entry->startedAt;
        state.batchUid = entry->batchUid;
        state.lastElapsedDurationUpdateTime = clock.now();
    }
    return state;
}

} // namespace

TimeTrackingCubit::TimeTrackingCubit(std::chrono::milliseconds maxDuration,
                                     TimeTrackingRepository &repository,
                                     kestrum::core::Clock &clock, QObject *parent)
    : Cubit(timeTrackingInitialState(maxDuration, repository, clock), parent),
      m_repository(repository), m_clock(clock), m_ticker(clock.createTimer(this)),
      m_autoPauseTimer(clock.createTimer(this))
{
    m_ticker->setObjectName(QStringLiteral("timeTrackingTicker"));
    m_autoPauseTimer->setObjectName(QStringLiteral("timeTrackingAutoPause"));
    if (state().lastElapsedDurationUpdateTime)
        m_lastUpdateMonotonicMs = clock.monotonicMs();
    connect(m_ticker.get(), &kestrum::core::ClockTimer::timeout, this, [this] { onTick(); });
    connect(m_autoPauseTimer.get(), &kestrum::core::ClockTimer::timeout, this, [this] {
        if (!isClosed())
            pauseTimer();
    });
}

TimeTrackingCubit::~TimeTrackingCubit()
{
    close();
}

void TimeTrackingCubit::publishWithElapsed(TimeTrackingState next,
                                           std::chrono::milliseconds elapsed)
{
    next.elapsedTime = elapsed;
    next.lastElapsedDurationUpdateTime = m_clock.now();
    m_lastUpdateMonotonicMs = m_clock.monotonicMs();
    emit(std::move(next));
}

void TimeTrackingCubit::startTicker()
{
    m_ticker->start(kTickInterval, false);
}

void TimeTrackingCubit::resetAutoPauseTimer()
{
    m_autoPauseTimer->start(kAutoPauseDelay, true);
}

void TimeTrackingCubit::startTimer()
{
    if (isClosed() || state().isRunning)
        return;
    TimeTrackingState next = state();
    if (!next.startedAt) {
        const QDateTime now = m_clock.now();
        const QUuid batchUid = kestrum::common::pointcloud::createTimeBasedUuid();
        m_repository.saveTimerStartInfo(now, batchUid);
        next.startedAt = now;
        next.batchUid = batchUid;
        emit(next);
    }
    next.isRunning = true;
    next.isAnnotating = true;
    next.lastElapsedDurationUpdateTime = m_clock.now();
    // Paused time is not counted: counting starts again from now.
    m_lastUpdateMonotonicMs = m_clock.monotonicMs();
    emit(std::move(next));
    startTicker();
    resetAutoPauseTimer();
}

void TimeTrackingCubit::onTick()
{
    if (isClosed()) {
        m_ticker->stop();
        return;
    }
    // Ticks that arrive late count the whole time passed; the monotonic clock never goes back,
    // and a difference below zero would still count as none.
    const qint64 now = m_clock.monotonicMs();
    const qint64 delta = m_lastUpdateMonotonicMs
                             ? std::max<qint64>(0, now - *m_lastUpdateMonotonicMs)
                             : kTickInterval.count();
    const std::chrono::milliseconds elapsed =
        state().elapsedTime + std::chrono::milliseconds(delta);
    if (state().batchUid)
        m_repository.updateElapsedTime(*state().batchUid, elapsed);
    TimeTrackingState next = state();
    next.isRunning = true;
    next.isAnnotating = true;
    publishWithElapsed(std::move(next), elapsed);
}

void TimeTrackingCubit::pauseTimer()
{
    m_ticker->stop();
    TimeTrackingState next = state();
    next.isAnnotating = true;
    next.isRunning = false;
    emit(std::move(next));
    m_autoPauseTimer->stop();
}

void TimeTrackingCubit::stopTimer()
{
    m_ticker->stop();
    TimeTrackingState next = state();
    next.isAnnotating = false;
    next.isRunning = false;
    emit(std::move(next));
    m_autoPauseTimer->stop();
}

void TimeTrackingCubit::checkAndResetOrResumeTimer()
{
    if (!state().isAnnotating)
        return;
    if (state().isRunning)
        resetAutoPauseTimer();
    else
        startTimer();
}

void TimeTrackingCubit::updateElapsedTime(std::chrono::milliseconds elapsed)
{
    if (isClosed())
        return;
    m_ticker->stop();
    // Without a batch there is no stored entry to update.
    if (state().batchUid)
        m_repository.updateElapsedTime(*state().batchUid, elapsed);
    publishWithElapsed(state(), elapsed);
    if (state().isRunning) {
        startTicker();
        resetAutoPauseTimer();
    }
}

void TimeTrackingCubit::updateSubmittedDuration()
{
    m_ticker->stop();
    if (state().batchUid)
        m_repository.removeEntry(*state().batchUid);
    TimeTrackingState next = state();
    next.isAnnotating = true;
    next.isRunning = false;
    next.submittedDuration = next.elapsedTime;
    next.startedAt.reset();
    next.batchUid.reset();
    emit(std::move(next));
    m_autoPauseTimer->stop();
}

void TimeTrackingCubit::onTaskFinished()
{
    m_repository.cleanData();
}

std::chrono::milliseconds TimeTrackingCubit::getDurationToSubmit() const
{
    const auto capped = std::min(state().elapsedTime, state().maxDuration);
    return std::max(std::chrono::milliseconds(0), capped - state().submittedDuration);
}

void TimeTrackingCubit::onClose()
{
    m_ticker->stop();
    m_autoPauseTimer->stop();
    Cubit::onClose();
}

} // namespace halvane::sequences
