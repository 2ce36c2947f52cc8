#pragma once

// Frames, layers and labels for the point-cloud manager's tests (headless and GL).

#include "annotation_editor/editor_3d/visibility/frame_points_layer.h"
#include "annotation_editor/lidar/utils/lidar_data_mesh_manager.h"
#include "annotation_editor/lidar/utils/lidar_point_extra_info_attribute.h"
#include "kestrum_binary/typed_array.h"
#include "kestrum_common/lidar/lidar_frame.h"
#include "kestrum_common/mask/list_based_segmentation_data.h"
#include "scene/core/buffer_attribute.h"
#include "scene/math/scene_math.h"
#include "scene/objects/points.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace point_cloud_testing {

using Point = std::array<float, 3>;

// A frame's layer with its points as half floats, its sensor at the position with the heading.
inline annotation_editor::FramePointsLayerPtr
makePointsLayer(const QString &key, int index, const std::vector<Point> &points,
                const Eigen::Vector3d &sensorPosition = Eigen::Vector3d::Zero(),
                const Eigen::Quaterniond &heading = Eigen::Quaterniond::Identity())
{
    kestrum::common::LidarFrame frame;
    frame.index = index;
    frame.frameKey = {key, index};
    frame.data.points =
        kestrum::binary::TypedArray::create(kestrum::binary::KestrumBinaryType::float16LikeArray,
                                            static_cast<qint64>(points.size() * 3));
    auto halves = frame.data.points->as<std::uint16_t>();
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (int c = 0; c < 3; ++c)
            halves[i * 3 + static_cast<std::size_t>(c)] = scene::floatToHalf(points[i][c]);
    }
    frame.data.sensor =
        kestrum::common::LidarSensor(sensorPosition, sensorPosition, heading, heading);
    return std::make_shared<annotation_editor::FramePointsLayer>(frame);
}

inline kestrum::common::ListBasedSegmentationData
makeSegmentation(std::vector<std::uint8_t> labels, std::vector<std::uint16_t> instanceIds)
{
    return kestrum::common::ListBasedSegmentationData(
        std::make_shared<std::vector<std::uint8_t>>(std::move(labels)),
        std::make_shared<std::vector<std::uint16_t>>(std::move(instanceIds)));
}

inline scene::BufferAttribute &extraInfoOf(const scene::Points &object)
{
    return *annotation_editor::LidarPointExtraInfoAttribute::get(*object.geometry);
}

// "1" for every point whose given bit is set, "0" otherwise, in point order.
inline QString
bitsOf(const scene::Points &object,
       std::uint8_t bit = annotation_editor::LidarPointExtraInfoAttribute::kInvisibleBit)
{
    QString text;
    for (const auto byte : extraInfoOf(object).values<std::uint8_t>())
        text += (byte & bit) ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

} // namespace point_cloud_testing
