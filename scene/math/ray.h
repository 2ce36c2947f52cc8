#pragma once

#include "scene/math/box3.h"
#include "scene/math/plane.h"
#include "scene/math/sphere.h"

#include <optional>

namespace scene {

// Half-line from origin along a unit direction.
struct Ray
{
    Vec3 origin = Vec3::Zero();
    Vec3 direction = Vec3(0, 0, -1);

    [[nodiscard]] Vec3 at(float t) const { return origin + direction * t; }
    [[nodiscard]] float distanceSqToPoint(const Vec3 &p) const;
    // Squared distance between the ray and the segment v0-v1; optionally the closest points.
    [[nodiscard]] float distanceSqToSegment(const Vec3 &v0, const Vec3 &v1, Vec3 *onRay = nullptr,
                                            Vec3 *onSegment = nullptr) const;
    // Distance along the ray to the plane, none when parallel or behind the origin.
    [[nodiscard]] std::optional<float> distanceToPlane(const Plane &plane) const;
    [[nodiscard]] std::optional<Vec3> intersectPlane(const Plane &plane) const;
    [[nodiscard]] bool intersectsSphere(const Sphere &sphere) const;
    [[nodiscard]] std::optional<Vec3> intersectBox(const Box3 &box) const;
    // Moeller-Trumbore; with cullBackFace, triangles wound clockwise as seen from the origin
    // are missed. Returns the distance along the ray.
    [[nodiscard]] std::optional<float> intersectTriangle(const Vec3 &a, const Vec3 &b,
                                                         const Vec3 &c, bool cullBackFace) const;
    [[nodiscard]] Ray transformed(const Mat4 &m) const;
};

} // namespace scene
