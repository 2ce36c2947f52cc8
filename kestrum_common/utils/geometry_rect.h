#pragma once

#include "kestrum_common/utils/geometry_point.h"

#include <limits>
#include <span>

namespace kestrum::common {

// An axis-aligned rectangle of doubles given by its edges. Unlike QRectF it can hold the
// "nothing wrapped" rectangle (left and top +inf, right and bottom -inf) without producing NaN.
struct DoubleRect
{
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    [[nodiscard]] constexpr double width() const { return right - left; }
    [[nodiscard]] constexpr double height() const { return bottom - top; }

    constexpr bool operator==(const DoubleRect &) const = default;
};

// The smallest rectangle holding every point; for no points left and top are +inf and
// right and bottom -inf.
[[nodiscard]] DoubleRect getWrappingRect(std::span<const Point2d> points);

} // namespace kestrum::common
