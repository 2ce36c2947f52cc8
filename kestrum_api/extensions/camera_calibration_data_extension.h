#pragma once

#include "kestrum_api/models/camera_calibration_data.h"

namespace kestrum::api::camera_calibration_data_extension {

// No translation, the unit rotation (0, 0, 0, 1), no sensor.
[[nodiscard]] CameraCalibrationData identity();

} // namespace kestrum::api::camera_calibration_data_extension
