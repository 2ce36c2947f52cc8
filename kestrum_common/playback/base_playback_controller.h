#pragma once

#include <QObject>

#include <chrono>
#include <optional>

namespace kestrum::common {

// The control surface shared by the frame clock and the video players of a synchronised
// group. changed() is raised after every change; listeners read the present values then.
class BasePlaybackController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~BasePlaybackController() override = default;

    [[nodiscard]] virtual bool isPlaying() const = 0;
    [[nodiscard]] virtual std::optional<std::chrono::microseconds> currentPosition() const = 0;
    [[nodiscard]] virtual std::optional<std::chrono::microseconds> totalDuration() const = 0;
    [[nodiscard]] virtual std::optional<qint64> totalFrames() const = 0;
    [[nodiscard]] virtual bool isVideoPlayer() const = 0;
    // Asked of video players only.
    [[nodiscard]] virtual bool isBuffering() const { return false; }

    virtual void playContent() = 0;
    virtual void pause() = 0;
    virtual void seekTo(std::chrono::microseconds position) = 0;
    virtual void setLooping(bool looping) = 0;
    virtual void setPlaybackSpeed(double speed) = 0;

Q_SIGNALS:
    void changed();
};

} // namespace kestrum::common
