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

    // The point with the lowest z among the points whose squared distance to the ray (a
    // half-line: points behind the origin are measured to the origin) is below maxDistance²;
    // among equally low points the first one walked. When no point is that close: the point
    // nearest to the ray when returnNearestWhenNoneWithin is set, else none. `frameFilter`
    // restricts the search to one frame; includeAllPoints false searches only the points the
    // user sees (hidden points, locked categories, points outside the chunk box or beyond the
    // distance-from-ego filter left out).
    [[nodiscard]] virtual QFuture<std::optional<scene::Vec3>>
    getClosestPointWithMinZValue(const std::optional<kestrum::common::LidarFrameKey> &frameFilter,
                                 bool includeAllPoints, const scene::Ray &ray,
                                 bool returnNearestWhenNoneWithin, float maxDistance) = 0;
};

} // namespace annotation_editor
