#include "kestrum_api/extensions/camera_calibration_data_extension.h"

namespace kestrum::api::camera_calibration_data_extension {

CameraCalibrationData identity()
{
    CameraCalibrationData data;
    data.dx = 0.0;
    data.dy = 0.0;
    data.dz = 0.0;
    data.qx = 0.0;
    data.qy = 0.0;
    data.qz = 0.0;
    data.qw = 1.0;
    return data;
}

} // namespace kestrum::api::camera_calibration_data_extension
