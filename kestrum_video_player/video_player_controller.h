#pragma once

#include "kestrum_video_player/video_player_config.h"
#include "kestrum_video_player/video_player_state.h"

#include <QCoroTask>
#include <QObject>

class QVideoFrame;

namespace kestrum::video_player {

// Opens one video and plays it; changed() follows every change of state() and every new
// picture.
class VideoPlayerController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~VideoPlayerController() override = default;

    [[nodiscard]] virtual const VideoPlayerState &state() const = 0;
    [[nodiscard]] const VideoPlayerStateReady *readyState() const
    {
        return std::get_if<VideoPlayerStateReady>(&state());
    }
    // Whether the picture output exists (from initialize() until dispose()).
    [[nodiscard]] virtual bool hasVideoOutput() const = 0;
    // The picture presented last; null before the first.
    [[nodiscard]] virtual const QVideoFrame &currentFrame() const = 0;

    virtual QCoro::Task<void> initialize(VideoPlayerConfig config) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seekTo(std::chrono::microseconds position) = 0;
    virtual void setPlaybackSpeed(double speed) = 0;
    virtual void setLooping(bool looping) = 0;
    virtual void dispose() = 0;

Q_SIGNALS:
    void changed();
    void frameChanged();
};

} // namespace kestrum::video_player
