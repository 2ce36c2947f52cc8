#pragma once

#include "halvane/datasets/sequences/models/camera_calibration.h"

#include <optional>
#include <vector>

namespace kestrum::api {
class JsonValue;
}

namespace halvane::sequences {

// Camera calibrations kept in a dataset's metadata object under "camera_calibration": one
// entry per camera code with "dx", "dy", "dz", "qx", "qy", "qz", "qw".
class CameraCalibrationSerializer
{
public:
    // The calibrations in the order of the entries. Never fails: a metadata that is not an
    // object, a missing or empty "camera_calibration" and every entry that does not read are
    // printed and skipped.
    [[nodiscard]] static std::vector<CameraCalibration>
    fromJsonMetadata(const std::optional<kestrum::api::JsonValue> &metadata);
};

} // namespace halvane::sequences
