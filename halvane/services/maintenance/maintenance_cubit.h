#pragma once

#include "halvane/services/maintenance/maintenance_state.h"
#include "halvane/services/maintenance/maintenance_status.h"

#include "kestrum_core/state/cubit.h"

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

namespace kestrum::core {
class Clock;
class ClockTimer;
} // namespace kestrum::core

namespace halvane::services {

// Polls the maintenance status for the life of the app and counts down to a scheduled start.
//
// Polling runs every 300 s, every 120 s within an hour of the start and every 30 s within 30
// minutes; the countdown ticks every 60 s, and every second within the last hour. At the start
// it publishes the state as not scheduled and fetches at once. A failed fetch is printed
// ("Maintenance status fetch failed: ...") and changes neither the state nor the timers.
// Fetches are not serialised: each result is applied when it arrives.
class MaintenanceCubit final : public kestrum::core::Cubit<MaintenanceState>
{
    Q_OBJECT
public:
    using FetchStatus = std::function<QCoro::Task<MaintenanceStatus>()>;

    static constexpr std::chrono::seconds kSlowPoll{300};
    static constexpr std::chrono::seconds kHourPoll{120};
    static constexpr std::chrono::seconds kFastPoll{30};

    // Starts polling at once.
    MaintenanceCubit(FetchStatus fetch, kestrum::core::Clock &clock, QObject *parent = nullptr);
    ~MaintenanceCubit() override;

    // Starts polling; later calls do nothing.
    void startPolling();
    // Closes the info banner; does nothing at any other tier.
    void dismiss();

    // The interval the poll timer runs at; nothing before polling started.
    [[nodiscard]] std::optional<std::chrono::milliseconds> pollInterval() const;
    // The countdown's tick; nothing while no countdown runs.
    [[nodiscard]] std::optional<std::chrono::milliseconds> countdownInterval() const;

private:
    void onClose() override;
    QCoro::Task<void> fetchStatus();
    void schedulePolling(std::chrono::milliseconds interval);
    void adjustPollingAndCountdown(std::optional<std::chrono::microseconds> remaining);
    void startCountdown(std::chrono::microseconds remaining);
    void stopCountdown();
    void onCountdownTick();
    [[nodiscard]] QDateTime nowUtc() const;

    FetchStatus m_fetch;
    kestrum::core::Clock &m_clock;
    std::unique_ptr<kestrum::core::ClockTimer> m_pollTimer;
    std::unique_ptr<kestrum::core::ClockTimer> m_countdownTimer;
    std::chrono::milliseconds m_pollInterval{0};
    bool m_pollingStarted = false;
    bool m_fastCountdown = false;
    MaintenanceWarningTier m_lastTier = MaintenanceWarningTier::none;
};

} // namespace halvane::services
