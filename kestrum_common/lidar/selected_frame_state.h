#pragma once

#include "kestrum_common/lidar/lidar_sequence.h"

#include <memory>
#include <optional>

namespace kestrum::common {

// The selected frame of a sequence and its timeline index (its position among the loaded
// frames), fixed when the state is built. Equality ignores the sequence.
class SelectedFrameState
{
public:
    // The timeline index is the hint when one is given, else looked up in the sequence; a
    // selected frame missing from the sequence is reported and gets index -1.
    SelectedFrameState(
        std::optional<LidarFrame> frame = std::nullopt,
        std::shared_ptr<const LidarSequence> lidarSequence = nullptr,
        std::optional<int> currentFrameIndexInTimelineForOptimization = std::nullopt);

    [[nodiscard]] const std::optional<LidarFrame> &frame() const { return m_frame; }
    [[nodiscard]] const std::shared_ptr<const LidarSequence> &lidarSequence() const
    {
        return m_lidarSequence;
    }
    [[nodiscard]] std::optional<int> currentFrameIndexInTimeline() const
    {
        return m_currentFrameIndexInTimeline;
    }
    [[nodiscard]] bool isFirstFrame() const;
    [[nodiscard]] bool isLastFrame() const;

    // Frame and sequence default to the current ones; without a hint the timeline index is
    // looked up again.
    [[nodiscard]] SelectedFrameState
    copyWith(std::optional<std::optional<LidarFrame>> frame = std::nullopt,
             std::optional<std::shared_ptr<const LidarSequence>> lidarSequence = std::nullopt,
             std::optional<int> hint = std::nullopt) const;

    bool operator==(const SelectedFrameState &other) const
    {
        return m_frame == other.m_frame &&
               m_currentFrameIndexInTimeline == other.m_currentFrameIndexInTimeline;
    }

    // Position of the first loaded frame whose key index is sequenceIndex; -1 when none.
    [[nodiscard]] static int timelineIndexForSequenceIndex(const LidarSequence *sequence,
                                                           int sequenceIndex);

private:
    std::optional<LidarFrame> m_frame;
    std::shared_ptr<const LidarSequence> m_lidarSequence;
    std::optional<int> m_currentFrameIndexInTimeline;
};

} // namespace kestrum::common
