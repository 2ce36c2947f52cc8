#pragma once

#include "kestrum_common/lidar/lidar_frame_key.h"
#include "scene/math/plane.h"
#include "scene/math/ray.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace kestrum::common {
class GroundSurface;
namespace pointcloud {
class PointCloudCuboid;
}
} // namespace kestrum::common

namespace annotation_editor {

class ClosestPointFinder;

// Where a box standing on a plane sits.
struct SeatedBox
{
    scene::Vec3 position;
    scene::Quat rotation;
};

// The ground under the lidar tools: the reconstructed ground surface of the sequence when one
// exists and is not empty, otherwise the lowest lidar points near a vertical line. World
// coordinates, metres, z up; planes have unit normals.
class SurfaceResolver final
{
public:
    // Asked afresh on every query, so a ground edited or loaded later is seen at once; may
    // return null (no ground).
    using GroundSurfaceProvider =
        std::function<std::shared_ptr<const kestrum::common::GroundSurface>()>;

    // Direction of the downward search ray, and the offset from a query point to its start.
    static const scene::Vec3 kWorldDownVector;
    static const scene::Vec3 kWorldUpShiftVector;

    explicit SurfaceResolver(std::shared_ptr<ClosestPointFinder> pointFinder,
                             GroundSurfaceProvider groundProvider = {});

    [[nodiscard]] ClosestPointFinder &pointFinder() const { return *m_pointFinder; }

    // The reconstructed ground's height at (x, y); none without usable ground.
    [[nodiscard]] std::optional<double> reconstructedGroundHeightAt(double x, double y) const;
    // The ray's first crossing of the reconstructed ground; none without usable ground.
    [[nodiscard]] std::optional<scene::Vec3> raycastGround(const scene::Ray &ray) const;
    // The point with z replaced by the ground height under it: the reconstructed ground where
    // it has a height, else the lowest lidar point within 1 m of the vertical line; none when
    // neither has one. x and y never change.
    [[nodiscard]] QCoro::Task<std::optional<scene::Vec3>>
    projectToGroundSurface(std::optional<kestrum::common::LidarFrameKey> frameFilter,
                           scene::Vec3 point) const;
    // The ground plane under the cuboid's footprint (normal up): from the reconstructed ground
    // when it gives one, else through the three lowest of four lidar ground samples; none with
    // fewer than three samples. The four lookups run concurrently.
    [[nodiscard]] QCoro::Task<std::optional<scene::Plane>>
    getPlaneUnderCuboid(const kestrum::common::pointcloud::PointCloudCuboid &cuboid) const;
    // A plane fitted to the reconstructed ground under a footprint (length along the local x
    // axis, width along local y): Newell's normal over the heights at four points inside the
    // footprint, else the local slope at the centre; none without a height at the centre.
    [[nodiscard]] std::optional<scene::Plane>
    reconstructedGroundPlaneForFootprint(const scene::Vec3 &centre, const scene::Quat &rotation,
                                         double length, double width) const;

    // A box of the given height standing on the plane at (x, y), keeping the rotation's
    // heading. None for a plane whose normal is (nearly) horizontal or any non-finite result.
    [[nodiscard]] static std::optional<SeatedBox> seatBoxOnPlane(const scene::Quat &rotation,
                                                                 const scene::Plane &plane,
                                                                 double x, double y, double height);
    // The rotation whose up axis follows the normal and whose heading is the given rotation's.
    [[nodiscard]] static scene::Quat
    orientationAlignedToNormalPreservingYaw(const scene::Vec3 &normal, const scene::Quat &rotation);

private:
    [[nodiscard]] std::shared_ptr<const kestrum::common::GroundSurface> usableGround() const;

    std::shared_ptr<ClosestPointFinder> m_pointFinder;
    GroundSurfaceProvider m_groundProvider;
};

// The ray's first crossing of the heightfield, marched half a cell at a time and refined by
// bisection; holes are marched over. A ray that starts below the ground never hits. None for
// an empty surface, a ray that misses the grid, or no crossing.
[[nodiscard]] std::optional<scene::Vec3>
raycastGroundHeightfield(const scene::Ray &ray, const kestrum::common::GroundSurface &surface);

} // namespace annotation_editor
