#pragma once

#include "kestrum_common/lidar/lidar_frame_key.h"

#include <Eigen/Geometry>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace annotation_editor {

// The instance the point shader paints in the highlight colour.
struct HighlightedPointsConfig
{
    int categoryId = 0;
    int instanceId = 0;

    bool operator==(const HighlightedPointsConfig &) const = default;
};

// Per frame, the only point indices to show; a frame without an entry shows none.
struct ShowOnlyPointsConfig
{
    std::map<kestrum::common::LidarFrameKey, std::vector<std::int64_t>> pointIndicesPerFrame;

    bool operator==(const ShowOnlyPointsConfig &) const = default;
};

// Per frame, the point indices inside the current chunk box; a frame without an entry shows
// no points while the chunk display is on.
struct ShowPointsInChunkConfig
{
    std::map<kestrum::common::LidarFrameKey, std::vector<std::int64_t>> chunkPointIndicesPerFrame;

    bool operator==(const ShowPointsInChunkConfig &) const = default;
};

// The categories to which the shown points are limited; empty means no restriction.
struct ShowOnlyCategoriesConfig
{
    std::vector<int> categories;

    bool operator==(const ShowOnlyCategoriesConfig &) const = default;
};

// The category and instance of every point of one frame, as an instance segmentation figure
// holds them.
struct FigurePointsFilterFrame
{
    kestrum::common::LidarFrameKey frameKey;
    std::vector<std::uint8_t> categories;
    std::vector<std::uint16_t> instanceIds;
};

// Keeps only the points of one figure instance visible. Compared by identity: the manager
// recomputes for every new filter object, even an equal one.
struct FigurePointsFilter
{
    std::vector<FigurePointsFilterFrame> figureData;
    int categoryId = 0;
    int instanceId = 0;

    [[nodiscard]] const FigurePointsFilterFrame *
    frameData(const kestrum::common::LidarFrameKey &frameKey) const;
};

using FigurePointsFilterPtr = std::shared_ptr<const FigurePointsFilter>;

// The lidar-to-lidar calibration of one frame: a translation and a rotation of its points.
struct LidarToLidarFrameCalibrationParams
{
    Eigen::Vector3d positionDelta = Eigen::Vector3d::Zero();
    Eigen::Quaterniond rotation = Eigen::Quaterniond::Identity();

    [[nodiscard]] static LidarToLidarFrameCalibrationParams emptyParams() { return {}; }
};

// Calibration parameters by the frame's index in the sequence.
using LidarToLidarCalibrationByFrame = std::map<int, LidarToLidarFrameCalibrationParams>;

} // namespace annotation_editor
