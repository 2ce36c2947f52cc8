#pragma once

#include "scene/math/scene_math.h"

namespace scene {

// Bounding sphere; a negative radius marks an empty sphere.
struct Sphere
{
    Vec3 center = Vec3::Zero();
    float radius = -1.0f;

    [[nodiscard]] bool isEmpty() const { return radius < 0.0f; }
    [[nodiscard]] bool containsPoint(const Vec3 &p) const
    {
        return (p - center).squaredNorm() <= radius * radius;
    }
    [[nodiscard]] Sphere transformed(const Mat4 &m) const
    {
        return {transformPoint(m, center), radius * maxScaleOnAxis(m)};
    }

    bool operator==(const Sphere &) const = default;
};

} // namespace scene
