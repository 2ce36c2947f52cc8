#pragma once

#include "kestrum_common/playback/base_playback_controller.h"
#include "kestrum_common/playback/frame_ticker.h"
#include "kestrum_common/playback/playback_controller_state.h"

#include <QMetaObject>
#include <QPointer>

#include <optional>
#include <vector>

namespace kestrum::core {
class Clock;
}

namespace kestrum::common {

class MediaSource;

// The frame clock of frame-based players: which frame is current, how many there are and how
// long they last, whether and how it plays. A ticker advances the frame from the time since
// the last start; registered sources are told each new frame so they can buffer around it,
// and a source that runs dry pauses the clock until every source is ready again.
class PlaybackController final : public BasePlaybackController
{
    Q_OBJECT

public:
    explicit PlaybackController(core::Clock &tickerClock, bool isLooping = false,
                                std::chrono::milliseconds tickInterval = kFrameTickInterval,
                                QObject *parent = nullptr);
    ~PlaybackController() override;

    [[nodiscard]] const PlaybackControllerState &state() const { return m_state; }

    void addMediaSource(MediaSource &source);
    void removeMediaSource(MediaSource &source);
    [[nodiscard]] bool hasMediaSource(const MediaSource &source) const;

    void playContent(PlaybackDirection direction);
    void playContent() override { playContent(PlaybackDirection::forward); }
    void pause() override;
    void setFrame(qint64 index);
    void seekTo(std::chrono::microseconds position) override;
    void setLooping(bool looping) override;
    // Speeds that are not finite or not above zero are ignored.
    void setPlaybackSpeed(double speed) override;
    // Moves to a frame chosen by a leading player, restarting a running ticker from there.
    void followerSnapToFrame(qint64 index);
    void suspendTicker();
    void resumeTicker();
    [[nodiscard]] bool isTickerActive() const;

    [[nodiscard]] bool isPlaying() const override { return m_state.isPlaying(); }
    [[nodiscard]] std::optional<std::chrono::microseconds> currentPosition() const override;
    [[nodiscard]] std::optional<std::chrono::microseconds> totalDuration() const override;
    [[nodiscard]] std::optional<qint64> totalFrames() const override;
    [[nodiscard]] bool isVideoPlayer() const override { return false; }

    // Stops the ticker and detaches from every source (sources are not disposed).
    void dispose();

private:
    struct Registration
    {
        QPointer<MediaSource> source;
        QMetaObject::Connection statusConnection;
        QMetaObject::Connection bufferConnection;
        std::optional<BufferReadinessStatus> previousReadiness;
    };

    void onTick(std::chrono::milliseconds elapsed);
    void startTicker();
    void recomputeContent();
    void reactToBufferStatus(MediaSource *source);
    void pauseAt(qint64 frame, bool forBuffering);
    void notify();
    [[nodiscard]] Registration *registration(const MediaSource *source);

    PlaybackControllerState m_state;
    FrameTicker m_ticker;
    qint64 m_tickerStartFrameIndex = 0;
    std::vector<Registration> m_sources;
    std::optional<qint64> m_frameToldToSources;
    bool m_disposed = false;
};

} // namespace kestrum::common
