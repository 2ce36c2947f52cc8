#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace kestrum::common {

// Text of a time offset in nanoseconds, as the layered timeline shows it.
using TimelineTimeFormatter = std::function<QString(std::int64_t)>;

// The timeline's own form: a sign for negative offsets, MM:SS.mmm, and hours in front from
// one hour on; every unit truncated.
[[nodiscard]] QString defaultTimeFormatter(std::int64_t nanoseconds);

inline constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

// The visible window of a layered timeline. A window whose end is not after its start is no
// window: views then show the whole range.
struct TimelineViewport
{
    std::int64_t visibleStart = 0;
    std::int64_t visibleEnd = 0;

    [[nodiscard]] std::int64_t span() const { return visibleEnd - visibleStart; }
    bool operator==(const TimelineViewport &) const = default;
};

// What a layered timeline shows: the range, the playhead, the clock's settings, the loaded
// part of the range and the visible window. Times are nanoseconds.
struct TimelineState
{
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    std::int64_t currentTime = 0;
    bool isPlaying = false;
    double speed = 1.0;
    bool isLooping = false;
    bool isBuffering = false;
    std::int64_t bufferedStartTime = 0;
    std::int64_t bufferedTime = 0;
    TimelineViewport viewport;

    [[nodiscard]] std::int64_t rangeSpan() const { return endTime - startTime; }
    [[nodiscard]] bool hasRange() const { return rangeSpan() > 0; }
    bool operator==(const TimelineState &) const = default;
};

[[nodiscard]] std::size_t qHash(const TimelineState &state, std::size_t seed = 0);

} // namespace kestrum::common
