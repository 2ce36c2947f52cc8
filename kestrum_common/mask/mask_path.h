#pragma once

#include "kestrum_common/utils/geometry_rect.h"

#include <QPainterPath>

#include <cstdint>
#include <optional>
#include <vector>

namespace kestrum::common {

// One rectangle of a mask outline in pixel coordinates (right and bottom exclusive).
struct MaskPathRect
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const MaskPathRect &) const = default;
};

// The graphics path of a mask: rectangles of height 1, row by row, each covering a maximal
// run of pixels. Kept as one contiguous list; painters turn it into a QPainterPath or fill
// the rectangles directly.
struct MaskPath
{
    std::vector<MaskPathRect> rects;

    [[nodiscard]] bool isEmpty() const { return rects.empty(); }
    // The bounds of all rectangles; absent for an empty path.
    [[nodiscard]] std::optional<DoubleRect> bounds() const;
    // Number of pixels covered.
    [[nodiscard]] std::int64_t area() const;
    [[nodiscard]] QPainterPath toPainterPath() const;

    bool operator==(const MaskPath &) const = default;
};

} // namespace kestrum::common
