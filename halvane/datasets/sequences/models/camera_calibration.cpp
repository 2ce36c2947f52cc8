#include "halvane/datasets/sequences/models/camera_calibration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace halvane::sequences {

namespace {

constexpr double kCalibrationDegreesPerRadian = 57.29577951308232;

double calibrationNumber(const QVariantMap &values, const QString &key)
{
    const auto found = values.constFind(key);
    if (found != values.cend()) {
        const QMetaType::Type type = static_cast<QMetaType::Type>(found->typeId());
        switch (type) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return found->toDouble();
        default:
            break;
        }
    }
    // The hyphen is U+2011, as the calibration views show it.
    throw std::invalid_argument(
        QStringLiteral("Missing or non\u2011numeric \"%1\"").arg(key).toStdString());
}

} // namespace

CameraCalibration::CameraCalibration(kestrum::common::CameraSensorId sensorId,
                                     Eigen::Vector3d translation, Eigen::Vector4d rotationXyzw)
    : m_sensorId(std::move(sensorId)), m_translation(std::move(translation)),
      m_rotation(std::move(rotationXyzw))
{}

CameraCalibration CameraCalibration::fromSensorAndValues(const QString &sensorCode,
                                                         const QVariantMap &values)
{
    static const std::array<QString, 7> keys = {
        QStringLiteral("dx"), QStringLiteral("dy"), QStringLiteral("dz"), QStringLiteral("qx"),
        QStringLiteral("qy"), QStringLiteral("qz"), QStringLiteral("qw")};
    std::array<double, 7> read{};
    for (std::size_t i = 0; i < keys.size(); ++i)
        read[i] = calibrationNumber(values, keys[i]);
    return CameraCalibration(kestrum::common::StringCodeCameraSensorId{sensorCode},
                             Eigen::Vector3d(read[0], read[1], read[2]),
                             Eigen::Vector4d(read[3], read[4], read[5], read[6]));
}

CameraCalibration CameraCalibration::identity(kestrum::common::CameraSensorId sensorId)
{
    return CameraCalibration(std::move(sensorId), Eigen::Vector3d::Zero(),
                             Eigen::Vector4d(0, 0, 0, 1));
}

CameraCalibration CameraCalibration::copyWith(Eigen::Vector3d translation,
                                              Eigen::Vector4d rotationXyzw) const
{
    return CameraCalibration(m_sensorId, std::move(translation), std::move(rotationXyzw));
}

PitchYawRollDegrees CameraCalibration::pitchYawRollDegrees() const
{
    const Eigen::Quaterniond quaternion(m_rotation.w(), m_rotation.x(), m_rotation.y(),
                                        m_rotation.z());
    const Eigen::Matrix3d m = quaternion.toRotationMatrix();
    const double m13 = m(0, 2);
    const double y = std::asin(std::clamp(m13, -1.0, 1.0));
    double x = 0;
    double z = 0;
    if (std::abs(m13) < 0.9999999) {
        x = std::atan2(-m(1, 2), m(2, 2));
        z = std::atan2(-m(0, 1), m(0, 0));
    } else {
        x = std::atan2(m(2, 1), m(1, 1));
    }
    return {x * kCalibrationDegreesPerRadian, z * kCalibrationDegreesPerRadian,
            y * kCalibrationDegreesPerRadian};
}

bool CameraCalibration::operator==(const CameraCalibration &other) const
{
    return m_sensorId == other.m_sensorId && m_translation == other.m_translation &&
           m_rotation == other.m_rotation;
}

} // namespace halvane::sequences
