#include "annotation_editor/utils/surface_resolver.h"

#include "annotation_editor/utils/closest_point_finder.h"

#include "kestrum_common/cuboid/point_cloud_cuboid.h"
#include "kestrum_common/ground/ground_surface.h"

#include <QCoroFuture>

#include <Eigen/Geometry>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace annotation_editor {

namespace {

using Vector3d = Eigen::Vector3d;

constexpr double kProjectionSearchRadius = 1.0;
constexpr double kShortestNewellNormal = 1e-9;
constexpr double kFlatNormalZ = 1e-6;
constexpr double kVerticalRayHorizontalLength = 1e-9;
constexpr double kParallelRayComponent = 1e-12;
constexpr int kMaxHeightfieldSteps = 8192;
constexpr int kGroundBisectionRounds = 24;
// Relative room above the highest cell for the rounding of the bilinear interpolation.
constexpr double kHeightfieldClearance = 1e-9;

bool allFinite(const scene::Vec3 &vector)
{
    return vector.allFinite();
}

// The plane through the point with the normal turned upwards; none for a zero or non-finite
// normal.
std::optional<scene::Plane> upwardPlane(Vector3d normal, const Vector3d &point)
{
    const double length = normal.norm();
    if (!(length > 0.0) || !std::isfinite(length))
        return std::nullopt;
    normal /= length;
    if (normal.z() < 0)
        normal = -normal;
    const scene::Plane plane{normal.cast<float>(), static_cast<float>(-normal.dot(point))};
    if (!allFinite(plane.normal) || !std::isfinite(plane.constant))
        return std::nullopt;
    return plane;
}

// Newell's normal of the polygon through the samples (the last joined to the first).
Vector3d newellNormal(const std::vector<Vector3d> &samples)
{
    Vector3d normal = Vector3d::Zero();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Vector3d &current = samples[i];
        const Vector3d &next = samples[(i + 1) % samples.size()];
        normal.x() += (current.y() - next.y()) * (current.z() + next.z());
        normal.y() += (current.z() - next.z()) * (current.x() + next.x());
        normal.z() += (current.x() - next.x()) * (current.y() + next.y());
    }
    return normal;
}

// The slope of the ground along one axis at a point of height h0, from the heights one cell
// to each side (central, one-sided or none).
double groundSlope(std::optional<double> lower, std::optional<double> upper, double h0,
                   double cellSize)
{
    if (lower && upper)
        return (*upper - *lower) / (2 * cellSize);
    if (upper)
        return (*upper - h0) / cellSize;
    if (lower)
        return (h0 - *lower) / cellSize;
    return 0.0;
}

std::optional<scene::Vec3> bisectGroundCrossing(const Vector3d &origin, const Vector3d &direction,
                                                double above, double below,
                                                const kestrum::common::GroundSurface &surface)
{
    for (int round = 0; round < kGroundBisectionRounds; ++round) {
        const double middle = (above + below) / 2;
        const Vector3d point = origin + direction * middle;
        const std::optional<double> height = surface.groundHeightAt(point.x(), point.y());
        if (!height)
            return std::nullopt;
        if (point.z() - *height > 0)
            above = middle;
        else
            below = middle;
    }
    const Vector3d point = origin + direction * ((above + below) / 2);
    const std::optional<double> height = surface.groundHeightAt(point.x(), point.y());
    if (!height)
        return std::nullopt;
    return scene::Vec3(float(point.x()), float(point.y()), float(*height));
}

// Narrows [entry, exit] to the parameters where one coordinate of the ray lies in [low, high];
// false when the ray runs parallel outside the range.
bool clipHeightfieldSlab(double origin, double direction, double low, double high, double &entry,
                         double &exit)
{
    if (std::abs(direction) < kParallelRayComponent)
        return origin >= low && origin <= high;
    double first = (low - origin) / direction;
    double second = (high - origin) / direction;
    if (first > second)
        std::swap(first, second);
    entry = std::max(entry, std::max(first, 0.0));
    exit = std::min(exit, second);
    return true;
}

} // namespace

const scene::Vec3 SurfaceResolver::kWorldDownVector(0.0f, 0.0f, -1.0f);
const scene::Vec3 SurfaceResolver::kWorldUpShiftVector(0.0f, 0.0f, 100.0f);

SurfaceResolver::SurfaceResolver(std::shared_ptr<ClosestPointFinder> pointFinder,
                                 GroundSurfaceProvider groundProvider)
    : m_pointFinder(std::move(pointFinder)), m_groundProvider(std::move(groundProvider))
{}

std::shared_ptr<const kestrum::common::GroundSurface> SurfaceResolver::usableGround() const
{
    if (!m_groundProvider)
        return nullptr;
    auto surface = m_groundProvider();
    if (!surface || surface->isEmpty())
        return nullptr;
    return surface;
}

std::optional<double> SurfaceResolver::reconstructedGroundHeightAt(double x, double y) const
{
    const auto surface = usableGround();
    return surface ? surface->groundHeightAt(x, y) : std::nullopt;
}

