#pragma once

#include <QObject>

#include <memory>

namespace kestrum::core {
class Clock;
}

namespace kestrum::video_player {

class VideoPlayerController;

// Makes video controllers. The app's root creates one and provides it to its window tree;
// elements find it from where they sit.
class VideoPlayerPlatform
{
public:
    static constexpr const char *kProvidedKey = "kestrum.video_player.VideoPlayerPlatform";

    virtual ~VideoPlayerPlatform() = default;
    [[nodiscard]] virtual std::unique_ptr<VideoPlayerController> createController() = 0;

    // The platform provided above the context. Throws std::logic_error when none is.
    [[nodiscard]] static VideoPlayerPlatform &of(const QObject *context);
    static void provideTo(QObject &owner, VideoPlayerPlatform &platform);
};

// Controllers over the native engine (Qt Multimedia).
class NativeVideoPlayerPlatform final : public VideoPlayerPlatform
{
public:
    explicit NativeVideoPlayerPlatform(core::Clock &clock);
    [[nodiscard]] std::unique_ptr<VideoPlayerController> createController() override;

private:
    core::Clock &m_clock;
};

// Start-up of the native engine: picks the ffmpeg decoding backend unless the environment
// already names one. Call before the application object exists.
struct KestrumVideoPlayer
{
    static void ensureInitialized();
};

} // namespace kestrum::video_player
