#include "kestrum_common/timeline/timeline_geometry.h"

#include <cmath>

namespace kestrum::common {

double TimelineGeometry::xForTime(std::int64_t time) const
{
    const std::int64_t span = visibleEnd - visibleStart;
    if (span <= 0)
        return 0;
    return static_cast<double>(time - visibleStart) * trackWidth / static_cast<double>(span);
}

std::int64_t TimelineGeometry::timeForX(double x) const
{
    if (!(trackWidth > 0))
        return visibleStart;
    const double span = static_cast<double>(visibleEnd - visibleStart);
    return visibleStart + std::llround(x / trackWidth * span);
}

double TimelineGeometry::pixelsPerNs() const
{
    const std::int64_t span = visibleEnd - visibleStart;
    if (!(trackWidth > 0) || span <= 0)
        return 0;
    return trackWidth / static_cast<double>(span);
}

} // namespace kestrum::common