std::optional<scene::Vec3> SurfaceResolver::raycastGround(const scene::Ray &ray) const
{
    const auto surface = usableGround();
    return surface ? raycastGroundHeightfield(ray, *surface) : std::nullopt;
}

QCoro::Task<std::optional<scene::Vec3>>
SurfaceResolver::projectToGroundSurface(std::optional<kestrum::common::LidarFrameKey> frameFilter,
                                        scene::Vec3 point) const
{
    if (const auto height = reconstructedGroundHeightAt(point.x(), point.y()))
        co_return scene::Vec3(point.x(), point.y(), float(*height));
    // Only values are used after the wait: the resolver may be gone by then.
    const std::shared_ptr<ClosestPointFinder> finder = m_pointFinder;
    const std::optional<scene::Vec3> ground = co_await finder->getClosestPointWithMinZValue(
        frameFilter, false, scene::Ray{point + kWorldUpShiftVector, kWorldDownVector}, false,
        float(kProjectionSearchRadius));
    if (!ground)
        co_return std::nullopt;
    co_return scene::Vec3(point.x(), point.y(), ground->z());
}

QCoro::Task<std::optional<scene::Plane>> SurfaceResolver::getPlaneUnderCuboid(
    const kestrum::common::pointcloud::PointCloudCuboid &cuboid) const
{
    const scene::Vec3 centre = cuboid.getWorldThreePosition();
    const scene::Quat rotation = cuboid.getWorldThreeQuaternion().cast<float>();
    if (auto plane =
            reconstructedGroundPlaneForFootprint(centre, rotation, cuboid.dx(), cuboid.dy()))
        co_return plane;

    const double longer = std::max(cuboid.dx(), cuboid.dy());
    const double shorter = std::min(cuboid.dx(), cuboid.dy());
    const scene::Vec3 along = cuboid.worldForwardVector() * float(longer / 4);
    const scene::Vec3 across = cuboid.worldLeftVector() * float(shorter / 2);
    const std::array<scene::Vec3, 4> samples{centre + along + across, centre + along - across,
                                             centre - along + across, centre - along - across};
    const std::shared_ptr<ClosestPointFinder> finder = m_pointFinder;
    std::array<QFuture<std::optional<scene::Vec3>>, 4> lookups;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        lookups[i] = finder->getClosestPointWithMinZValue(
            std::nullopt, false, scene::Ray{samples[i] + kWorldUpShiftVector, kWorldDownVector},
            false, float(shorter / 4));
    }
    std::vector<Vector3d> found;
    for (auto &lookup : lookups) {
        if (const std::optional<scene::Vec3> point = co_await lookup)
            found.push_back(point->cast<double>());
    }
    if (found.size() < 3)
        co_return std::nullopt;
    std::stable_sort(found.begin(), found.end(),
                     [](const Vector3d &a, const Vector3d &b) { return a.z() < b.z(); });
    const Vector3d &lowest = found[0];
    const Vector3d &second = found[1];
    const Vector3d &third = found[2];
    co_return upwardPlane((second - third).cross(lowest - third), lowest);
}

std::optional<scene::Plane> SurfaceResolver::reconstructedGroundPlaneForFootprint(
    const scene::Vec3 &centre, const scene::Quat &rotation, double length, double width) const
{
    const auto surface = usableGround();
    if (!surface)
        return std::nullopt;
    const Vector3d c = centre.cast<double>();
    const Eigen::Quaterniond q = rotation.cast<double>();
    const Vector3d u = (q * Vector3d::UnitX()) * (length / 4);
    const Vector3d v = (q * Vector3d::UnitY()) * (width / 4);
    std::vector<Vector3d> samples;
    for (const Vector3d &corner :
         {Vector3d(c + u + v), Vector3d(c + u - v), Vector3d(c - u - v), Vector3d(c - u + v)}) {
        if (const auto height = surface->groundHeightAt(corner.x(), corner.y()))
            samples.emplace_back(corner.x(), corner.y(), *height);
    }
    if (samples.size() > 2) {
        const Vector3d normal = newellNormal(samples);
        if (normal.norm() >= kShortestNewellNormal) {
            Vector3d centroid = Vector3d::Zero();
            for (const Vector3d &sample : samples)
                centroid += sample;
            centroid /= double(samples.size());
            if (auto plane = upwardPlane(normal, centroid))
                return plane;
        }
    }

    const std::optional<double> h0 = surface->groundHeightAt(c.x(), c.y());
    if (!h0)
        return std::nullopt;
    const double s = surface->cellSize();
    const double slopeX = groundSlope(surface->groundHeightAt(c.x() - s, c.y()),
                                      surface->groundHeightAt(c.x() + s, c.y()), *h0, s);
    const double slopeY = groundSlope(surface->groundHeightAt(c.x(), c.y() - s),
                                      surface->groundHeightAt(c.x(), c.y() + s), *h0, s);
    return upwardPlane(Vector3d(-slopeX, -slopeY, 1.0), Vector3d(c.x(), c.y(), *h0));
}

