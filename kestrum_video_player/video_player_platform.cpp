#include "kestrum_video_player/video_player_platform.h"

#include "kestrum_video_player/native_video_player_controller.h"

#include "kestrum_common/utils/tree_provider.h"

#include <stdexcept>

namespace kestrum::video_player {

VideoPlayerPlatform &VideoPlayerPlatform::of(const QObject *context)
{
    VideoPlayerPlatform *platform = common::findProvided<VideoPlayerPlatform>(context);
    if (!platform)
        throw std::logic_error(
            "VideoPlayerPlatform has not been initialized. Call "
            "VideoPlayerPlatform.instance = WebVideoPlayerPlatform() or similar.");
    return *platform;
}

void VideoPlayerPlatform::provideTo(QObject &owner, VideoPlayerPlatform &platform)
{
    common::provideToTree<VideoPlayerPlatform>(owner, &platform);
}

NativeVideoPlayerPlatform::NativeVideoPlayerPlatform(core::Clock &clock) : m_clock(clock) {}

std::unique_ptr<VideoPlayerController> NativeVideoPlayerPlatform::createController()
{
    return std::make_unique<NativeVideoPlayerController>(m_clock);
}

void KestrumVideoPlayer::ensureInitialized()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

} // namespace kestrum::video_player
