#include "kestrum_common/lidar/selected_frame_state.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

namespace kestrum::common {

SelectedFrameState::SelectedFrameState(
    std::optional<LidarFrame> frame, std::shared_ptr<const LidarSequence> lidarSequence,
    std::optional<int> currentFrameIndexInTimelineForOptimization)
    : m_frame(std::move(frame)), m_lidarSequence(std::move(lidarSequence))
{
    if (!m_frame)
        return;
    if (currentFrameIndexInTimelineForOptimization) {
        m_currentFrameIndexInTimeline = currentFrameIndexInTimelineForOptimization;
        return;
    }
    const int found = timelineIndexForSequenceIndex(m_lidarSequence.get(), m_frame->frameKey.index);
    if (found < 0)
        telemetry::debugPrintException(QStringLiteral("Selected frame was not yet loaded"));
    m_currentFrameIndexInTimeline = found;
}

bool SelectedFrameState::isFirstFrame() const
{
    return m_currentFrameIndexInTimeline == 0;
}

bool SelectedFrameState::isLastFrame() const
{
    const int frameCount = m_lidarSequence ? static_cast<int>(m_lidarSequence->frames().size()) : 0;
    return m_currentFrameIndexInTimeline == frameCount - 1;
}

SelectedFrameState
SelectedFrameState::copyWith(std::optional<std::optional<LidarFrame>> frame,
                             std::optional<std::shared_ptr<const LidarSequence>> lidarSequence,
                             std::optional<int> hint) const
{
    return SelectedFrameState(frame ? *frame : m_frame,
                              lidarSequence ? *lidarSequence : m_lidarSequence, hint);
}

int SelectedFrameState::timelineIndexForSequenceIndex(const LidarSequence *sequence,
                                                      int sequenceIndex)
{
    if (!sequence)
        return -1;
    for (std::size_t i = 0; i < sequence->frames().size(); ++i) {
        if (sequence->frames()[i].frameKey.index == sequenceIndex)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace kestrum::common
