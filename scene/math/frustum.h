#pragma once

#include "scene/math/box3.h"
#include "scene/math/plane.h"
#include "scene/math/sphere.h"

#include <array>

namespace scene {

// Six inward-facing planes of a view volume (left, right, bottom, top, near, far).
struct Frustum
{
    std::array<Plane, 6> planes;

    // From projection * view (world to clip).
    [[nodiscard]] static Frustum fromMatrix(const Mat4 &worldToClip);
    [[nodiscard]] bool containsPoint(const Vec3 &p) const;
    [[nodiscard]] bool intersectsSphere(const Sphere &s) const;
    [[nodiscard]] bool intersectsBox(const Box3 &b) const;
};

} // namespace scene
