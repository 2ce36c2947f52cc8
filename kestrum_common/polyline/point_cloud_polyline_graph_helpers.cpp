#include "kestrum_common/polyline/point_cloud_polyline_graph_helpers.h"

#include "kestrum_common/annotations/model_errors.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace kestrum::common::pointcloud {

EdgeKey EdgeKey::of(const QUuid &a, const QUuid &b)
{
    if (a.toString(QUuid::WithoutBraces) <= b.toString(QUuid::WithoutBraces))
        return {a, b};
    return {b, a};
}

namespace polyline_graph {

namespace {

const PointCloudPolylinePoint &pointAt(const PointCloudPolyline &polyline, std::int64_t index)
{
    if (index < 0 || std::size_t(index) >= polyline.points().size())
        throw RangeError("Connection entry " + std::to_string(index) +
                         " is outside the polyline's points");
    return polyline.points()[std::size_t(index)];
}

struct UuidHash
{
    size_t operator()(const QUuid &uid) const { return qHash(uid); }
};

} // namespace

std::vector<PointCloudPolylinePoint> neighborsOf(const PointCloudPolyline &polyline,
                                                 const PointCloudPolylinePoint &point)
{
    std::vector<PointCloudPolylinePoint> result;
    const auto &c = polyline.connections();
    const std::int64_t index = point.pointIndexInPolyline();
    for (std::size_t k = 0; k + 1 < c.size(); k += 2) {
        if (c[k] == index)
            result.push_back(pointAt(polyline, c[k + 1]));
        else if (c[k + 1] == index)
            result.push_back(pointAt(polyline, c[k]));
    }
    return result;
}

bool isGraphReachable(const PointCloudPolyline &polyline, const PointCloudPolylinePoint &start,
                      const PointCloudPolylinePoint &goal)
{
    if (start.uid() == goal.uid())
        return true;
    std::deque<PointCloudPolylinePoint> queue{start};
    std::unordered_set<QUuid, UuidHash> visited{start.uid()};
    while (!queue.empty()) {
        const PointCloudPolylinePoint current = queue.front();
        queue.pop_front();
        for (const auto &n : neighborsOf(polyline, current)) {
            if (n.uid() == goal.uid())
                return true;
            if (visited.insert(n.uid()).second)
                queue.push_back(n);
        }
    }
    return false;
}

std::vector<std::vector<PointCloudPolylinePoint>>
allSimplePathsBetween(const PointCloudPolyline &polyline, const PointCloudPolylinePoint &start,
                      const PointCloudPolylinePoint &end)
{
    struct Entry
    {
        PointCloudPolylinePoint point;
        std::vector<PointCloudPolylinePoint> path;
        std::unordered_set<QUuid, UuidHash> visited;
    };
    std::vector<std::vector<PointCloudPolylinePoint>> result;
    // Without any path the depth-first search would enumerate every simple path of the
    // start's component (exponential in branching graphs) only to find nothing.
    if (!isGraphReachable(polyline, start, end))
        return result;
    std::vector<Entry> stack;
    stack.push_back({start, {start}, {start.uid()}});
    while (!stack.empty() && result.size() < kMaxSimplePaths) {
        Entry entry = std::move(stack.back());
        stack.pop_back();
        if (entry.point.uid() == end.uid()) {
            result.push_back(std::move(entry.path));
            continue;
        }
        for (const auto &n : neighborsOf(polyline, entry.point)) {
            if (entry.visited.contains(n.uid()))
                continue;
            Entry next{n, entry.path, entry.visited};
            next.path.push_back(n);
            next.visited.insert(n.uid());
            stack.push_back(std::move(next));
        }
    }
    return result;
}

std::vector<EdgeKey> edgesOnSimplePathsBetween(const PointCloudPolyline &polyline,
                                               const PointCloudPolylinePoint &a,
                                               const PointCloudPolylinePoint &b)
{
    std::vector<EdgeKey> result;
    for (const auto &path : allSimplePathsBetween(polyline, a, b)) {
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const EdgeKey key = EdgeKey::of(path[i].uid(), path[i + 1].uid());
            if (std::find(result.begin(), result.end(), key) == result.end())
                result.push_back(key);
        }
    }
    return result;
}

} // namespace polyline_graph

