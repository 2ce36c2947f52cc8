#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace kestrum::common {

// The JSON form of one cuboid as a per-frame cuboid file holds it, with its object id: what
// the cuboid loader keeps until the frame's sensor pose is known. The cuboid itself is
// pointcloud::PointCloudCuboid (kestrum_common/cuboid/point_cloud_cuboid.h).
struct PointCloudCuboidJson
{
    QString objectId;
    std::shared_ptr<const nlohmann::ordered_json> json;

    // Throws std::invalid_argument unless the value is an object with a text or integer
    // "objectId".
    [[nodiscard]] static PointCloudCuboidJson fromJson(const nlohmann::ordered_json &value);

    bool operator==(const PointCloudCuboidJson &other) const;
};

} // namespace kestrum::common
