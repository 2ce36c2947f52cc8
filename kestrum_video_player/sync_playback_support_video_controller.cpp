#include "kestrum_video_player/sync_playback_support_video_controller.h"

#include "kestrum_video_player/video_player_controller.h"

#include "kestrum_common/playback/sync_playback_cubit.h"

namespace kestrum::video_player {

SyncPlaybackSupportVideoController::SyncPlaybackSupportVideoController(
    common::SyncPlaybackCubit &group, VideoPlayerController &controller, QObject *parent)
    : common::BasePlaybackController(parent), m_group(&group), m_controller(&controller)
{
    m_connection = connect(&controller, &VideoPlayerController::changed, this,
                           &SyncPlaybackSupportVideoController::changed);
}

SyncPlaybackSupportVideoController::~SyncPlaybackSupportVideoController()
{
    dispose();
}

bool SyncPlaybackSupportVideoController::isPlaying() const
{
    const auto *ready = m_controller ? m_controller->readyState() : nullptr;
    return ready && ready->isPlaying;
}

bool SyncPlaybackSupportVideoController::isBuffering() const
{
    const auto *ready = m_controller ? m_controller->readyState() : nullptr;
    return ready && ready->isBuffering;
}

std::optional<std::chrono::microseconds> SyncPlaybackSupportVideoController::currentPosition() const
{
    const auto *ready = m_controller ? m_controller->readyState() : nullptr;
    if (!ready)
        return std::nullopt;
    return ready->position;
}

std::optional<std::chrono::microseconds> SyncPlaybackSupportVideoController::totalDuration() const
{
    const auto *ready = m_controller ? m_controller->readyState() : nullptr;
    if (!ready)
        return std::nullopt;
    return ready->duration;
}

std::optional<qint64> SyncPlaybackSupportVideoController::totalFrames() const
{
    const auto *ready = m_controller ? m_controller->readyState() : nullptr;
    if (!ready || ready->duration <= std::chrono::microseconds(0))
        return std::nullopt;
    const auto wholeMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(ready->duration).count();
    return qint64(double(wholeMs) / 1000.0 * 29.97);
}

void SyncPlaybackSupportVideoController::playContent()
{
    if (m_controller)
        m_controller->play();
}

void SyncPlaybackSupportVideoController::pause()
{
    if (m_group)
        m_group->notifyControllerPaused(*this);
    if (m_controller)
        m_controller->pause();
}

void SyncPlaybackSupportVideoController::seekTo(std::chrono::microseconds position)
{
    if (m_controller)
        m_controller->seekTo(position);
}

void SyncPlaybackSupportVideoController::setLooping(bool)
{
    if (m_controller)
        m_controller->setLooping(false);
}

void SyncPlaybackSupportVideoController::setPlaybackSpeed(double speed)
{
    if (m_controller)
        m_controller->setPlaybackSpeed(speed);
}

void SyncPlaybackSupportVideoController::dispose()
{
    disconnect(m_connection);
}

} // namespace kestrum::video_player
