#pragma once

#include "scene/math/scene_math.h"

namespace scene {

// Order of an Euler rotation: the rotation matrix is the product of the axis rotations in the
// named order, e.g. ZYX gives Rz * Ry * Rx (x applied first to a vector).
enum class EulerOrder { XYZ, YZX, ZXY, XZY, YXZ, ZYX };

// Euler angles in radians about x, y and z, with the order they combine in.
struct Euler
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    EulerOrder order = EulerOrder::XYZ;

    [[nodiscard]] Quat toQuaternion() const;
    [[nodiscard]] Mat3 toRotationMatrix() const;
    // Angles of a pure rotation matrix in the given order; in gimbal lock the last angle is 0.
    [[nodiscard]] static Euler fromRotationMatrix(const Mat3 &m, EulerOrder order);
    [[nodiscard]] static Euler fromQuaternion(const Quat &q, EulerOrder order);

    bool operator==(const Euler &) const = default;
};

} // namespace scene
