#pragma once

#include "kestrum_api/models/lidar_calibration_data.h"

#include <QColor>

#include <Eigen/Core>
#include <Eigen/Geometry>

#include <utility>

namespace kestrum::common {

// True when the calibration delta moves and turns nothing (tiny translations and rotation axis;
// qw is only bounded by +-1.00000001).
[[nodiscard]] bool isIdentity(const api::LidarCalibrationData &calibration);
// The calibration rotation normalised, in the scene's single precision.
[[nodiscard]] Eigen::Quaternionf
calibrationQuaternion(const api::LidarCalibrationData &calibration);

// Applies a calibration delta (rotation about the pivot, then the translation) to a pose.
// Returns (heading, position); without a calibration or with an identity one a normalised copy of
// the heading and a copy of the position. Computed in single precision like the scene matrices.
[[nodiscard]] std::pair<Eigen::Quaterniond, Eigen::Vector3d>
applyCalibrationDataToPositionAndHeading(const api::LidarCalibrationData *calibration,
                                         const Eigen::Quaterniond &heading,
                                         const Eigen::Vector3d &position,
                                         const Eigen::Vector3d &pivot);

// Conversions between the double-precision model types and the single-precision scene types.
[[nodiscard]] inline Eigen::Vector3f toSceneVector(const Eigen::Vector3d &v)
{
    return v.cast<float>();
}
[[nodiscard]] inline Eigen::Vector3d fromSceneVector(const Eigen::Vector3f &v)
{
    return v.cast<double>();
}
[[nodiscard]] inline Eigen::Quaternionf toSceneQuaternion(const Eigen::Quaterniond &q)
{
    return q.cast<float>();
}
[[nodiscard]] inline Eigen::Quaterniond fromSceneQuaternion(const Eigen::Quaternionf &q)
{
    return q.cast<double>();
}
[[nodiscard]] Eigen::AlignedBox3f toSceneBox(const Eigen::AlignedBox3d &box,
                                             Eigen::AlignedBox3f &target);
// Scene colour (r, g, b, a in 0..1) -> UI colour: each channel times 255 truncated to 8 bits.
[[nodiscard]] QColor sceneColorToUi(const Eigen::Vector4f &rgba);
[[nodiscard]] Eigen::Vector4f uiColorToScene(const QColor &color);

} // namespace kestrum::common
