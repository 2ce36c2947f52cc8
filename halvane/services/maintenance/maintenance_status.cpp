#include "halvane/services/maintenance/maintenance_status.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>
#include <string>

namespace halvane::services {
namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void wrongType(const char *key)
{
    throw std::runtime_error(std::string("Maintenance status: \"") + key + "\" has the wrong type");
}

// The member, or nothing when absent or null.
const Json *maintenanceMember(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

bool readFlag(const Json &object, const char *key)
{
    const Json *value = maintenanceMember(object, key);
    if (!value)
        return false;
    if (!value->is_boolean())
        wrongType(key);
    return value->get<bool>();
}

std::optional<QString> readText(const Json &object, const char *key)
{
    const Json *value = maintenanceMember(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        wrongType(key);
    return QString::fromStdString(value->get<std::string>());
}

std::optional<int> readInteger(const Json &object, const char *key)
{
    const Json *value = maintenanceMember(object, key);
    if (!value)
        return std::nullopt;
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            wrongType(key);
        return static_cast<int>(number);
    }
    if (!value->is_number_integer())
        wrongType(key);
    const auto number = value->get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        wrongType(key);
    return static_cast<int>(number);
}

} // namespace

std::optional<QDateTime> parseMaintenanceUtcDateTime(const QString &text)
{
    QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    // Without a zone designator Qt reads local time; the service means UTC fields.
    if (parsed.timeSpec() == Qt::LocalTime)
        parsed.setTimeSpec(Qt::UTC);
    return parsed.toUTC();
}

MaintenanceStatus MaintenanceStatus::fromJson(const QByteArray &body)
{
    const Json json = Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw std::runtime_error("Maintenance status: the answer is not a JSON object");
    MaintenanceStatus status;
    status.isActive = readFlag(json, "is_active");
    if (const auto scheduled = readText(json, "scheduled_at"))
        status.scheduledAt = parseMaintenanceUtcDateTime(*scheduled);
    status.message = readText(json, "message");
    status.dryRun = readFlag(json, "dry_run");
    status.estimatedDurationMinutes = readInteger(json, "estimated_duration_minutes");
    return status;
}

} // namespace halvane::services
