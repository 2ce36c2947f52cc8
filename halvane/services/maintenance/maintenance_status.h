#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace halvane::services {

// What the service says about maintenance ("/maintenance-status/").
struct MaintenanceStatus
{
    bool isActive = false;
    // Always UTC.
    std::optional<QDateTime> scheduledAt;
    std::optional<QString> message;
    bool dryRun = false;
    std::optional<int> estimatedDurationMinutes;

    bool operator==(const MaintenanceStatus &) const = default;

    // Reads the answer body. Throws std::runtime_error when the body is not a JSON object or a
    // key holds a value of another type; absent and null values take their defaults.
    [[nodiscard]] static MaintenanceStatus fromJson(const QByteArray &body);
};

// An ISO 8601 date and time as an instant in UTC: with "Z" or an offset, that instant; without
// a zone designator, the fields are taken as UTC fields (not shifted from local time). A text
// that is not a date and time gives nothing.
[[nodiscard]] std::optional<QDateTime> parseMaintenanceUtcDateTime(const QString &text);

} // namespace halvane::services
