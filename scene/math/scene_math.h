#pragma once

// Single-precision vector, matrix and quaternion types of the scene layer, on Eigen.
// Matrices are column-vector style: a point p maps to M * p, translation in column 3.
#include <Eigen/Core>
#include <Eigen/Geometry>

#include <cstdint>

namespace scene {

using Vec2 = Eigen::Vector2f;
using Vec3 = Eigen::Vector3f;
using Vec4 = Eigen::Vector4f;
using Mat3 = Eigen::Matrix3f;
using Mat4 = Eigen::Matrix4f;
using Quat = Eigen::Quaternionf;

// Eigen's constructor takes (w, x, y, z); scene code speaks (x, y, z, w). Always build
// quaternions from components through this helper.
[[nodiscard]] inline Quat quatXyzw(float x, float y, float z, float w)
{
    return Quat(w, x, y, z);
}

[[nodiscard]] inline Vec3 transformPoint(const Mat4 &m, const Vec3 &p)
{
    const Vec4 r = m * Vec4(p.x(), p.y(), p.z(), 1.0f);
    return r.head<3>() / r.w();
}

[[nodiscard]] inline Vec3 transformDirection(const Mat4 &m, const Vec3 &d)
{
    return (m.topLeftCorner<3, 3>() * d).normalized();
}

// Translation * rotation * scale.
[[nodiscard]] Mat4 composeMatrix(const Vec3 &position, const Quat &rotation, const Vec3 &scale);

// Inverse of composeMatrix for matrices without shear. A negative determinant flips x.
void decomposeMatrix(const Mat4 &m, Vec3 &position, Quat &rotation, Vec3 &scale);

// Largest scale factor of the upper 3x3 block (for bounding-sphere radii).
[[nodiscard]] float maxScaleOnAxis(const Mat4 &m);

// Rotation whose +Z axis points from target to eye, with +Y as close to up as possible; a
// camera placed at eye with it looks at target. Swap eye and target for objects whose +Z
// should face the target.
[[nodiscard]] Mat3 lookAtRotation(const Vec3 &eye, const Vec3 &target, const Vec3 &up);

[[nodiscard]] Mat4 makePerspective(float left, float right, float top, float bottom, float near,
                                   float far);
[[nodiscard]] Mat4 makeOrthographic(float left, float right, float top, float bottom, float near,
                                    float far);

// IEEE half-precision conversions (round to nearest even; infinities and NaN kept).
[[nodiscard]] std::uint16_t floatToHalf(float value);
[[nodiscard]] float halfToFloat(std::uint16_t half);

} // namespace scene
