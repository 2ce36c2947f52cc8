#include "kestrum_common/timeline/timeline_ticks.h"

#include "kestrum_common/timeline/timeline_geometry.h"

#include <cmath>

namespace kestrum::common {

namespace {

constexpr double kTimelineMinorTickSpacingPx = 60;
constexpr double kTimelineTickOverhangPx = 50;
constexpr std::int64_t kTimelineTicksPerMajor = 5;

} // namespace

std::int64_t timelineTickInterval(std::int64_t spanNs, double widthPx)
{
    if (!(widthPx > 0) || spanNs <= 0)
        return 0;
    const double raw = static_cast<double>(spanNs) * kTimelineMinorTickSpacingPx / widthPx;
    const std::int64_t rounded = std::llround(raw);
    std::int64_t base = 1;
    while (base <= rounded / 10)
        base *= 10;
    for (const std::int64_t step : {std::int64_t{1}, std::int64_t{2}, std::int64_t{5}}) {
        if (static_cast<double>(base * step) >= raw)
            return base * step;
    }
    return base * 10;
}

std::vector<TimelineTick> timelineTicks(const TimelineGeometry &geometry, double widthPx)
{
    std::vector<TimelineTick> ticks;
    const std::int64_t span = geometry.visibleEnd - geometry.visibleStart;
    const std::int64_t interval = timelineTickInterval(span, widthPx);
    if (interval <= 0)
        return ticks;
    const std::int64_t fromStart = geometry.visibleStart - geometry.startTime;
    std::int64_t first = 0;
    if (fromStart > 0)
        first = (fromStart + interval - 1) / interval * interval;
    const std::int64_t toEnd = geometry.visibleEnd - geometry.startTime;
    if (toEnd < 0)
        return ticks;
    const std::int64_t last = toEnd / interval * interval;
    for (std::int64_t offset = first; offset <= last; offset += interval) {
        const double x = static_cast<double>(geometry.startTime + offset - geometry.visibleStart) *
                         geometry.trackWidth / static_cast<double>(span);
        if (x < -kTimelineTickOverhangPx || x > widthPx + kTimelineTickOverhangPx)
            continue;
        ticks.push_back({offset, x, (offset / interval) % kTimelineTicksPerMajor == 0});
    }
    return ticks;
}

} // namespace kestrum::common
