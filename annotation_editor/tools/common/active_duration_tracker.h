#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

namespace annotation_editor {

// Measures active work on a figure: the time between successive ticks, each interval capped
// at five seconds, so long pauses do not count. The first tick after start only sets the
// reference point.
class ActiveDurationTracker final
{
public:
    using MillisecondsClock = std::function<qint64()>;
    static constexpr qint64 kMaximumGapMs = 5000;

    // By default the clock is a stopwatch started now.
    explicit ActiveDurationTracker(MillisecondsClock clock = {});

    void start();
    void tick();
    // Ticks once more, stops, and returns the accumulated milliseconds.
    qint64 stop();

    [[nodiscard]] qint64 accumulatedMs() const { return m_accumulatedMs; }
    [[nodiscard]] bool isRunning() const { return m_running; }

private:
    MillisecondsClock m_clock;
    qint64 m_accumulatedMs = 0;
    std::optional<qint64> m_lastTickMs;
    bool m_running = false;
};

} // namespace annotation_editor
