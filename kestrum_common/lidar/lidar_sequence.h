#pragma once

#include "kestrum_common/frames/frame_load_spec.h"
#include "kestrum_common/lidar/indices_inclusive_range.h"
#include "kestrum_common/lidar/lidar_frame.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace kestrum::common {

// The sensor pose of one frame of the whole sequence, with the frame's key.
struct LidarFrameSensorData
{
    LidarFrameKey frameKey;
    LidarSensor sensor;

    bool operator==(const LidarFrameSensorData &) const = default;
};

// The loaded frames of one sequence, sorted by their data's timestamp (earliest first; equal
// times keep their given order), with the indices of the whole sequence they cover.
class LidarSequence
{
public:
    using SensorDataByIndex = std::map<std::int64_t, LidarFrameSensorData>;

    LidarSequence() = default;
    explicit LidarSequence(std::vector<LidarFrame> frames,
                           IndicesInclusiveRange indicesRangeInSequence = {},
                           SensorDataByIndex allFramesSensorData = {},
                           std::optional<FrameLoadSpec> frameLoadSpec = std::nullopt);

    [[nodiscard]] const std::vector<LidarFrame> &frames() const { return m_frames; }
    [[nodiscard]] const IndicesInclusiveRange &indicesRangeInSequence() const
    {
        return m_indicesRangeInSequence;
    }
    // Poses by frame index for the frames of the whole sequence that have one.
    [[nodiscard]] const SensorDataByIndex &allFramesSensorData() const
    {
        return m_allFramesSensorData;
    }
    [[nodiscard]] const std::optional<FrameLoadSpec> &frameLoadSpec() const
    {
        return m_frameLoadSpec;
    }

    // The same range, sensor data and load spec over new frames (sorted again).
    [[nodiscard]] LidarSequence copyWith(std::vector<LidarFrame> frames) const;
    // The frames' keys in the sorted order.
    [[nodiscard]] std::vector<LidarFrameKey> framesOrder() const;

    bool operator==(const LidarSequence &other) const;

private:
    std::vector<LidarFrame> m_frames;
    IndicesInclusiveRange m_indicesRangeInSequence;
    SensorDataByIndex m_allFramesSensorData;
    std::optional<FrameLoadSpec> m_frameLoadSpec;
};

} // namespace kestrum::common
