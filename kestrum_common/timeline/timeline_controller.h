#pragma once

#include "kestrum_common/timeline/timeline_state.h"

#include "kestrum_core/state/cubit.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace kestrum::core {
class Clock;
class ClockTimer;
} // namespace kestrum::core

namespace kestrum::common {

// The layered timeline's state holder: its own clock (play, pause, stop, loop, speed, seek),
// the visible window (zoom and pan) and the loaded range. The clock ticks every 16 ms and
// advances by the measured time since the last tick, at most 32 ms a tick.
class TimelineController final : public core::Cubit<TimelineState>
{
    Q_OBJECT

public:
    explicit TimelineController(core::Clock &clock, QObject *parent = nullptr);
    ~TimelineController() override;

    // Stops the clock and starts over on the range; the caller keeps end >= start.
    void setRange(std::int64_t start, std::int64_t end);
    void play();
    void tick();
    void pause();
    void stop();
    void toggleLoop();
    // A speed that is not finite or not above 0 is ignored: the time would run backwards or
    // jump out of the range.
    void setSpeed(double speed);
    void seek(std::int64_t time);
    void setBufferedRange(std::int64_t start, std::int64_t end);
    void startBuffering();
    void stopBuffering();
    // A factor above 1 widens the window, below 1 narrows it; never shorter than 1,000 ns
    // (a range shorter than that is shown whole) nor longer than the range.
    void zoomBy(double factor, std::optional<std::int64_t> aroundTimeNs = std::nullopt);
    void setVisibleRange(std::int64_t start, std::int64_t end);
    void panBy(std::int64_t deltaNs);
    void resetViewport();

    [[nodiscard]] bool isClockRunning() const;

protected:
    void onClose() override;

private:
    void stopTimer();
    [[nodiscard]] std::int64_t clampToRange(std::int64_t time) const;

    core::Clock &m_clock;
    std::unique_ptr<core::ClockTimer> m_timer;
    std::optional<qint64> m_lastTickUs;
    bool m_resumeAfterBuffering = false;
};

} // namespace kestrum::common
