#include "annotation_editor/editor_3d/camera/camera_rotation.h"

#include <cmath>

namespace annotation_editor {

Eigen::Quaterniond Rotation::asQuaternion() const
{
    const double cy = std::cos(yaw / 2);
    const double sy = std::sin(yaw / 2);
    const double cp = std::cos(pitch / 2);
    const double sp = std::sin(pitch / 2);
    const double cr = std::cos(roll / 2);
    const double sr = std::sin(roll / 2);
    Eigen::Quaterniond q =
        quaterniondXyzw(cr * sp * cy + sr * cp * sy, cr * cp * sy - sr * sp * cy,
                        sr * cp * cy - cr * sp * sy, cr * cp * cy + sr * sp * sy);
    q.normalize();
    return q;
}

} // namespace annotation_editor
