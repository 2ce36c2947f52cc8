#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace kestrum::common {

// A cuboid annotation of a point cloud, as far as the cuboid loader needs it: its object id
// and its JSON form, kept whole.
struct PointCloudCuboid
{
    QString objectId;
    std::shared_ptr<const nlohmann::ordered_json> json;

    // Throws std::invalid_argument unless the value is an object with a text or integer
    // "objectId".
    [[nodiscard]] static PointCloudCuboid fromJson(const nlohmann::ordered_json &value);

    bool operator==(const PointCloudCuboid &other) const;
};

} // namespace kestrum::common