std::optional<SeatedBox> SurfaceResolver::seatBoxOnPlane(const scene::Quat &rotation,
                                                         const scene::Plane &plane, double x,
                                                         double y, double height)
{
    const Vector3d rawNormal = plane.normal.cast<double>();
    const double length = rawNormal.norm();
    if (!(length > 0.0) || !std::isfinite(length))
        return std::nullopt;
    // Scaled together, so a plane given with a normal of another length stays the same plane.
    Vector3d normal = rawNormal / length;
    const double constant = plane.constant / length;
    // A (nearly) horizontal normal puts the surface at infinity.
    if (std::abs(normal.z()) < kFlatNormalZ)
        return std::nullopt;
    const Vector3d surfacePoint(x, y, -(normal.x() * x + normal.y() * y + constant) / normal.z());
    if (normal.z() < 0)
        normal = -normal;
    const Vector3d position = surfacePoint + normal * (height / 2);
    const scene::Quat orientation =
        orientationAlignedToNormalPreservingYaw(normal.cast<float>(), rotation);
    const scene::Vec3 seatedPosition = position.cast<float>();
    if (!allFinite(seatedPosition) || !orientation.coeffs().allFinite())
        return std::nullopt;
    return SeatedBox{seatedPosition, orientation};
}

scene::Quat SurfaceResolver::orientationAlignedToNormalPreservingYaw(const scene::Vec3 &normal,
                                                                     const scene::Quat &rotation)
{
    const Eigen::Quaterniond tilt =
        Eigen::Quaterniond::FromTwoVectors(Vector3d::UnitZ(), normal.cast<double>().normalized());
    const Vector3d forward = rotation.cast<double>() * Vector3d::UnitX();
    const double yaw = std::atan2(forward.y(), forward.x());
    const Eigen::Quaterniond heading(Eigen::AngleAxisd(yaw, Vector3d::UnitZ()));
    return (tilt * heading).normalized().cast<float>();
}

std::optional<scene::Vec3> raycastGroundHeightfield(const scene::Ray &ray,
                                                    const kestrum::common::GroundSurface &surface)
{
    if (surface.isEmpty())
        return std::nullopt;
    const Vector3d origin = ray.origin.cast<double>();
    const Vector3d direction = ray.direction.cast<double>();
    const double horizontal = std::hypot(direction.x(), direction.y());
    if (horizontal < kVerticalRayHorizontalLength) {
        const std::optional<double> ground = surface.groundHeightAt(origin.x(), origin.y());
        if (!ground || !(direction.z() < 0))
            return std::nullopt;
        if ((*ground - origin.z()) / direction.z() < 0)
            return std::nullopt;
        return scene::Vec3(float(origin.x()), float(origin.y()), float(*ground));
    }

    const double cellSize = surface.cellSize();
    double entry = 0.0;
    double exit = std::numeric_limits<double>::infinity();
    if (!clipHeightfieldSlab(origin.x(), direction.x(), surface.originX(),
                             surface.originX() + surface.cols() * cellSize, entry, exit) ||
        !clipHeightfieldSlab(origin.y(), direction.y(), surface.originY(),
                             surface.originY() + surface.rows() * cellSize, entry, exit))
        return std::nullopt;
    if (!(entry <= exit) || !std::isfinite(exit))
        return std::nullopt;

    const double step = cellSize * 0.5 / horizontal;
    if (!(step > 0.0) || !std::isfinite(step))
        return std::nullopt;
    struct Sample
    {
        double t;
        double difference;
    };
    // Samples above the highest cell cannot be at or below the ground: they are not looked
    // up. Such a sample only becomes the previous one (when it has a height), so the last of
    // them is looked up when a later sample needs it; the march is the same as sampling all.
    const std::optional<double> highest = surface.highestHeight();
    const double clearHeight = highest ? *highest + kHeightfieldClearance * (1 + std::abs(*highest))
                                       : std::numeric_limits<double>::infinity();
    std::optional<double> skippedT;
    std::optional<Sample> previous;
    double t = entry;
    for (int i = 0; i < kMaxHeightfieldSteps && t <= exit + step; ++i) {
        const double sampleT = std::min(t, exit);
        t += step;
        if (origin.z() + direction.z() * sampleT > clearHeight) {
            skippedT = sampleT;
            previous.reset();
            if (sampleT >= exit)
                break;
            continue;
        }
        if (skippedT) {
            const Vector3d skipped = origin + direction * *skippedT;
            if (const auto height = surface.groundHeightAt(skipped.x(), skipped.y()))
                previous = Sample{*skippedT, skipped.z() - *height};
            skippedT.reset();
        }
        const Vector3d point = origin + direction * sampleT;
        const std::optional<double> height = surface.groundHeightAt(point.x(), point.y());
        if (!height) {
            previous.reset();
        } else {
            const double difference = point.z() - *height;
            if (previous && previous->difference >= 0 && difference <= 0) {
                if (auto hit =
                        bisectGroundCrossing(origin, direction, previous->t, sampleT, surface))
                    return hit;
                previous.reset();
            } else {
                previous = Sample{sampleT, difference};
            }
        }
        if (sampleT >= exit)
            break;
    }
    return std::nullopt;
}

} // namespace annotation_editor
