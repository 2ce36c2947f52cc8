#include "kestrum_common/unified_timeline/unified_timeline_records.h"

#include "kestrum_core/time/timestamp_text.h"

namespace kestrum::common {

UnifiedTimelineState UnifiedTimelineState::fromPlayback(int currentFrameIndex,
                                                        std::chrono::milliseconds currentTime,
                                                        bool isPlaying, bool isLooping,
                                                        int totalFrames, double speed,
                                                        double progress)
{
    UnifiedTimelineState state;
    state.isPlaying = isPlaying;
    state.progress = progress;
    state.speed = speed;
    state.isLooping = isLooping;
    state.currentFrameIndex = currentFrameIndex;
    state.totalFrames = totalFrames;
    state.currentTime = currentTime;
    state.totalDuration = std::chrono::seconds(60);
    state.hasSelectedFrame = true;
    return state;
}

QString UnifiedTimelineState::currentTimeFormatted() const
{
    return core::timestampText(currentTime.count());
}

QString UnifiedTimelineState::totalTimeFormatted() const
{
    return core::timestampText(totalDuration.count());
}

} // namespace kestrum::common
