#include "kestrum_common/utils/geometry_rect.h"

#include <algorithm>

namespace kestrum::common {

DoubleRect getWrappingRect(std::span<const Point2d> points)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    DoubleRect rect{kInfinity, kInfinity, -kInfinity, -kInfinity};
    for (const Point2d &point : points) {
        rect.left = std::min(rect.left, point.x);
        rect.top = std::min(rect.top, point.y);
        rect.right = std::max(rect.right, point.x);
        rect.bottom = std::max(rect.bottom, point.y);
    }
    return rect;
}

} // namespace kestrum::common
