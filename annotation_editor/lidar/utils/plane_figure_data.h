#pragma once

#include "kestrum_common/lidar/frame_index_in_sequence_based_list.h"

#include <QUuid>

#include <Eigen/Geometry>

#include <cstdint>
#include <optional>

namespace annotation_editor {

// A plane fitted in the point cloud: its unit normal (the x axis turned by the rotation), the
// rotation and the centroid, in world metres.
struct Plane3dData
{
    Eigen::Vector3d normal = Eigen::Vector3d::UnitX();
    Eigen::Quaterniond rotation = Eigen::Quaterniond::Identity();
    Eigen::Vector3d centroid = Eigen::Vector3d::Zero();
};

// The data of a plane figure: the plane once it has been fitted.
struct PointCloudPlaneFigureData
{
    std::optional<Plane3dData> plane;
};

// A reference figure of a lidar-to-lidar calibration: one optional plane per frame, drawn in
// the figure's own colour (ARGB, fixed for the figure's life).
struct LidarToLidarReferenceFigure
{
    QUuid id;
    int version = 0;
    kestrum::common::FrameIndexInSequenceBasedList<std::optional<PointCloudPlaneFigureData>>
        planesByFrame{{0, -1}, std::nullopt};
    std::uint32_t color = 0xFFFFFFFF;
};

} // namespace annotation_editor
