#include "scene/math/frustum.h"

namespace scene {

Frustum Frustum::fromMatrix(const Mat4 &m)
{
    // Gribb-Hartmann: each clip-space inequality -w <= x,y,z <= w is a plane in world space.
    Frustum f;
    const Vec4 row0 = m.row(0), row1 = m.row(1), row2 = m.row(2), row3 = m.row(3);
    const std::array<Vec4, 6> rows = {row3 + row0, row3 - row0, row3 + row1,
                                      row3 - row1, row3 + row2, row3 - row2};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        f.planes[i].normal = rows[i].head<3>();
        f.planes[i].constant = rows[i].w();
        f.planes[i].normalize();
    }
    return f;
}

bool Frustum::containsPoint(const Vec3 &p) const
{
    for (const Plane &plane : planes) {
        if (plane.distanceToPoint(p) < 0.0f)
            return false;
    }
    return true;
}

bool Frustum::intersectsSphere(const Sphere &s) const
{
    if (s.isEmpty())
        return false;
    for (const Plane &plane : planes) {
        if (plane.distanceToPoint(s.center) < -s.radius)
            return false;
    }
    return true;
}

bool Frustum::intersectsBox(const Box3 &b) const
{
    if (b.isEmpty())
        return false;
    for (const Plane &plane : planes) {
        // The corner furthest along the plane normal.
        const Vec3 corner(plane.normal.x() > 0 ? b.max.x() : b.min.x(),
                          plane.normal.y() > 0 ? b.max.y() : b.min.y(),
                          plane.normal.z() > 0 ? b.max.z() : b.min.z());
        if (plane.distanceToPoint(corner) < 0.0f)
            return false;
    }
    return true;
}

} // namespace scene
