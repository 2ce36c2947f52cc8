#include "kestrum_common/lidar/point_cloud_cuboid_json.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace kestrum::common {

PointCloudCuboidJson PointCloudCuboidJson::fromJson(const nlohmann::ordered_json &value)
{
    if (!value.is_object())
        throw std::invalid_argument("A cuboid must be a JSON object");
    const auto found = value.find("objectId");
    if (found == value.end() || !(found->is_string() || found->is_number_integer()))
        throw std::invalid_argument("A cuboid needs an \"objectId\"");
    const QString objectId = found->is_string() ? QString::fromStdString(found->get<std::string>())
                                                : QString::number(found->get<std::int64_t>());
    return PointCloudCuboidJson{objectId, std::make_shared<const nlohmann::ordered_json>(value)};
}

bool PointCloudCuboidJson::operator==(const PointCloudCuboidJson &other) const
{
    if (objectId != other.objectId)
        return false;
    if (json == other.json)
        return true;
    return json && other.json && *json == *other.json;
}

} // namespace kestrum::common
