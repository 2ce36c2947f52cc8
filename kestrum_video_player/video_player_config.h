#pragma once

#include <QUrl>

#include <chrono>
#include <optional>

namespace kestrum::video_player {

// How a controller opens a video.
struct VideoPlayerConfig
{
    QUrl uri;
    bool autoPlay = false;
    bool looping = false;
    double playbackSpeed = 1.0;
    double volume = 1.0; // 0..1
    std::optional<std::chrono::microseconds> startPosition;
};

} // namespace kestrum::video_player
