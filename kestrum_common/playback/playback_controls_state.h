#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <vector>

namespace kestrum::common {

// What a playback control bar shows, built by its owner from the playback group and frame
// clock.
struct PlaybackControlsState
{
    bool isPlaying = false;
    bool isPlayingBackward = false;
    double progress = 0; // current frame / total frames, 0 without frames
    double playbackSpeed = 1.0;
    bool isLooping = false;
    qint64 currentFrame = 0;
    qint64 totalFrames = 0;
    QString positionText; // formatDurationToTimestamp
    QString durationText; // formatDurationToTimestamp
    std::chrono::microseconds duration{0};

    bool operator==(const PlaybackControlsState &) const = default;
};

// What the bar's controls do; the owner calls its playback group.
struct PlaybackControlsCallbacks
{
    std::function<void(double)> onSeek;
    std::function<void()> onSeekStart;
    std::function<void(double)> onSeekEnd;
    std::function<void()> onPlayPause;
    std::function<void()> onPreviousFrame;
    std::function<void()> onNextFrame;
    std::function<void()> onSkipBackward;
    std::function<void()> onSkipForward;
    std::function<void(double)> onSpeedChanged;
    std::function<void()> onToggleLoop;             // none: the loop button is disabled
    std::function<void(const QString &)> onTimeTap; // none: the time is not tappable
};

// The bar's tooltips and menu header, in the owner's language.
struct PlaybackControlsTexts
{
    QString playbackSpeed = QStringLiteral("Playback speed");
    QString skipBackward = QStringLiteral("Skip 15 seconds back");
    QString previousFrame = QStringLiteral("Previous frame");
    QString nextFrame = QStringLiteral("Next frame");
    QString skipForward = QStringLiteral("Skip 15 seconds forward");
    QString loopOn = QStringLiteral("Loop: On");
    QString loopOff = QStringLiteral("Loop: Off");
};

struct PlaybackControlsConfig
{
    bool showLoopButton = true;
    bool showFrameCounter = true;
    std::vector<double> speeds{0.25, 0.5, 1.0, 1.5, 2.0};
    // 112 under the capture review player, 100 in the item view.
    int height = 100;
    PlaybackControlsTexts texts;
};

} // namespace kestrum::common
