#pragma once

#include "kestrum_common/polyline/point_cloud_polyline.h"

#include <nlohmann/json_fwd.hpp>

namespace kestrum::common::pointcloud {

// The JSON "data" form of a 3D polyline. Runs of consecutive pairs are written compressed
// (s, -e) and expanded on reading.
namespace point_cloud_polyline_serializer {

// Throws StateError when the polyline has no object.
[[nodiscard]] nlohmann::ordered_json toDataJson(const PointCloudPolyline &polyline);

// Throws TypeError, RangeError or FormatException on the first problem; "qc_status", when a
// caller adds it, is a ResultQcStatus member name.
[[nodiscard]] PointCloudPolyline fromJson(const nlohmann::ordered_json &json);

} // namespace point_cloud_polyline_serializer

} // namespace kestrum::common::pointcloud
