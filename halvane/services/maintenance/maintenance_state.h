#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

namespace halvane::services {

// How close a scheduled maintenance is, in rising urgency.
enum class MaintenanceWarningTier { none, info, warning, urgent };

// The maintenance notice as the banner and the blocking page show it.
struct MaintenanceState
{
    bool isActive = false;
    // A start time is known and maintenance is not running yet.
    bool isScheduled = false;
    std::optional<QDateTime> scheduledAt;
    std::optional<QString> message;
    bool dryRun = false;
    std::optional<int> estimatedDurationMinutes;
    // From now to scheduledAt, never negative.
    std::optional<std::chrono::microseconds> timeUntilMaintenance;
    // The user closed the info banner.
    bool isDismissed = false;

    bool operator==(const MaintenanceState &) const = default;

    // urgent for 0 < t <= 30 min, warning up to 1 h, info up to 24 h, else none; none unless
    // scheduled with a known remaining time.
    [[nodiscard]] MaintenanceWarningTier warningTier() const;
    // Only the info banner can be closed.
    [[nodiscard]] bool isDismissable() const;
    [[nodiscard]] bool showWarningBanner() const;
    // "in 5 minutes", "in 1 hour 1 minute", ...; empty when no positive remaining time.
    [[nodiscard]] QString countdownText() const;
    // Maintenance is running and is not a dry run: the whole app is covered.
    [[nodiscard]] bool isBlocking() const { return isActive && !dryRun; }
};

[[nodiscard]] MaintenanceWarningTier maintenanceTierFor(std::chrono::microseconds remaining);

} // namespace halvane::services
