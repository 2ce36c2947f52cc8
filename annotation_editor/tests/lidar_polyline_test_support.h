#pragma once

#include "annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h"
#include "kestrum_common/polyline/point_cloud_polyline.h"

#include <Eigen/Core>

#include <memory>
#include <optional>
#include <vector>

namespace lidar_polyline_test {

using kestrum::common::pointcloud::PointCloudPolyline;
using kestrum::common::pointcloud::PointCloudPolylinePoint;

// A polyline through the positions, joined by the index pairs.
inline PointCloudPolyline makePolyline(const std::vector<Eigen::Vector3d> &positions,
                                       const std::vector<std::int64_t> &connections,
                                       const QUuid &trackingUid = QUuid::createUuid(),
                                       const std::optional<QString> &objectName = std::nullopt)
{
    PointCloudPolyline::Fields fields;
    for (std::size_t i = 0; i < positions.size(); ++i)
        fields.points->emplace_back(static_cast<std::int64_t>(i), positions[i].x(),
                                    positions[i].y(), positions[i].z(), QUuid::createUuid());
    *fields.connections = connections;
    fields.trackingUid = trackingUid;
    if (objectName) {
        kestrum::common::AnnotationObject object;
        object.objectName = *objectName;
        fields.object = object;
    }
    return PointCloudPolyline(fields);
}

inline std::shared_ptr<const annotation_editor::PointCloudPolylineFigure>
makeFigure(const PointCloudPolyline &polyline,
           std::optional<PointCloudPolylinePoint> selectedPoint = std::nullopt, bool active = false,
           annotation_editor::FigureClassificationForest classifications = {})
{
    annotation_editor::PointCloudPolylineFigureAttributes attributes;
    attributes.drawnAboveOtherFigures = active;
    return std::make_shared<const annotation_editor::PointCloudPolylineFigure>(
        QUuid::createUuid().toString(),
        annotation_editor::PointCloudPolylineFigureData{polyline, std::move(selectedPoint)},
        attributes, std::move(classifications));
}

// A closed square of side 2 at height z (points 0..3), with an optional tail point 4.
inline PointCloudPolyline makeSquare(double z = 0, const QUuid &trackingUid = QUuid::createUuid())
{
    return makePolyline({{0, 0, z}, {2, 0, z}, {2, 2, z}, {0, 2, z}}, {0, 1, 1, 2, 2, 3, 3, 0},
                        trackingUid);
}

} // namespace lidar_polyline_test
