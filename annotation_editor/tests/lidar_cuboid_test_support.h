#pragma once

// Cuboids, tracks and classification answers for the cuboid scene tests.

#include "annotation_editor/editor/figure_classification_result.h"
#include "annotation_editor/lidar/utils/cuboid_render_info.h"

#include "kestrum_common/cuboid/point_cloud_cuboid.h"

#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

namespace cuboid_testing {

using kestrum::common::LidarFrameKey;
using kestrum::common::pointcloud::PointCloudCuboid;

// "00000000-0000-0000-0000-0000000000<nn>" as a UUID.
inline QUuid objectId(int n)
{
    return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

inline LidarFrameKey frame(int index)
{
    return {QStringLiteral("f%1").arg(index), index};
}

struct CuboidSpec
{
    int id = 1;
    float x = 0, y = 0, z = 0;
    double dx = 2, dy = 1, dz = 1;
    std::optional<QString> label;
    bool offsetFace = false;
    double yaw = 0;
    std::optional<QUuid> resultUid;
};

inline PointCloudCuboid makeCuboid(const CuboidSpec &spec)
{
    PointCloudCuboid::Fields fields;
    fields.trackingUid = objectId(spec.id);
    fields.resultUid = spec.resultUid;
    fields.label = spec.label;
    fields.px = spec.x;
    fields.py = spec.y;
    fields.pz = spec.z;
    fields.dx = spec.dx;
    fields.dy = spec.dy;
    fields.dz = spec.dz;
    fields.qz = std::sin(spec.yaw / 2);
    fields.qw = std::cos(spec.yaw / 2);
    fields.offsetFace = spec.offsetFace;
    return PointCloudCuboid(fields);
}

inline annotation_editor::FigureClassificationStationPtr
makeStation(const QString &name,
            annotation_editor::AnnotationScope scope = annotation_editor::AnnotationScope::sequence)
{
    auto station = std::make_shared<annotation_editor::FigureClassificationStationConfig>();
    station->classification.classificationByUid = QUuid::createUuid();
    station->classification.classificationByName = name;
    station->scope = scope;
    return station;
}

inline annotation_editor::FigureClassificationResult
makeAnswer(const annotation_editor::FigureClassificationStationPtr &station, const QString &value,
           annotation_editor::FigureClassificationForest children = {},
           std::optional<QString> frameKey = std::nullopt)
{
    return {{QUuid::createUuid(), value}, station, std::move(children), std::move(frameKey)};
}

inline annotation_editor::LidarCuboidTrack
makeTrack(std::optional<QString> objectName,
          std::vector<std::pair<LidarFrameKey, CuboidSpec>> frames,
          annotation_editor::FigureClassificationForest classifications = {})
{
    annotation_editor::LidarCuboidTrack track;
    if (objectName) {
        track.annotationObject = kestrum::common::AnnotationObject{};
        track.annotationObject->objectName = *objectName;
    }
    for (const auto &[frameKey, spec] : frames)
        track.frames.push_back({frameKey, makeCuboid(spec)});
    track.classifications = std::move(classifications);
    return track;
}

} // namespace cuboid_testing
