#pragma once

#include "annotation_editor/utils/closest_point_finder.h"

#include <memory>
#include <optional>
#include <vector>

namespace annotation_editor {

class VisiblePointCloudPointsIterator;

// The closest-point finder over the points of the loaded lidar frames, walked with the
// visible-points iterator (frames at once on worker threads when its decoder allows). Keeps
// no state between searches; each search runs while the caller waits, so it reads the scene
// only on the caller's thread, and the one-ray answer is a finished future.
class ClosestPointFinderCpu final : public ClosestPointFinder
{
public:
    explicit ClosestPointFinderCpu(std::shared_ptr<VisiblePointCloudPointsIterator> iterator);
    ~ClosestPointFinderCpu() override;

    [[nodiscard]] QFuture<std::optional<scene::Vec3>>
    getClosestPointWithMinZValue(const std::optional<kestrum::common::LidarFrameKey> &frameFilter,
                                 bool includeAllPoints, const scene::Ray &ray,
                                 bool returnNearestWhenNoneWithin, float maxDistance) override;
    // The same search without the future.
    [[nodiscard]] std::optional<scene::Vec3>
    closestPointWithMinZValue(const std::optional<kestrum::common::LidarFrameKey> &frameFilter,
                              bool includeAllPoints, const scene::Ray &ray,
                              bool returnNearestWhenNoneWithin, float maxDistance) const;

    // For each ray in order, the lowest of all points (every point of the loaded frames, or
    // of the filtered frame; no visibility filters) whose squared distance to the ray is
    // below 1, the first one walked on equal heights; none for a ray without such a point.
    [[nodiscard]] std::vector<std::optional<scene::Vec3>> getClosestPointsWithMinZValueForRays(
        const std::optional<kestrum::common::LidarFrameKey> &frameFilter,
        const std::vector<scene::Ray> &rays) const;

    [[nodiscard]] VisiblePointCloudPointsIterator &iterator() const { return *m_iterator; }

private:
    std::shared_ptr<VisiblePointCloudPointsIterator> m_iterator;
};

// Makes the closest-point finders of the lidar tools (there is one implementation).
class ClosestPointFinderFactory final
{
public:
    [[nodiscard]] static std::shared_ptr<ClosestPointFinder>
    createInstance(std::shared_ptr<VisiblePointCloudPointsIterator> iterator);
};

} // namespace annotation_editor
