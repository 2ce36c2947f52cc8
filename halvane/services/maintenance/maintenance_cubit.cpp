#include "halvane/services/maintenance/maintenance_cubit.h"

#include "kestrum_core/time/clock.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"
#include "platform/console/console_print.h"

#include <QPointer>

namespace halvane::services {
namespace {

using namespace std::chrono;

constexpr auto kFastCountdownTick = seconds(1);
constexpr auto kSlowCountdownTick = seconds(60);

bool isWarningOrUrgent(MaintenanceWarningTier tier)
{
    return tier == MaintenanceWarningTier::warning || tier == MaintenanceWarningTier::urgent;
}

microseconds between(const QDateTime &from, const QDateTime &to)
{
    return duration_cast<microseconds>(milliseconds(from.msecsTo(to)));
}

} // namespace

MaintenanceCubit::MaintenanceCubit(FetchStatus fetch, kestrum::core::Clock &clock, QObject *parent)
    : Cubit(MaintenanceState{}, parent), m_fetch(std::move(fetch)), m_clock(clock),
      m_pollTimer(clock.createTimer()), m_countdownTimer(clock.createTimer())
{
    connect(m_pollTimer.get(), &kestrum::core::ClockTimer::timeout, this,
            [this] { fetchStatus(); });
    connect(m_countdownTimer.get(), &kestrum::core::ClockTimer::timeout, this,
            [this] { onCountdownTick(); });
    startPolling();
}

MaintenanceCubit::~MaintenanceCubit() = default;

void MaintenanceCubit::startPolling()
{
    if (m_pollingStarted)
        return;
    m_pollingStarted = true;
    // Scheduled before the first fetch so that a fetch finishing at once keeps its interval.
    schedulePolling(kSlowPoll);
    fetchStatus();
}

void MaintenanceCubit::dismiss()
{
    if (!state().isDismissable())
        return;
    MaintenanceState next = state();
    next.isDismissed = true;
    emit(std::move(next));
}

std::optional<milliseconds> MaintenanceCubit::pollInterval() const
{
    if (!m_pollTimer->isActive())
        return std::nullopt;
    return m_pollInterval;
}

std::optional<milliseconds> MaintenanceCubit::countdownInterval() const
{
    if (!m_countdownTimer->isActive())
        return std::nullopt;
    return m_fastCountdown ? milliseconds(kFastCountdownTick) : milliseconds(kSlowCountdownTick);
}

void MaintenanceCubit::onClose()
{
    m_pollTimer->stop();
    m_countdownTimer->stop();
    Cubit::onClose();
}

QDateTime MaintenanceCubit::nowUtc() const
{
    return m_clock.now().toUTC();
}

QCoro::Task<void> MaintenanceCubit::fetchStatus()
{
    if (isClosed())
        co_return;
    QPointer<MaintenanceCubit> self(this);
    MaintenanceStatus status;
    try {
        auto fetching = m_fetch();
        status = co_await std::move(fetching);
    } catch (...) {
        platform::consolePrint(QStringLiteral("Maintenance status fetch failed: ") +
                               kestrum::telemetry::describeError(std::current_exception()));
        co_return;
    }
    if (!self || isClosed())
        co_return;

    MaintenanceState next;
    next.isActive = status.isActive;
    next.scheduledAt = status.scheduledAt;
    next.message = status.message;
    next.dryRun = status.dryRun;
    next.estimatedDurationMinutes = status.estimatedDurationMinutes;
    next.isScheduled = status.scheduledAt.has_value() && !status.isActive;
    if (next.isScheduled)
        next.timeUntilMaintenance =
            std::max(microseconds::zero(), between(nowUtc(), *status.scheduledAt));
    next.isDismissed = state().isDismissed;
    const MaintenanceWarningTier tier = next.warningTier();
    // A dismissal holds through info and none, but a closer start always shows the banner.
    if (state().isDismissed && isWarningOrUrgent(tier))
        next.isDismissed = false;
    const auto remaining = next.timeUntilMaintenance;
    emit(std::move(next));
    m_lastTier = tier;
    adjustPollingAndCountdown(remaining);
}

void MaintenanceCubit::schedulePolling(milliseconds interval)
{
    m_pollTimer->stop();
    if (isClosed())
        return;
    m_pollInterval = interval;
    m_pollTimer->start(interval, false);
}

void MaintenanceCubit::adjustPollingAndCountdown(std::optional<microseconds> remaining)
{
    if (isClosed())
        return;
    if (remaining && *remaining > microseconds::zero() && *remaining <= hours(24)) {
        if (*remaining <= minutes(30))
            schedulePolling(kFastPoll);
        else if (*remaining > hours(1))
            schedulePolling(kSlowPoll);
        else
            schedulePolling(kHourPoll);
        if (!m_countdownTimer->isActive())
            startCountdown(*remaining);
        return;
    }
    stopCountdown();
    schedulePolling(kSlowPoll);
}

void MaintenanceCubit::startCountdown(microseconds remaining)
{
    m_countdownTimer->stop();
    if (isClosed())
        return;
    m_fastCountdown = remaining <= hours(1);
    m_countdownTimer->start(m_fastCountdown ? milliseconds(kFastCountdownTick)
                                            : milliseconds(kSlowCountdownTick),
                            false);
}

void MaintenanceCubit::stopCountdown()
{
    m_countdownTimer->stop();
}

void MaintenanceCubit::onCountdownTick()
{
    if (isClosed() || !state().scheduledAt) {
        stopCountdown();
        return;
    }
    const microseconds remaining = between(nowUtc(), *state().scheduledAt);
    if (remaining <= microseconds::zero()) {
        stopCountdown();
        MaintenanceState next = state();
        next.timeUntilMaintenance = microseconds::zero();
        next.isScheduled = false;
        emit(std::move(next));
        fetchStatus();
        return;
    }
    if (!m_fastCountdown && remaining <= hours(1)) {
        startCountdown(remaining);
        return;
    }
    MaintenanceState next = state();
    next.timeUntilMaintenance = remaining;
    const MaintenanceWarningTier tier = next.warningTier();
    if (m_lastTier == MaintenanceWarningTier::info && tier != MaintenanceWarningTier::info &&
        next.isDismissed)
        next.isDismissed = false;
    emit(std::move(next));
    m_lastTier = tier;
}

} // namespace halvane::services
