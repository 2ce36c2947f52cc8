#pragma once

#include "scene/math/scene_math.h"

namespace scene {

// The points p with normal . p + constant == 0.
struct Plane
{
    Vec3 normal = Vec3(1, 0, 0);
    float constant = 0.0f;

    [[nodiscard]] static Plane fromNormalAndPoint(const Vec3 &normal, const Vec3 &point)
    {
        const Vec3 n = normal.normalized();
        return {n, -n.dot(point)};
    }
    [[nodiscard]] float distanceToPoint(const Vec3 &p) const { return normal.dot(p) + constant; }
    // Scales normal and constant so that the normal has unit length.
    void normalize()
    {
        const float length = normal.norm();
        if (length > 0.0f) {
            normal /= length;
            constant /= length;
        }
    }

    bool operator==(const Plane &) const = default;
};

} // namespace scene
