#pragma once

#include "annotation_editor/editor/figure_classification_result.h"
#include "kestrum_common/lidar/lidar_frame_key.h"
#include "kestrum_common/polyline/point_cloud_polyline.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace annotation_editor {

// What the scene draws of one 3D polyline track: its polyline in each frame where it exists
// (in frame-map order), the selected point and the classification answers. Two values are
// equal when their frames hold the same polylines (the polylines compare by list identity).
struct Polyline3dTrack
{
    std::vector<
        std::pair<kestrum::common::LidarFrameKey, kestrum::common::pointcloud::PointCloudPolyline>>
        frames;
    std::optional<kestrum::common::pointcloud::PointCloudPolylinePoint> selectedPoint;
    FigureClassificationForest classifications;

    // The tracking uid of the first frame's polyline; none without frames.
    [[nodiscard]] std::optional<QUuid> trackingUid() const
    {
        if (frames.empty())
            return std::nullopt;
        return frames.front().second.trackingUid();
    }
    [[nodiscard]] const kestrum::common::pointcloud::PointCloudPolyline *
    polylineAt(const kestrum::common::LidarFrameKey &frameKey) const
    {
        for (const auto &[key, polyline] : frames) {
            if (key == frameKey)
                return &polyline;
        }
        return nullptr;
    }

    bool operator==(const Polyline3dTrack &) const = default;
};

using Polyline3dTrackPtr = std::shared_ptr<const Polyline3dTrack>;

} // namespace annotation_editor
