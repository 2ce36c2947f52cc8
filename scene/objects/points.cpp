#include "scene/objects/points.h"

#include "scene/core/raycaster.h"

#include <cmath>

namespace scene {

void Points::raycast(const Raycaster &raycaster, std::vector<Intersection> &out) const
{
    if (!geometry)
        return;
    const BufferAttribute *position = geometry->attribute("position");
    if (!position)
        return;
    const Mat4 &world = matrixWorld();
    const float threshold = raycaster.pointsThreshold;
    Sphere bounds = geometry->boundingSphere().transformed(world);
    if (bounds.isEmpty())
        return;
    bounds.radius += threshold;
    if (!raycaster.ray.intersectsSphere(bounds))
        return;
    // Test in local space with the threshold scaled by the mean scale of the object.
    const Mat4 inverse = world.inverse();
    const Ray local = raycaster.ray.transformed(inverse);
    const Vec3 scale = worldScale().cwiseAbs();
    const float meanScale = (scale.x() + scale.y() + scale.z()) / 3.0f;
    const float localThreshold = meanScale > 0.0f ? threshold / meanScale : threshold;
    const float localThresholdSq = localThreshold * localThreshold;
    const BufferAttribute *index = geometry->index();
    const auto [first, end] = geometry->clampedRange();
    const std::size_t vertexCount = position->count();
    for (std::size_t i = first; i < end; ++i) {
        const std::size_t vertex = index ? index->indexAt(i) : i;
        if (vertex >= vertexCount)
            continue;
        const Vec3 p = position->vec3(vertex);
        if (local.distanceSqToPoint(p) >= localThresholdSq)
            continue;
        // The closest point of the ray to the vertex, in world space.
        const float t = std::max(0.0f, (p - local.origin).dot(local.direction));
        const Vec3 onRay = transformPoint(world, local.at(t));
        const float distance = (onRay - raycaster.ray.origin).norm();
        if (!raycaster.inRange(distance))
            continue;
        Intersection hit;
        hit.distance = distance;
        hit.distanceToRay = (onRay - transformPoint(world, p)).norm();
        hit.point = onRay;
        hit.index = static_cast<int>(vertex);
        hit.object = this;
        out.push_back(hit);
    }
}

} // namespace scene
