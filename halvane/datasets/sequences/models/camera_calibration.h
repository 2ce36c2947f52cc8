#pragma once

#include "kestrum_common/lidar/lidar_data.h"

#include <Eigen/Core>
#include <Eigen/Geometry>

#include <QString>
#include <QVariantMap>

#include <map>

namespace halvane::sequences {

// Euler angles of a calibration's rotation, in degrees.
struct PitchYawRollDegrees
{
    double pitchDegrees = 0;
    double rollDegrees = 0;
    double yawDegrees = 0;
};

// A camera's extrinsic calibration relative to the lidar: a translation and a rotation kept
// exactly as given (not normalised). Value equality.
class CameraCalibration
{
public:
    CameraCalibration(kestrum::common::CameraSensorId sensorId, Eigen::Vector3d translation,
                      Eigen::Vector4d rotationXyzw);

    // Reads "dx", "dy", "dz", "qx", "qy", "qz", "qw" (numbers; integers accepted) for the
    // text-coded camera. Throws std::invalid_argument naming the first key, in that order, that
    // is missing or not a number.
    [[nodiscard]] static CameraCalibration fromSensorAndValues(const QString &sensorCode,
                                                               const QVariantMap &values);
    // No translation, the unit rotation (0, 0, 0, 1).
    [[nodiscard]] static CameraCalibration identity(kestrum::common::CameraSensorId sensorId);

    [[nodiscard]] CameraCalibration copyWith(Eigen::Vector3d translation,
                                             Eigen::Vector4d rotationXyzw) const;

    [[nodiscard]] const kestrum::common::CameraSensorId &sensorId() const { return m_sensorId; }
    [[nodiscard]] const Eigen::Vector3d &translation() const { return m_translation; }
    // x, y, z, w.
    [[nodiscard]] const Eigen::Vector4d &rotation() const { return m_rotation; }
    // X-Y-Z Euler angles of the rotation: pitch about X, yaw about Y, roll about Z.
    [[nodiscard]] PitchYawRollDegrees pitchYawRollDegrees() const;

    bool operator==(const CameraCalibration &other) const;

private:
    kestrum::common::CameraSensorId m_sensorId;
    Eigen::Vector3d m_translation;
    Eigen::Vector4d m_rotation;
};

// The calibrations of a sequence's cameras, keyed by the camera's key text (strUid).
using CameraCalibrationsByCamera = std::map<QString, CameraCalibration>;

} // namespace halvane::sequences
