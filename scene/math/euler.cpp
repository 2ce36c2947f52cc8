#include "scene/math/euler.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace scene {

namespace {

// Axis indices of an order, first to last as they appear in the matrix product.
std::array<int, 3> axesOf(EulerOrder order)
{
    switch (order) {
    case EulerOrder::XYZ:
        return {0, 1, 2};
    case EulerOrder::YZX:
        return {1, 2, 0};
    case EulerOrder::ZXY:
        return {2, 0, 1};
    case EulerOrder::XZY:
        return {0, 2, 1};
    case EulerOrder::YXZ:
        return {1, 0, 2};
    case EulerOrder::ZYX:
        return {2, 1, 0};
    }
    return {0, 1, 2};
}

bool isEvenPermutation(EulerOrder order)
{
    return order == EulerOrder::XYZ || order == EulerOrder::YZX || order == EulerOrder::ZXY;
}

float angleOf(const Euler &e, int axis)
{
    return axis == 0 ? e.x : axis == 1 ? e.y : e.z;
}

void setAngle(Euler &e, int axis, float value)
{
    (axis == 0 ? e.x : axis == 1 ? e.y : e.z) = value;
}

Eigen::Vector3f unitAxis(int axis)
{
    return Eigen::Vector3f::Unit(axis);
}

} // namespace

Quat Euler::toQuaternion() const
{
    const auto axes = axesOf(order);
    Quat q = Quat::Identity();
    for (const int axis : axes)
        q = q * Quat(Eigen::AngleAxisf(angleOf(*this, axis), unitAxis(axis)));
    return q;
}

Mat3 Euler::toRotationMatrix() const
{
    return toQuaternion().toRotationMatrix();
}

Euler Euler::fromRotationMatrix(const Mat3 &m, EulerOrder order)
{
    // M = Ri(a) Rj(b) Rk(c). For an even permutation sin b = M(i,k), for an odd one -M(i,k);
    // a and c follow from the row i and column k entries, or from the j/k block in gimbal lock.
    const auto [i, j, k] = axesOf(order);
    const float s = isEvenPermutation(order) ? 1.0f : -1.0f;
    Euler result;
    result.order = order;
    const float sinB = std::clamp(s * m(i, k), -1.0f, 1.0f);
    setAngle(result, j, std::asin(sinB));
    if (std::abs(sinB) < 0.9999999f) {
        setAngle(result, i, std::atan2(-s * m(j, k), m(k, k)));
        setAngle(result, k, std::atan2(-s * m(i, j), m(i, i)));
    } else {
        setAngle(result, i, std::atan2(s * m(k, j), m(j, j)));
        setAngle(result, k, 0.0f);
    }
    return result;
}

Euler Euler::fromQuaternion(const Quat &q, EulerOrder order)
{
    return fromRotationMatrix(q.normalized().toRotationMatrix(), order);
}

} // namespace scene
