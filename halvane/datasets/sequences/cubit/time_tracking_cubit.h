#pragma once

#include "kestrum_core/state/cubit.h"

#include <QDateTime>
#include <QUuid>

#include <chrono>
#include <memory>
#include <optional>

namespace kestrum::core {
class Clock;
class ClockTimer;
} // namespace kestrum::core

namespace halvane::sequences {

class TimeTrackingRepository;

// The work time of a task as the time tracker measures it.
struct TimeTrackingState
{
    std::chrono::milliseconds submittedDuration{0};
    std::chrono::milliseconds elapsedTime{0};
    std::chrono::milliseconds maxDuration{0};
    bool isRunning = false;
    // A work period is open (running or paused).
    bool isAnnotating = false;
    std::optional<QDateTime> startedAt;
    // Identifies the stored entry of the current work period.
    std::optional<QUuid> batchUid;
    std::optional<QDateTime> lastElapsedDurationUpdateTime;

    bool operator==(const TimeTrackingState &) const = default;
};

// Measures how long an annotator actively works on a task: a 500 ms ticker adds the time
// passed while running, 20 s without activity pauses, activity resumes. Time is measured on
// the clock's monotonic time, so a changed system clock or a sleeping laptop adds nothing.
// The running batch is kept in the store so that a restarted page resumes it.
class TimeTrackingCubit final : public kestrum::core::Cubit<TimeTrackingState>
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kTickInterval{500};
    static constexpr std::chrono::milliseconds kAutoPauseDelay{20'000};

    // Starts from the store's active entry, paused, when there is one.
    TimeTrackingCubit(std::chrono::milliseconds maxDuration, TimeTrackingRepository &repository,
                      kestrum::core::Clock &clock, QObject *parent = nullptr);
    ~TimeTrackingCubit() override;

    // Starts or resumes counting; the first start of a work period opens a new batch.
    void startTimer();
    // Stops counting and keeps the work period open.
    void pauseTimer();
    // Ends the work period.
    void stopTimer();
    // To be called on every user activity in the editors: keeps a running timer from pausing
    // and resumes a paused one; nothing outside a work period.
    void checkAndResetOrResumeTimer();
    // Replaces the measured time; a running timer goes on counting from it.
    void updateElapsedTime(std::chrono::milliseconds elapsed);
    // After a successful submit: the measured time counts as submitted and the next start
    // opens a new batch.
    void updateSubmittedDuration();
    // The task ended: forgets the stored batch.
    void onTaskFinished();

    // The measured time capped by the maximum, less what was already submitted; never negative.
    [[nodiscard]] std::chrono::milliseconds getDurationToSubmit() const;

protected:
    void onClose() override;

private:
    void onTick();
    void resetAutoPauseTimer();
    void startTicker();
    // Publishes the state with the elapsed time stamped as updated now.
    void publishWithElapsed(TimeTrackingState next, std::chrono::milliseconds elapsed);

    TimeTrackingRepository &m_repository;
    kestrum::core::Clock &m_clock;
    std::unique_ptr<kestrum::core::ClockTimer> m_ticker;
    std::unique_ptr<kestrum::core::ClockTimer> m_autoPauseTimer;
    // Monotonic time of lastElapsedDurationUpdateTime; the wall time in the state is shown only.
    std::optional<qint64> m_lastUpdateMonotonicMs;
};

} // namespace halvane::sequences
