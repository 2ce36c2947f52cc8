#include "scene/objects/line.h"

#include "scene/core/raycaster.h"

#include <cmath>

namespace scene {

void Line::raycast(const Raycaster &raycaster, std::vector<Intersection> &out) const
{
    if (!geometry)
        return;
    const BufferAttribute *position = geometry->attribute("position");
    if (!position)
        return;
    const Mat4 &world = matrixWorld();
    const float threshold = raycaster.lineThreshold;
    Sphere bounds = geometry->boundingSphere().transformed(world);
    if (bounds.isEmpty())
        return;
    bounds.radius += threshold;
    if (!raycaster.ray.intersectsSphere(bounds))
        return;
    // Segments are measured in world space so that the threshold is in world units whatever
    // the object's scale.
    const BufferAttribute *index = geometry->index();
    const auto [first, end] = geometry->clampedRange();
    const std::size_t vertexCount = position->count();
    const float thresholdSq = threshold * threshold;
    const auto vertexAt = [&](std::size_t i) { return index ? std::size_t(index->indexAt(i)) : i; };
    const std::size_t step = m_mode == LineMode::Segments ? 2 : 1;
    std::size_t segmentCount = 0;
    if (end > first + 1)
        segmentCount = m_mode == LineMode::Segments ? (end - first) / 2 : end - first - 1;
    if (m_mode == LineMode::Loop && end > first + 2)
        ++segmentCount;
    for (std::size_t s = 0; s < segmentCount; ++s) {
        const std::size_t i0 = first + s * step;
        const std::size_t i1 = (m_mode == LineMode::Loop && i0 + 1 == end) ? first : i0 + 1;
        const std::size_t a = vertexAt(i0), b = vertexAt(i1);
        if (a >= vertexCount || b >= vertexCount)
            continue;
        const Vec3 va = transformPoint(world, position->vec3(a));
        const Vec3 vb = transformPoint(world, position->vec3(b));
        Vec3 onRay, onSegment;
        const float distanceSq = raycaster.ray.distanceSqToSegment(va, vb, &onRay, &onSegment);
        if (distanceSq > thresholdSq)
            continue;
        const float distance = (onRay - raycaster.ray.origin).norm();
        if (!raycaster.inRange(distance))
            continue;
        Intersection hit;
        hit.distance = distance;
        hit.distanceToRay = std::sqrt(distanceSq);
        hit.point = onSegment;
        hit.index = static_cast<int>(i0);
        hit.object = this;
        out.push_back(hit);
    }
}

} // namespace scene
