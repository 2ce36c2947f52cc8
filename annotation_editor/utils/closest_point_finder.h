#pragma once

#include "kestrum_common/lidar/lidar_frame_key.h"
#include "scene/math/ray.h"

#include <QFuture>

#include <optional>

namespace annotation_editor {

// Finds, among the points of the loaded lidar frames, the lowest point near a ray. The
// surface resolver asks for ground points through it; implementations may search off the UI
// thread (the answer is a future).
class ClosestPointFinder
{
public:
    virtual ~ClosestPointFinder() = default;

    // The point with the lowest z among the points whose squared distance to the ray is below
    // maxDistance²; none when no point is that close (no fall-back to the nearest point).
    // `frameFilter` restricts the search to one frame.
    [[nodiscard]] virtual QFuture<std::optional<scene::Vec3>>
    getClosestPointWithMinZValue(const std::optional<kestrum::common::LidarFrameKey> &frameFilter,
                                 const scene::Ray &ray, float maxDistance) = 0;
};

} // namespace annotation_editor
