#include "kestrum_common/lidar/lidar_sequence.h"

#include <algorithm>

namespace kestrum::common {

LidarSequence::LidarSequence(std::vector<LidarFrame> frames,
                             IndicesInclusiveRange indicesRangeInSequence,
                             SensorDataByIndex allFramesSensorData,
                             std::optional<FrameLoadSpec> frameLoadSpec)
    : m_frames(std::move(frames)), m_indicesRangeInSequence(indicesRangeInSequence),
      m_allFramesSensorData(std::move(allFramesSensorData)),
      m_frameLoadSpec(std::move(frameLoadSpec))
{
    std::stable_sort(m_frames.begin(), m_frames.end(),
                     [](const LidarFrame &a, const LidarFrame &b) {
                         return a.data.timestamp < b.data.timestamp;
                     });
}

LidarSequence LidarSequence::copyWith(std::vector<LidarFrame> frames) const
{
    return LidarSequence(std::move(frames), m_indicesRangeInSequence, m_allFramesSensorData,
                         m_frameLoadSpec);
}

std::vector<LidarFrameKey> LidarSequence::framesOrder() const
{
    std::vector<LidarFrameKey> keys;
    keys.reserve(m_frames.size());
    for (const auto &frame : m_frames)
        keys.push_back(frame.frameKey);
    return keys;
}

bool LidarSequence::operator==(const LidarSequence &other) const
{
    return m_frames == other.m_frames &&
           m_indicesRangeInSequence == other.m_indicesRangeInSequence &&
           m_allFramesSensorData == other.m_allFramesSensorData &&
           m_frameLoadSpec == other.m_frameLoadSpec;
}

} // namespace kestrum::common
