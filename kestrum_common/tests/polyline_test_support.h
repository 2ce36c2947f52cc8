#pragma once

#include "kestrum_common/polyline/point_cloud_polyline.h"

#include <initializer_list>
#include <utility>

namespace polyline_test {

using kestrum::common::AnnotationObject;
using kestrum::common::pointcloud::PointCloudPolyline;

inline PointCloudPolyline make(std::initializer_list<std::array<double, 3>> points,
                               std::initializer_list<std::pair<int, int>> pairs)
{
    PointCloudPolyline::Fields f;
    f.trackingUid = QUuid::createUuid();
    f.sequenceUid = QUuid::createUuid();
    f.object = AnnotationObject{QStringLiteral("lane"), QStringLiteral("lanes")};
    std::int64_t i = 0;
    for (const auto &p : points)
        f.points->emplace_back(i++, p[0], p[1], p[2]);
    for (const auto &[a, b] : pairs) {
        f.connections->push_back(a);
        f.connections->push_back(b);
    }
    return PointCloudPolyline(std::move(f));
}

inline std::vector<std::int64_t> flat(std::initializer_list<std::pair<int, int>> pairs)
{
    std::vector<std::int64_t> result;
    for (const auto &[a, b] : pairs) {
        result.push_back(a);
        result.push_back(b);
    }
    return result;
}

} // namespace polyline_test
