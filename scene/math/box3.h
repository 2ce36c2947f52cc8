#pragma once

#include "scene/math/scene_math.h"

#include <limits>

namespace scene {

// Axis-aligned box; empty (min > max) until a point is added.
struct Box3
{
    Vec3 min = Vec3::Constant(std::numeric_limits<float>::infinity());
    Vec3 max = Vec3::Constant(-std::numeric_limits<float>::infinity());

    [[nodiscard]] bool isEmpty() const
    {
        return max.x() < min.x() || max.y() < min.y() || max.z() < min.z();
    }
    void makeEmpty() { *this = Box3{}; }
    void expandByPoint(const Vec3 &p)
    {
        min = min.cwiseMin(p);
        max = max.cwiseMax(p);
    }
    void unite(const Box3 &other)
    {
        min = min.cwiseMin(other.min);
        max = max.cwiseMax(other.max);
    }
    [[nodiscard]] Vec3 center() const { return (min + max) * 0.5f; }
    [[nodiscard]] Vec3 size() const { return isEmpty() ? Vec3::Zero() : Vec3(max - min); }
    [[nodiscard]] bool containsPoint(const Vec3 &p) const
    {
        return (p.array() >= min.array()).all() && (p.array() <= max.array()).all();
    }
    [[nodiscard]] bool intersectsBox(const Box3 &b) const
    {
        return (b.max.array() >= min.array()).all() && (b.min.array() <= max.array()).all();
    }
    // The box around the eight transformed corners.
    [[nodiscard]] Box3 transformed(const Mat4 &m) const;

    bool operator==(const Box3 &) const = default;
};

} // namespace scene
