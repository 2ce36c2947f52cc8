#include "kestrum_common/camera/lidar_calibration.h"

#include "kestrum_common/utils/numeric_tolerance.h"

#include <cstdint>

namespace kestrum::common {

namespace {

bool tiny(double value, double bound)
{
    return nearlyEqual(value, 0.0, bound);
}

Eigen::Matrix4f pose(const Eigen::Vector3f &translation, const Eigen::Quaternionf &rotation)
{
    Eigen::Matrix4f m = Eigen::Matrix4f::Identity();
    m.topLeftCorner<3, 3>() = rotation.toRotationMatrix();
    m.topRightCorner<3, 1>() = translation;
    return m;
}

Eigen::Matrix4f translation(const Eigen::Vector3f &t)
{
    Eigen::Matrix4f m = Eigen::Matrix4f::Identity();
    m.topRightCorner<3, 1>() = t;
    return m;
}

int channel8(float value)
{
    return static_cast<int>(static_cast<std::int64_t>(value * 255.0f) & 0xFF);
}

} // namespace

bool isIdentity(const api::LidarCalibrationData &c)
{
    constexpr double kSmall = 1e-8;
    return tiny(c.dx, kSmall) && tiny(c.dy, kSmall) && tiny(c.dz, kSmall) && tiny(c.qx, kSmall) &&
           tiny(c.qy, kSmall) && tiny(c.qz, kSmall) && tiny(c.qw, 1.00000001);
}

Eigen::Quaternionf calibrationQuaternion(const api::LidarCalibrationData &c)
{
    Eigen::Quaternionf q(static_cast<float>(c.qw), static_cast<float>(c.qx),
                         static_cast<float>(c.qy), static_cast<float>(c.qz));
    q.normalize();
    return q;
}

std::pair<Eigen::Quaterniond, Eigen::Vector3d> applyCalibrationDataToPositionAndHeading(
    const api::LidarCalibrationData *calibration, const Eigen::Quaterniond &heading,
    const Eigen::Vector3d &position, const Eigen::Vector3d &pivot)
{
    if (calibration == nullptr || isIdentity(*calibration)) {
        return {heading.normalized(), position};
    }
    const auto &c = *calibration;
    const Eigen::Matrix4f p = pose(position.cast<float>(), heading.cast<float>());
    // The stored rotation is used as is (the service stores unit quaternions).
    const Eigen::Quaternionf rotation(static_cast<float>(c.qw), static_cast<float>(c.qx),
                                      static_cast<float>(c.qy), static_cast<float>(c.qz));
    const Eigen::Matrix4f cal = pose(Eigen::Vector3d(c.dx, c.dy, c.dz).cast<float>(), rotation);
    const Eigen::Vector3f pv = pivot.cast<float>();
    const Eigen::Matrix4f m = translation(pv) * cal * translation(-pv) * p;

    const Eigen::Vector3f outPosition = m.topRightCorner<3, 1>();
    Eigen::Matrix3f linear = m.topLeftCorner<3, 3>();
    // Drop the scale: normalise the basis columns before reading the rotation.
    for (int i = 0; i < 3; ++i) {
        const float n = linear.col(i).norm();
        if (n > 0.0f) {
            linear.col(i) /= n;
        }
    }
    Eigen::Quaternionf outHeading(linear);
    outHeading.normalize();
    return {outHeading.cast<double>(), outPosition.cast<double>()};
}

Eigen::AlignedBox3f toSceneBox(const Eigen::AlignedBox3d &box, Eigen::AlignedBox3f &target)
{
    target.min() = box.min().cast<float>();
    target.max() = box.max().cast<float>();
    return target;
}

QColor sceneColorToUi(const Eigen::Vector4f &rgba)
{
    return QColor(channel8(rgba.x()), channel8(rgba.y()), channel8(rgba.z()), channel8(rgba.w()));
}

Eigen::Vector4f uiColorToScene(const QColor &color)
{
    return {static_cast<float>(color.redF()), static_cast<float>(color.greenF()),
            static_cast<float>(color.blueF()), static_cast<float>(color.alphaF())};
}

} // namespace kestrum::common
