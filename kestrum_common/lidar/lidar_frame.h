#pragma once

#include "kestrum_api/models/lidar_calibration_data.h"
#include "kestrum_api/runtime/api_json.h"
#include "kestrum_common/lidar/lidar_data.h"
#include "kestrum_common/lidar/lidar_frame_key.h"

#include <QUuid>

#include <cstdint>
#include <optional>

namespace kestrum::common {

// One loaded frame of a lidar sequence: its index in the sequence and data, its identity and
// the calibration the service holds for it.
struct LidarFrame
{
    std::int64_t index = 0;
    LidarData data;
    LidarFrameKey frameKey;
    QUuid uid;
    // The frame's lidar calibration delta.
    std::optional<api::LidarCalibrationData> lidarCalibrationData;
    // The frame's camera calibration data (a map), as the service sends it.
    std::optional<api::JsonObject> cameraCalibrationData;
    LidarSensor sensor;

    // A frame that is known by its key only (not loaded yet or built for selection).
    [[nodiscard]] static LidarFrame withKey(const LidarFrameKey &key)
    {
        LidarFrame frame;
        frame.index = key.index;
        frame.frameKey = key;
        return frame;
    }

    bool operator==(const LidarFrame &other) const
    {
        return index == other.index && data == other.data && frameKey == other.frameKey &&
               uid == other.uid && lidarCalibrationData == other.lidarCalibrationData &&
               cameraCalibrationData == other.cameraCalibrationData && sensor == other.sensor;
    }
};

} // namespace kestrum::common
