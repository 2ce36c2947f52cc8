#pragma once

#include "kestrum_core/state/cubit.h"

#include <chrono>
#include <functional>
#include <memory>

namespace kestrum::core {
class Clock;
}

namespace halvane::sequences {

// The playback values of a sequence timeline. Deliberately without value equality: every
// published copy counts as a change, so the timeline redraws on each one.
struct SequencePlaybackState
{
    bool isPlaying = false;
    double playbackSpeed = 1.0;
    bool loopEnabled = true;

    bool operator==(const SequencePlaybackState &) const { return false; }
};

// A ticker that calls back once per displayed frame with the time since it started.
class SequencePlaybackTicker
{
public:
    virtual ~SequencePlaybackTicker() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

// Hands out tickers; the viewer gives one bound to its 3D view's frames when it shows one.
class SequencePlaybackTickerProvider
{
public:
    using OnTick = std::function<void(std::chrono::microseconds elapsed)>;

    virtual ~SequencePlaybackTickerProvider() = default;
    [[nodiscard]] virtual std::unique_ptr<SequencePlaybackTicker> createTicker(OnTick onTick) = 0;
};

// Tickers on the shared frame ticker (about one display frame) of the given clock.
class ClockSequencePlaybackTickerProvider final : public SequencePlaybackTickerProvider
{
public:
    explicit ClockSequencePlaybackTickerProvider(kestrum::core::Clock &clock);
    [[nodiscard]] std::unique_ptr<SequencePlaybackTicker> createTicker(OnTick onTick) override;

private:
    kestrum::core::Clock &m_clock;
};

// Plays a lidar sequence frame by frame: while playing, each displayed frame at least
// round(200 ms / speed) after the last step moves the selection on (steps never catch up).
// At the last frame it wraps to the first with looping on, else pauses.
class SequencePlaybackCubit final : public kestrum::core::Cubit<SequencePlaybackState>
{
public:
    static constexpr std::chrono::milliseconds kBaseStepInterval{200};

    struct Frames
    {
        std::function<bool()> isAtLastFrame;
        std::function<void()> goToNextFrame;
        std::function<void()> goToFirstFrame;
    };

    SequencePlaybackCubit(Frames frames, SequencePlaybackTickerProvider &tickerProvider,
                          QObject *parent = nullptr);
    ~SequencePlaybackCubit() override;

    void play();
    void pause();
    void togglePlayPause();
    // Stops and selects the first frame, also when nothing was playing.
    void stop();
    // A speed of 0 or less, or not finite, is ignored. While playing the next step counts from
    // this call.
    void setSpeed(double speed);
    void toggleLoop();

    // The interval of the given speed in whole milliseconds, halves away from zero.
    [[nodiscard]] static std::chrono::milliseconds stepInterval(double speed);
    [[nodiscard]] bool hasRunningTicker() const { return static_cast<bool>(m_ticker); }

protected:
    void onClose() override;

private:
    void startTicker();
    void stopTicker();
    void onTick(std::chrono::microseconds elapsed);
    void publish(SequencePlaybackState state);

    Frames m_frames;
    SequencePlaybackTickerProvider &m_tickerProvider;
    std::unique_ptr<SequencePlaybackTicker> m_ticker;
    std::chrono::microseconds m_lastStep{0};
    bool m_inTick = false;
};

} // namespace halvane::sequences
