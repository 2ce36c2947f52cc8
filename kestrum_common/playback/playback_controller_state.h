#pragma once

#include "kestrum_common/records/shared_enums.h"

#include <chrono>

namespace kestrum::common {

// The frame clock's state. The clock writes the current frame, looping and speed in place,
// so listeners read the clock's present state after each notification.
struct PlaybackControllerState
{
    enum class Kind {
        contentNotInitialized, // no source has reported content yet
        paused,
        playing,
    };

    Kind kind = Kind::contentNotInitialized;
    bool isLooping = false;
    double playbackSpeed = 1.0;
    // Meaningful once content is known.
    qint64 currentFrameIndex = 0;
    std::chrono::microseconds totalDuration{0};
    qint64 totalFrames = 0;
    // Whole milliseconds of the duration divided by the frame count, as whole milliseconds.
    std::chrono::milliseconds frameDuration{0};
    PlaybackDirection playbackDirection = PlaybackDirection::forward;
    // Paused by the clock itself because a source ran dry; only such a pause is undone by it.
    bool isPausedForBuffering = false;

    [[nodiscard]] bool isContentInitialized() const { return kind != Kind::contentNotInitialized; }
    [[nodiscard]] bool isPlaying() const { return kind == Kind::playing; }
    [[nodiscard]] bool isPaused() const { return kind == Kind::paused; }

    [[nodiscard]] static PlaybackControllerState notInitialized(bool isLooping, double speed);
    [[nodiscard]] static PlaybackControllerState
    content(Kind kind, qint64 currentFrame, std::chrono::microseconds totalDuration,
            qint64 totalFrames, PlaybackDirection direction, bool isLooping, double speed,
            bool isPausedForBuffering = false);
};

} // namespace kestrum::common
