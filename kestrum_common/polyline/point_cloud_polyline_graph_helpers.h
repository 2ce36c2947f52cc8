#pragma once

#include "kestrum_common/cuboid/point_cloud_cuboid.h"
#include "kestrum_common/polyline/point_cloud_polyline.h"

#include <QUuid>

#include <Eigen/Core>

#include <vector>

namespace kestrum::common::pointcloud {

// An undirected edge named by its end uids; `from` is the uid whose text sorts first.
struct EdgeKey
{
    QUuid from;
    QUuid to;

    [[nodiscard]] static EdgeKey of(const QUuid &a, const QUuid &b);
    bool operator==(const EdgeKey &) const = default;
};

namespace polyline_graph {

inline constexpr std::size_t kMaxSimplePaths = 64;

// The other end of every pair touching the point, in stored order; duplicates stay.
[[nodiscard]] std::vector<PointCloudPolylinePoint>
neighborsOf(const PointCloudPolyline &polyline, const PointCloudPolylinePoint &point);
[[nodiscard]] bool isGraphReachable(const PointCloudPolyline &polyline,
                                    const PointCloudPolylinePoint &start,
                                    const PointCloudPolylinePoint &goal);
// Depth first, later neighbours first, at most kMaxSimplePaths paths.
[[nodiscard]] std::vector<std::vector<PointCloudPolylinePoint>>
allSimplePathsBetween(const PointCloudPolyline &polyline, const PointCloudPolylinePoint &start,
                      const PointCloudPolylinePoint &end);
// Edge keys on those paths, in first-seen order without repeats.
[[nodiscard]] std::vector<EdgeKey> edgesOnSimplePathsBetween(const PointCloudPolyline &polyline,
                                                             const PointCloudPolylinePoint &a,
                                                             const PointCloudPolylinePoint &b);

} // namespace polyline_graph

namespace map_to_cuboid {

inline constexpr double kCropRadius = 200.0;

[[nodiscard]] std::vector<std::int64_t>
getConnectedPointIndices(const PointCloudPolyline &polyline, const PointCloudPolylinePoint &point);
// The parts of the polyline inside the sphere around centre; new points with fresh uids.
[[nodiscard]] PointCloudPolyline distanceCrop(const PointCloudPolyline &polyline,
                                              const Eigen::Vector3d &centre,
                                              double radius = kCropRadius);
// A cuboid enclosing the polyline (each size at least 2), turned to its main horizontal
// direction; nothing for a polyline without points.
[[nodiscard]] std::optional<PointCloudCuboid>
toPointCloudCuboid(const PointCloudPolyline &polyline,
                   std::optional<QUuid> trackingUid = std::nullopt);

} // namespace map_to_cuboid

} // namespace kestrum::common::pointcloud
