#pragma once

#include "kestrum_common/playback/base_playback_controller.h"

#include <QList>

namespace kestrum::common::testing_playback {

// A video player stand-in: plays, pauses and seeks at once, recording each seek.
class FakeVideoController final : public BasePlaybackController
{
public:
    explicit FakeVideoController(std::optional<std::chrono::microseconds> duration)
        : m_duration(duration)
    {}

    [[nodiscard]] bool isPlaying() const override { return m_playing; }
    [[nodiscard]] std::optional<std::chrono::microseconds> currentPosition() const override
    {
        return m_position;
    }
    [[nodiscard]] std::optional<std::chrono::microseconds> totalDuration() const override
    {
        return m_duration;
    }
    [[nodiscard]] std::optional<qint64> totalFrames() const override
    {
        if (!m_duration)
            return std::nullopt;
        return qint64(double(m_duration->count() / 1000 / 1000) * 29.97);
    }
    [[nodiscard]] bool isVideoPlayer() const override { return true; }
    [[nodiscard]] bool isBuffering() const override { return m_buffering; }

    void playContent() override
    {
        ++playCalls;
        setPlaying(true);
    }
    void pause() override { setPlaying(false); }
    void seekTo(std::chrono::microseconds position) override
    {
        seeks.push_back(position);
        m_position = position;
        Q_EMIT changed();
    }
    void setLooping(bool looping) override { loopingSet.push_back(looping); }
    void setPlaybackSpeed(double speed) override { speedsSet.push_back(speed); }

    void setPlaying(bool playing)
    {
        m_playing = playing;
        Q_EMIT changed();
    }
    void setBuffering(bool buffering)
    {
        m_buffering = buffering;
        Q_EMIT changed();
    }
    // As the engine reports progress while playing.
    void advanceTo(std::chrono::microseconds position)
    {
        m_position = position;
        Q_EMIT changed();
    }

    int playCalls = 0;
    QList<std::chrono::microseconds> seeks;
    QList<bool> loopingSet;
    QList<double> speedsSet;

private:
    std::optional<std::chrono::microseconds> m_duration;
    std::chrono::microseconds m_position{0};
    bool m_playing = false;
    bool m_buffering = false;
};

} // namespace kestrum::common::testing_playback
