#include "scene/math/ray.h"

#include <algorithm>
#include <cmath>

namespace scene {

float Ray::distanceSqToPoint(const Vec3 &p) const
{
    const float t = (p - origin).dot(direction);
    if (t < 0.0f)
        return (p - origin).squaredNorm();
    return (at(t) - p).squaredNorm();
}

float Ray::distanceSqToSegment(const Vec3 &v0, const Vec3 &v1, Vec3 *onRay, Vec3 *onSegment) const
{
    // Closest points between the ray origin + s*d (s >= 0) and the segment v0 + t*(v1 - v0),
    // t in [0, 1], by minimising over s for each clamped t and vice versa.
    const Vec3 u = v1 - v0;
    const Vec3 w = origin - v0;
    const float a = direction.dot(direction);
    const float b = direction.dot(u);
    const float c = u.dot(u);
    const float d = direction.dot(w);
    const float e = u.dot(w);
    const float denominator = a * c - b * b;
    float s = 0.0f;
    float t = 0.0f;
    if (c <= 1e-12f) {
        s = std::max(0.0f, -d / a);
        t = 0.0f;
    } else {
        if (denominator > 1e-12f)
            s = std::max(0.0f, (b * e - c * d) / denominator);
        t = std::clamp((e + b * s) / c, 0.0f, 1.0f);
        s = std::max(0.0f, (b * t - d) / a);
    }
    const Vec3 pointOnRay = at(s);
    const Vec3 pointOnSegment = v0 + u * t;
    if (onRay)
        *onRay = pointOnRay;
    if (onSegment)
        *onSegment = pointOnSegment;
    return (pointOnRay - pointOnSegment).squaredNorm();
}

std::optional<float> Ray::distanceToPlane(const Plane &plane) const
{
    const float denominator = plane.normal.dot(direction);
    if (denominator == 0.0f) {
        if (plane.distanceToPoint(origin) == 0.0f)
            return 0.0f;
        return std::nullopt;
    }
    const float t = -(origin.dot(plane.normal) + plane.constant) / denominator;
    if (t < 0.0f || !std::isfinite(t))
        return std::nullopt;
    return t;
}

std::optional<Vec3> Ray::intersectPlane(const Plane &plane) const
{
    const auto t = distanceToPlane(plane);
    if (!t)
        return std::nullopt;
    return at(*t);
}

bool Ray::intersectsSphere(const Sphere &sphere) const
{
    return !sphere.isEmpty() && distanceSqToPoint(sphere.center) <= sphere.radius * sphere.radius;
}

std::optional<Vec3> Ray::intersectBox(const Box3 &box) const
{
    if (box.isEmpty())
        return std::nullopt;
    float tMin = 0.0f;
    float tMax = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float inverse = 1.0f / direction[axis];
        float t0 = (box.min[axis] - origin[axis]) * inverse;
        float t1 = (box.max[axis] - origin[axis]) * inverse;
        if (std::isnan(t0) || std::isnan(t1)) {
            // Direction is 0 on this axis and the origin lies on a face: inside on this axis.
            continue;
        }
        if (t0 > t1)
            std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax)
            return std::nullopt;
    }
    return at(tMin);
}

std::optional<float> Ray::intersectTriangle(const Vec3 &a, const Vec3 &b, const Vec3 &c,
                                            bool cullBackFace) const
{
    const Vec3 edge1 = b - a;
    const Vec3 edge2 = c - a;
    const Vec3 p = direction.cross(edge2);
    const float determinant = edge1.dot(p);
    constexpr float kEpsilon = 1e-10f;
    // determinant = -direction . (edge1 x edge2): positive for a counter-clockwise (front)
    // triangle seen from the origin.
    if (cullBackFace ? determinant < kEpsilon : std::abs(determinant) < kEpsilon)
        return std::nullopt;
    const float inverse = 1.0f / determinant;
    const Vec3 s = origin - a;
    const float u = s.dot(p) * inverse;
    if (u < 0.0f || u > 1.0f)
        return std::nullopt;
    const Vec3 q = s.cross(edge1);
    const float v = direction.dot(q) * inverse;
    if (v < 0.0f || u + v > 1.0f)
        return std::nullopt;
    const float t = edge2.dot(q) * inverse;
    if (t < 0.0f)
        return std::nullopt;
    return t;
}

Ray Ray::transformed(const Mat4 &m) const
{
    Ray out;
    out.origin = transformPoint(m, origin);
    out.direction = (m.topLeftCorner<3, 3>() * direction).normalized();
    return out;
}

} // namespace scene
