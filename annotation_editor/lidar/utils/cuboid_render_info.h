#pragma once

#include "annotation_editor/editor/figure_classification_result.h"
#include "annotation_editor/editor_3d/scene_objects/cuboid_interaction_subject.h"

#include "kestrum_common/annotations/annotation_object.h"
#include "kestrum_common/cuboid/point_cloud_cuboid.h"
#include "kestrum_common/lidar/lidar_frame_key.h"

#include <QColor>
#include <QString>
#include <QUuid>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace annotation_editor {

// A cuboid handed to the cuboid manager; without a raycast info it is drawn but not picked.
struct PointCloudCuboidRenderInfo
{
    kestrum::common::pointcloud::PointCloudCuboid cuboid;
    std::optional<CuboidRaycastInfo> raycastInfo;
};

// The occlusion and truncation classes of one cuboid.
struct OcclusionAndTruncationRenderInfo
{
    std::optional<QString> occlusion;
    std::optional<QString> truncation;

    bool operator==(const OcclusionAndTruncationRenderInfo &) const = default;
};

// One frame's cuboid of a cuboid track.
struct LidarFrameCuboidEntry
{
    kestrum::common::LidarFrameKey frameKey;
    kestrum::common::pointcloud::PointCloudCuboid cuboid;

    bool operator==(const LidarFrameCuboidEntry &) const = default;
};

// What the scene reads of a cuboid track (one object over frames): its per-frame cuboids in
// frame order, its annotation object and its classification answers.
struct LidarCuboidTrack
{
    std::optional<kestrum::common::AnnotationObject> annotationObject;
    std::vector<LidarFrameCuboidEntry> frames;
    FigureClassificationForest classifications;

    // The object id of the first per-frame cuboid; none without cuboids.
    [[nodiscard]] std::optional<QUuid> trackingUid() const
    {
        if (frames.empty())
            return std::nullopt;
        return frames.front().cuboid.trackingUid();
    }
    [[nodiscard]] const LidarFrameCuboidEntry *
    entryAt(const kestrum::common::LidarFrameKey &key) const
    {
        for (const auto &entry : frames) {
            if (entry.frameKey == key)
                return &entry;
        }
        return nullptr;
    }

    bool operator==(const LidarCuboidTrack &) const = default;
};

using CuboidsPerFrame = std::map<kestrum::common::LidarFrameKey,
                                 std::vector<kestrum::common::pointcloud::PointCloudCuboid>>;
using CuboidRenderInfosPerFrame =
    std::map<kestrum::common::LidarFrameKey, std::vector<PointCloudCuboidRenderInfo>>;
// A palette lookup by name; none when the palette has no colour for it.
using CuboidServerColorLookup = std::function<std::optional<QColor>(const QString &)>;
using CuboidColorTable = std::map<QString, QColor>;

} // namespace annotation_editor
