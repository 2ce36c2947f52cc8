#pragma once

#include <QtGlobal>

#include <optional>

namespace kestrum::core {
class Clock;
}

namespace annotation_editor {

// The 3D viewer's render gate: at most one render step per 33 ms on the monotonic clock, so a
// wall-clock step back cannot stall rendering. The first step after the canvas becomes ready
// skips the check.
class Viewer3dRenderThrottle
{
public:
    static constexpr qint64 kMinimumRenderIntervalMs = 33;

    explicit Viewer3dRenderThrottle(const kestrum::core::Clock &clock) : m_clock(clock) {}

    // Whether this step renders; an accepted step becomes the last one. Gives the accepted
    // step's time through acceptedAtMs.
    [[nodiscard]] bool tryAccept(bool skipFpsCheck, qint64 *acceptedAtMs = nullptr);

private:
    const kestrum::core::Clock &m_clock;
    std::optional<qint64> m_lastRenderTimeMs;
};

// The cursor ray stays hidden while the camera moves and for 200 ms after it stops (measured
// on the monotonic clock).
class Viewer3dCursorRayHush
{
public:
    static constexpr qint64 kHushMs = 199;

    explicit Viewer3dCursorRayHush(const kestrum::core::Clock &clock) : m_clock(clock) {}

    void onCameraMoved();
    [[nodiscard]] bool hoverAllowed() const;

private:
    const kestrum::core::Clock &m_clock;
    std::optional<qint64> m_lastCameraMoveTimeMs;
};

} // namespace annotation_editor
