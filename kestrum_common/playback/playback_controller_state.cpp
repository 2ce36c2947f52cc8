#include "kestrum_common/playback/playback_controller_state.h"

namespace kestrum::common {

PlaybackControllerState PlaybackControllerState::notInitialized(bool isLooping, double speed)
{
    PlaybackControllerState state;
    state.isLooping = isLooping;
    state.playbackSpeed = speed;
    return state;
}

PlaybackControllerState PlaybackControllerState::content(
    Kind kind, qint64 currentFrame, std::chrono::microseconds totalDuration, qint64 totalFrames,
    PlaybackDirection direction, bool isLooping, double speed, bool isPausedForBuffering)
{
    PlaybackControllerState state;
    state.kind = kind;
    state.isLooping = isLooping;
    state.playbackSpeed = speed;
    state.currentFrameIndex = currentFrame;
    state.totalDuration = totalDuration;
    state.totalFrames = totalFrames;
    const auto wholeMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(totalDuration).count();
    state.frameDuration = std::chrono::milliseconds(totalFrames > 0 ? wholeMs / totalFrames : 0);
    state.playbackDirection = direction;
    state.isPausedForBuffering = kind == Kind::paused && isPausedForBuffering;
    return state;
}

} // namespace kestrum::common
