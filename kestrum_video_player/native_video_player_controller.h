#pragma once

#include "kestrum_video_player/video_player_controller.h"

#include <QMetaObject>
#include <QVideoFrame>

#include <memory>
#include <vector>

class QAudioOutput;
class QMediaPlayer;
class QVideoSink;

namespace kestrum::core {
class Clock;
}

namespace kestrum::video_player {

// A controller over Qt Multimedia's player, audio output and video sink. Seeks land on the
// start of the frame shown at the asked time, at the stream's own rate, so frame steps
// present each frame once.
class NativeVideoPlayerController final : public VideoPlayerController
{
    Q_OBJECT

public:
    explicit NativeVideoPlayerController(core::Clock &clock, QObject *parent = nullptr);
    ~NativeVideoPlayerController() override;

    [[nodiscard]] const VideoPlayerState &state() const override { return m_state; }
    [[nodiscard]] bool hasVideoOutput() const override { return m_sink != nullptr; }
    [[nodiscard]] const QVideoFrame &currentFrame() const override { return m_frame; }
    [[nodiscard]] const VideoPlayerConfig &config() const { return m_config; }
    [[nodiscard]] bool isDisposed() const { return m_disposed; }

    // What the engine was told, for inspection: none before the open completed.
    [[nodiscard]] std::optional<double> engineVolume() const;
    [[nodiscard]] std::optional<double> engineRate() const;
    [[nodiscard]] std::optional<bool> engineRepeats() const;
    // The stream's own frame rate, when it tells one.
    [[nodiscard]] std::optional<double> streamFrameRate() const;

    QCoro::Task<void> initialize(VideoPlayerConfig config) override;
    void play() override;
    void pause() override;
    void seekTo(std::chrono::microseconds position) override;
    void setPlaybackSpeed(double speed) override;
    void setLooping(bool looping) override;
    void dispose() override;

private:
    QCoro::Task<bool> waitUntilLoaded();
    void refreshFromEngine();
    void setState(VideoPlayerState state);
    void onFrame(const QVideoFrame &frame);
    void reportEngineError(const QString &text);

    core::Clock &m_clock;
    VideoPlayerConfig m_config;
    VideoPlayerState m_state;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_audio = nullptr;
    QVideoSink *m_sink = nullptr;
    QVideoFrame m_frame;
    std::vector<QMetaObject::Connection> m_subscriptions;
    bool m_disposed = false;
    bool m_opened = false;
    // A paused seek into the last frames leaves the engine presenting nothing for later paused
    // seeks until it plays; the next paused seek then nudges it.
    bool m_pausedAtTail = false;
    bool m_nudging = false;
};

} // namespace kestrum::video_player