namespace map_to_cuboid {

std::vector<std::int64_t> getConnectedPointIndices(const PointCloudPolyline &polyline,
                                                   const PointCloudPolylinePoint &point)
{
    std::vector<std::int64_t> result;
    const auto &c = polyline.connections();
    const std::int64_t index = point.pointIndexInPolyline();
    for (std::size_t k = 0; k + 1 < c.size(); k += 2) {
        std::int64_t other = -1;
        if (c[k] == index)
            other = c[k + 1];
        else if (c[k + 1] == index)
            other = c[k];
        else
            continue;
        if (std::find(result.begin(), result.end(), other) == result.end())
            result.push_back(other);
    }
    return result;
}

PointCloudPolyline distanceCrop(const PointCloudPolyline &polyline, const Eigen::Vector3d &centre,
                                double radius)
{
    auto points = std::make_shared<PointCloudPolyline::Points>();
    auto pairs = std::make_shared<PointCloudPolyline::Connections>();
    const auto finish = [&] {
        PointCloudPolyline::Fields f;
        f.points = points;
        f.connections = pairs;
        f.modelVersion = polyline.modelVersion() + 1;
        f.trackingUid = polyline.trackingUid();
        f.sequenceUid = polyline.sequenceUid();
        f.object = polyline.object();
        f.qcStatus = polyline.qcStatus();
        return PointCloudPolyline(std::move(f));
    };
    if (!(radius > 0))
        return finish();

    const auto &input = polyline.points();
    const auto &c = polyline.connections();
    const double r2 = radius * radius;
    constexpr double eps = 1e-9;
    std::vector<std::int64_t> mapped(input.size(), -1);
    // Pair keys: an output pair (a, b) with a < b is new when not seen before.
    std::unordered_set<std::uint64_t> keys;
    const auto append = [&](const Eigen::Vector3d &p) {
        const auto index = std::int64_t(points->size());
        points->emplace_back(index, p.x(), p.y(), p.z());
        return index;
    };
    const auto ensureInsidePoint = [&](std::int64_t i) {
        auto &slot = mapped[std::size_t(i)];
        if (slot < 0) {
            const auto &p = input[std::size_t(i)];
            slot = append({p.x(), p.y(), p.z()});
        }
        return slot;
    };
    const auto addConnection = [&](std::int64_t a, std::int64_t b) {
        if (a == b)
            return;
        const auto lo = std::min(a, b);
        const auto hi = std::max(a, b);
        if (keys.insert((std::uint64_t(lo) << 32) ^ std::uint64_t(hi)).second) {
            pairs->push_back(lo);
            pairs->push_back(hi);
        }
    };

    for (std::size_t k = 0; k + 1 < c.size(); k += 2) {
        const std::int64_t i = c[k];
        const std::int64_t j = c[k + 1];
        if (i < 0 || j < 0 || std::size_t(i) >= input.size() || std::size_t(j) >= input.size())
            throw RangeError("Connection entry outside the polyline's points");
        const Eigen::Vector3d p1(input[std::size_t(i)].x(), input[std::size_t(i)].y(),
                                 input[std::size_t(i)].z());
        const Eigen::Vector3d p2(input[std::size_t(j)].x(), input[std::size_t(j)].y(),
                                 input[std::size_t(j)].z());
        const bool inside1 = (p1 - centre).squaredNorm() <= r2 + eps;
        const bool inside2 = (p2 - centre).squaredNorm() <= r2 + eps;
        const Eigen::Vector3d d = p2 - p1;
        const double a = d.squaredNorm();
        if (a <= eps)
            continue;
        const Eigen::Vector3d f = p1 - centre;
        const double b = 2 * d.dot(f);
        const double cc = f.squaredNorm() - r2;
        double disc = b * b - 4 * a * cc;
        if (disc > -1e-12 && disc < 0)
            disc = 0;
        const auto inRange = [](double t) { return t >= -eps && t <= 1 + eps; };

        if (inside1 && inside2) {
            const auto o1 = ensureInsidePoint(i);
            const auto o2 = ensureInsidePoint(j);
            addConnection(o1, o2);
        } else if (inside1 != inside2) {
            if (disc < 0)
                continue;
            const double t1 = (-b - std::sqrt(disc)) / (2 * a);
            const double t2 = (-b + std::sqrt(disc)) / (2 * a);
            double t = 0;
            if (inRange(t1))
                t = t1;
            else if (inRange(t2))
                t = t2;
            else
                continue;
            t = std::clamp(t, 0.0, 1.0);
            if ((inside1 && t <= eps) || (inside2 && 1 - t <= eps))
                continue;
            const auto inner = ensureInsidePoint(inside1 ? i : j);
            const auto crossing = append(p1 + t * d);
            addConnection(inner, crossing);
        } else {
            if (!(disc > 0))
                continue;
            const double ta = (-b - std::sqrt(disc)) / (2 * a);
            const double tb = (-b + std::sqrt(disc)) / (2 * a);
            double enter = std::min(ta, tb);
            double exit = std::max(ta, tb);
            if (!inRange(enter) || !inRange(exit))
                continue;
            enter = std::clamp(enter, 0.0, 1.0);
            exit = std::clamp(exit, 0.0, 1.0);
            if (exit - enter > eps) {
                const auto e1 = append(p1 + enter * d);
                const auto e2 = append(p1 + exit * d);
                addConnection(e1, e2);
            }
        }
    }

    // Drop points that no kept pair uses (a skipped degenerate pair can leave one).
    std::vector<std::int64_t> remap(points->size(), -1);
    std::size_t used = 0;
    for (const auto entry : *pairs) {
        if (remap[std::size_t(entry)] < 0)
            remap[std::size_t(entry)] = std::int64_t(used++);
    }
    if (used != points->size()) {
        std::int64_t next = 0;
        for (auto &slot : remap) {
            if (slot >= 0)
                slot = next++;
        }
        auto compact = std::make_shared<PointCloudPolyline::Points>();
        compact->reserve(used);
        for (std::size_t k = 0; k < points->size(); ++k) {
            if (remap[k] >= 0) {
                const auto &p = (*points)[k];
                compact->emplace_back(remap[k], p.x(), p.y(), p.z());
            }
        }
        for (auto &entry : *pairs)
            entry = remap[std::size_t(entry)];
        points = std::move(compact);
    }
    return finish();
}

std::optional<PointCloudCuboid> toPointCloudCuboid(const PointCloudPolyline &polyline,
                                                   std::optional<QUuid> trackingUid)
{
    const auto &box = polyline.orientedHorizontalBoundingBox();
    if (!box)
        return std::nullopt;
    const auto raise = [](double v) { return std::isnan(v) ? v : std::max(v, 2.0); };
    PointCloudCuboid::Fields f;
    f.label = QStringLiteral("stub");
    f.trackingUid = trackingUid ? *trackingUid : createTimeBasedUuid();
    f.dx = raise(box->length);
    f.dy = raise(box->width);
    f.dz = raise(box->height);
    f.px = box->center[0];
    f.py = box->center[1];
    f.pz = box->center[2];
    f.qx = 0;
    f.qy = 0;
    f.qz = std::sin(box->yaw / 2);
    f.qw = std::cos(box->yaw / 2);
    return PointCloudCuboid::fromWorldSpacePositionAndRotation(f);
}

} // namespace map_to_cuboid

} // namespace kestrum::common::pointcloud
