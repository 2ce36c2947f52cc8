#include "annotation_editor/utils/closest_point_finder_cpu.h"

#include "annotation_editor/tools/common/visible_point_cloud_points_iterator.h"

#include <QFuture>

#include <limits>
#include <stdexcept>

namespace annotation_editor {

namespace {

// Ray::distanceSqToPoint, inlined for the per-point loops: the distance to the half-line,
// points behind the origin measured to the origin.
inline float closestPointRayDistanceSquared(const scene::Vec3 &origin, const scene::Vec3 &direction,
                                            const scene::Vec3 &point)
{
    const scene::Vec3 offset = point - origin;
    const float t = offset.dot(direction);
    if (t < 0.0f)
        return offset.squaredNorm();
    return (offset - direction * t).squaredNorm();
}

inline scene::Vec3 closestPointWorldPosition(const LidarPointIterationInfo &point)
{
    return {float(point.x), float(point.y), float(point.z)};
}

// One frame's share of the one-ray search, or the merge of several in frame order.
struct ClosestPointSearch
{
    bool found = false;
    scene::Vec3 lowest = scene::Vec3::Zero();
    std::optional<scene::Vec3> nearest;
    float nearestDistance = std::numeric_limits<float>::infinity();

    // The later frame's answer after this one's: a lower point replaces the lowest, a strictly
    // nearer one the nearest, so ties keep the first point walked.
    void mergeLater(const ClosestPointSearch &later)
    {
        if (later.found && (!found || later.lowest.z() < lowest.z())) {
            lowest = later.lowest;
            found = true;
        }
        if (later.nearest && later.nearestDistance < nearestDistance) {
            nearest = later.nearest;
            nearestDistance = later.nearestDistance;
        }
    }
};

constexpr float kRaysSearchDistanceSquared = 1.0f;

// One ray's state in the many-ray search.
struct ClosestPointRayBest
{
    bool found = false;
    scene::Vec3 best = scene::Vec3::Zero();
};

} // namespace

ClosestPointFinderCpu::ClosestPointFinderCpu(
    std::shared_ptr<VisiblePointCloudPointsIterator> iterator)
    : m_iterator(std::move(iterator))
{
    if (!m_iterator)
        throw std::invalid_argument("A closest-point finder needs a points iterator");
}

ClosestPointFinderCpu::~ClosestPointFinderCpu() = default;

QFuture<std::optional<scene::Vec3>> ClosestPointFinderCpu::getClosestPointWithMinZValue(
    const std::optional<kestrum::common::LidarFrameKey> &frameFilter, bool includeAllPoints,
    const scene::Ray &ray, bool returnNearestWhenNoneWithin, float maxDistance)
{
    return QtFuture::makeReadyFuture(closestPointWithMinZValue(
        frameFilter, includeAllPoints, ray, returnNearestWhenNoneWithin, maxDistance));
}

std::optional<scene::Vec3> ClosestPointFinderCpu::closestPointWithMinZValue(
    const std::optional<kestrum::common::LidarFrameKey> &frameFilter, bool includeAllPoints,
    const scene::Ray &ray, bool returnNearestWhenNoneWithin, float maxDistance) const
{
    const float limit = maxDistance * maxDistance;
    const scene::Vec3 origin = ray.origin;
    const scene::Vec3 direction = ray.direction;
    VisiblePointsWalkOptions options;
    options.frameFilter = frameFilter;
    const auto perFrame = m_iterator->mapFrames<ClosestPointSearch>(
        includeAllPoints, options, [&](const VisiblePointsFrame &frame) {
            ClosestPointSearch search;
            frame.forEachPoint([&](const LidarPointIterationInfo &info) {
                const scene::Vec3 point = closestPointWorldPosition(info);
                const float distance = closestPointRayDistanceSquared(origin, direction, point);
                if (search.found) {
                    if (distance < limit && point.z() < search.lowest.z())
                        search.lowest = point;
                } else if (distance < limit) {
                    search.found = true;
                    search.lowest = point;
                } else if (distance < search.nearestDistance) {
                    search.nearest = point;
                    search.nearestDistance = distance;
                }
            });
            return search;
        });
    ClosestPointSearch merged;
    for (const ClosestPointSearch &search : perFrame)
        merged.mergeLater(search);
    if (merged.found)
        return merged.lowest;
    if (returnNearestWhenNoneWithin)
        return merged.nearest;
    return std::nullopt;
}

std::vector<std::optional<scene::Vec3>> ClosestPointFinderCpu::getClosestPointsWithMinZValueForRays(
    const std::optional<kestrum::common::LidarFrameKey> &frameFilter,
    const std::vector<scene::Ray> &rays) const
{
    if (rays.empty())
        return {};
    VisiblePointsWalkOptions options;
    options.frameFilter = frameFilter;
    const auto perFrame = m_iterator->mapFrames<std::vector<ClosestPointRayBest>>(
        true, options, [&rays](const VisiblePointsFrame &frame) {
            std::vector<ClosestPointRayBest> best(rays.size());
            frame.forEachPoint([&](const LidarPointIterationInfo &info) {
                const scene::Vec3 point = closestPointWorldPosition(info);
                for (std::size_t r = 0; r < rays.size(); ++r) {
                    const float distance =
                        closestPointRayDistanceSquared(rays[r].origin, rays[r].direction, point);
                    if (!(distance < kRaysSearchDistanceSquared))
                        continue;
                    ClosestPointRayBest &ray = best[r];
                    if (!ray.found || point.z() < ray.best.z()) {
                        ray.found = true;
                        ray.best = point;
                    }
                }
            });
            return best;
        });
    std::vector<ClosestPointRayBest> merged(rays.size());
    for (const auto &frameBest : perFrame) {
        for (std::size_t r = 0; r < rays.size() && r < frameBest.size(); ++r) {
            if (frameBest[r].found &&
                (!merged[r].found || frameBest[r].best.z() < merged[r].best.z()))
                merged[r] = frameBest[r];
        }
    }
    std::vector<std::optional<scene::Vec3>> answers(rays.size());
    for (std::size_t r = 0; r < rays.size(); ++r) {
        if (merged[r].found)
            answers[r] = merged[r].best;
    }
    return answers;
}

std::shared_ptr<ClosestPointFinder>
ClosestPointFinderFactory::createInstance(std::shared_ptr<VisiblePointCloudPointsIterator> iterator)
{
    return std::make_shared<ClosestPointFinderCpu>(std::move(iterator));
}

} // namespace annotation_editor
