#pragma once

#include <cstdint>
#include <vector>

namespace kestrum::common {

struct TimelineGeometry;

// One tick of the ruler: its offset from the range start, its x and whether it is major
// (every fifth tick counted from the range start, labelled).
struct TimelineTick
{
    std::int64_t offset = 0;
    double x = 0;
    bool major = false;

    bool operator==(const TimelineTick &) const = default;
};

// The tick interval for a window: minor ticks at least 60 px apart on a 1-2-5 scale; 0 when
// the width or the span is not above 0.
[[nodiscard]] std::int64_t timelineTickInterval(std::int64_t spanNs, double widthPx);

// The ticks of a ruler of the given width, at multiples of the interval from the range start,
// dropping those more than 50 px outside the ruler.
[[nodiscard]] std::vector<TimelineTick> timelineTicks(const TimelineGeometry &geometry,
                                                      double widthPx);

} // namespace kestrum::common
