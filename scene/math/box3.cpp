#include "scene/math/box3.h"

namespace scene {

Box3 Box3::transformed(const Mat4 &m) const
{
    if (isEmpty())
        return *this;
    // Arvo's method: each output extent sums the per-axis contributions of the matrix.
    const Mat3 r = m.topLeftCorner<3, 3>();
    const Vec3 t = m.block<3, 1>(0, 3);
    Box3 out;
    out.min = t;
    out.max = t;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const float a = r(row, col) * min[col];
            const float b = r(row, col) * max[col];
            out.min[row] += std::min(a, b);
            out.max[row] += std::max(a, b);
        }
    }
    return out;
}

} // namespace scene
