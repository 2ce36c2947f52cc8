#pragma once

#include <QSizeF>
#include <QString>

#include <chrono>
#include <variant>

namespace kestrum::video_player {

struct VideoPlayerStateUninitialized
{
    bool operator==(const VideoPlayerStateUninitialized &) const = default;
};

struct VideoPlayerStateInitializing
{
    bool operator==(const VideoPlayerStateInitializing &) const = default;
};

struct VideoPlayerStateReady
{
    std::chrono::microseconds duration{0};
    std::chrono::microseconds position{0};
    QSizeF size; // 0 x 0 while unknown
    // Every video counts 29.97 frames a second where a frame count is needed.
    double frameRate = 29.97;
    bool isPlaying = false;
    bool isBuffering = false;

    // width / height, or 16:9 while the size is unknown.
    [[nodiscard]] double aspectRatio() const;

    bool operator==(const VideoPlayerStateReady &) const = default;
};

struct VideoPlayerStateError
{
    QString message;

    bool operator==(const VideoPlayerStateError &) const = default;
};

using VideoPlayerState = std::variant<VideoPlayerStateUninitialized, VideoPlayerStateInitializing,
                                      VideoPlayerStateReady, VideoPlayerStateError>;

inline constexpr double kDefaultVideoAspectRatio = 16.0 / 9.0;

} // namespace kestrum::video_player
