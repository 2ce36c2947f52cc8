#include "halvane/services/maintenance/maintenance_state.h"

namespace halvane::services {
namespace {

using namespace std::chrono;

QString plural(qint64 count, const char *unit)
{
    QString text = QString::number(count) + QLatin1Char(' ') + QLatin1String(unit);
    if (count != 1)
        text += QLatin1Char('s');
    return text;
}

} // namespace

MaintenanceWarningTier maintenanceTierFor(microseconds remaining)
{
    if (remaining <= microseconds::zero())
        return MaintenanceWarningTier::none;
    if (remaining <= minutes(30))
        return MaintenanceWarningTier::urgent;
    if (remaining <= hours(1))
        return MaintenanceWarningTier::warning;
    if (remaining <= hours(24))
        return MaintenanceWarningTier::info;
    return MaintenanceWarningTier::none;
}

MaintenanceWarningTier MaintenanceState::warningTier() const
{
    if (!isScheduled || !timeUntilMaintenance)
        return MaintenanceWarningTier::none;
    return maintenanceTierFor(*timeUntilMaintenance);
}

bool MaintenanceState::isDismissable() const
{
    return warningTier() == MaintenanceWarningTier::info;
}

bool MaintenanceState::showWarningBanner() const
{
    const MaintenanceWarningTier tier = warningTier();
    return tier != MaintenanceWarningTier::none &&
           !(tier == MaintenanceWarningTier::info && isDismissed);
}

QString MaintenanceState::countdownText() const
{
    if (!timeUntilMaintenance || *timeUntilMaintenance <= microseconds::zero())
        return {};
    const microseconds remaining = *timeUntilMaintenance;
    const qint64 wholeHours = duration_cast<hours>(remaining).count();
    const qint64 totalMinutes = duration_cast<minutes>(remaining).count();
    const qint64 minutesBeyondHours = totalMinutes - wholeHours * 60;
    const QString in = QStringLiteral("in ");
    if (wholeHours < 1 && totalMinutes < 1)
        return in + plural(duration_cast<seconds>(remaining).count(), "second");
    if (wholeHours < 1)
        return in + plural(totalMinutes, "minute");
    if (minutesBeyondHours < 1)
        return in + plural(wholeHours, "hour");
    return in + plural(wholeHours, "hour") + QLatin1Char(' ') +
           plural(minutesBeyondHours, "minute");
}

} // namespace halvane::services
