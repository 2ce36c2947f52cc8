#pragma once

#include "kestrum_common/playback/base_playback_controller.h"

#include <QMetaObject>
#include <QPointer>

namespace kestrum::common {
class SyncPlaybackCubit;
}

namespace kestrum::video_player {

class VideoPlayerController;

// Lets a synchronised playback group drive one video: the group's play, pause, seek and
// speed reach the controller; its looping stays off (the group loops, not the player).
class SyncPlaybackSupportVideoController final : public common::BasePlaybackController
{
    Q_OBJECT

public:
    SyncPlaybackSupportVideoController(common::SyncPlaybackCubit &group,
                                       VideoPlayerController &controller,
                                       QObject *parent = nullptr);
    ~SyncPlaybackSupportVideoController() override;

    [[nodiscard]] bool isPlaying() const override;
    [[nodiscard]] bool isBuffering() const override;
    [[nodiscard]] std::optional<std::chrono::microseconds> currentPosition() const override;
    [[nodiscard]] std::optional<std::chrono::microseconds> totalDuration() const override;
    // Counted at 29.97 frames a second, whatever the stream's own rate.
    [[nodiscard]] std::optional<qint64> totalFrames() const override;
    [[nodiscard]] bool isVideoPlayer() const override { return true; }

    void playContent() override;
    void pause() override;
    void seekTo(std::chrono::microseconds position) override;
    void setLooping(bool looping) override;
    void setPlaybackSpeed(double speed) override;

    void dispose();

private:
    QPointer<common::SyncPlaybackCubit> m_group;
    QPointer<VideoPlayerController> m_controller;
    QMetaObject::Connection m_connection;
};

} // namespace kestrum::video_player
