#include "scene/math/scene_math.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace scene {

Mat4 composeMatrix(const Vec3 &position, const Quat &rotation, const Vec3 &scale)
{
    Mat4 m = Mat4::Identity();
    m.topLeftCorner<3, 3>() = rotation.toRotationMatrix() * scale.asDiagonal();
    m.block<3, 1>(0, 3) = position;
    return m;
}

void decomposeMatrix(const Mat4 &m, Vec3 &position, Quat &rotation, Vec3 &scale)
{
    Mat3 basis = m.topLeftCorner<3, 3>();
    float sx = basis.col(0).norm();
    const float sy = basis.col(1).norm();
    const float sz = basis.col(2).norm();
    if (basis.determinant() < 0.0f)
        sx = -sx;
    position = m.block<3, 1>(0, 3);
    scale = Vec3(sx, sy, sz);
    if (sx != 0.0f)
        basis.col(0) /= sx;
    if (sy != 0.0f)
        basis.col(1) /= sy;
    if (sz != 0.0f)
        basis.col(2) /= sz;
    rotation = Quat(basis).normalized();
}

float maxScaleOnAxis(const Mat4 &m)
{
    const Mat3 basis = m.topLeftCorner<3, 3>();
    return std::sqrt(std::max(
        {basis.col(0).squaredNorm(), basis.col(1).squaredNorm(), basis.col(2).squaredNorm()}));
}

Mat3 lookAtRotation(const Vec3 &eye, const Vec3 &target, const Vec3 &up)
{
    Vec3 z = eye - target;
    if (z.squaredNorm() == 0.0f)
        z = Vec3(0, 0, 1);
    z.normalize();
    Vec3 x = up.cross(z);
    if (x.squaredNorm() == 0.0f) {
        // Up and view direction are parallel: nudge the view direction to pick an x axis.
        if (std::abs(up.z()) == 1.0f)
            z.x() += 0.0001f;
        else
            z.z() += 0.0001f;
        z.normalize();
        x = up.cross(z);
    }
    x.normalize();
    const Vec3 y = z.cross(x);
    Mat3 r;
    r.col(0) = x;
    r.col(1) = y;
    r.col(2) = z;
    return r;
}

Mat4 makePerspective(float left, float right, float top, float bottom, float near, float far)
{
    Mat4 m = Mat4::Zero();
    m(0, 0) = 2 * near / (right - left);
    m(0, 2) = (right + left) / (right - left);
    m(1, 1) = 2 * near / (top - bottom);
    m(1, 2) = (top + bottom) / (top - bottom);
    m(2, 2) = -(far + near) / (far - near);
    m(2, 3) = -2 * far * near / (far - near);
    m(3, 2) = -1;
    return m;
}

Mat4 makeOrthographic(float left, float right, float top, float bottom, float near, float far)
{
    Mat4 m = Mat4::Identity();
    m(0, 0) = 2 / (right - left);
    m(1, 1) = 2 / (top - bottom);
    m(2, 2) = -2 / (far - near);
    m(0, 3) = -(right + left) / (right - left);
    m(1, 3) = -(top + bottom) / (top - bottom);
    m(2, 3) = -(far + near) / (far - near);
    return m;
}

std::uint16_t floatToHalf(float value)
{
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t sign = (bits >> 16) & 0x8000u;
    const std::uint32_t exponent = (bits >> 23) & 0xffu;
    std::uint32_t mantissa = bits & 0x7fffffu;
    if (exponent == 0xffu)
        return static_cast<std::uint16_t>(sign | 0x7c00u | (mantissa ? 0x200u : 0u));
    const int unbiased = static_cast<int>(exponent) - 127 + 15;
    if (unbiased >= 0x1f)
        return static_cast<std::uint16_t>(sign | 0x7c00u);
    if (unbiased <= 0) {
        if (unbiased < -10)
            return static_cast<std::uint16_t>(sign);
        mantissa |= 0x800000u;
        const int shift = 14 - unbiased;
        std::uint32_t half = mantissa >> shift;
        const std::uint32_t rest = mantissa & ((1u << shift) - 1u);
        const std::uint32_t halfway = 1u << (shift - 1);
        if (rest > halfway || (rest == halfway && (half & 1u)))
            ++half;
        return static_cast<std::uint16_t>(sign | half);
    }
    std::uint32_t half = (static_cast<std::uint32_t>(unbiased) << 10) | (mantissa >> 13);
    const std::uint32_t rest = mantissa & 0x1fffu;
    if (rest > 0x1000u || (rest == 0x1000u && (half & 1u)))
        ++half; // may carry into the exponent, which rounds up to the next power or to infinity
    return static_cast<std::uint16_t>(sign | half);
}

float halfToFloat(std::uint16_t half)
{
    const std::uint32_t sign = (half & 0x8000u) << 16;
    const std::uint32_t exponent = (half >> 10) & 0x1fu;
    const std::uint32_t mantissa = half & 0x3ffu;
    std::uint32_t bits;
    if (exponent == 0) {
        if (mantissa == 0) {
            bits = sign;
        } else {
            const float magnitude = std::ldexp(static_cast<float>(mantissa), -24);
            return sign ? -magnitude : magnitude;
        }
    } else if (exponent == 0x1f) {
        bits = sign | 0x7f800000u | (mantissa << 13);
    } else {
        bits = sign | ((exponent - 15 + 127) << 23) | (mantissa << 13);
    }
    return std::bit_cast<float>(bits);
}

} // namespace scene
