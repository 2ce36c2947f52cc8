#pragma once

#include "halvane/annotations/cuboid_annotation.h"
#include "kestrum_common/annotations/box_annotation.h"
#include "kestrum_common/utils/geometry_rect.h"

namespace halvane::annotations {

// Anchors of the label chip of a drawn shape: 20 high and (in practice) of no width; the right
// edge is the left edge plus the smallest positive double.
class AnnotationLabelRect
{
public:
    static constexpr double kHeight = 20.0;

    // Top-left corner at the box's bottom-left corner.
    [[nodiscard]] static kestrum::common::DoubleRect labelRect(const kestrum::common::BoxData &box);
    // Top-left corner at the lower end of the leftmost of the near and end edges (the near edge
    // when their x are equal or not comparable).
    [[nodiscard]] static kestrum::common::DoubleRect labelRect(const CuboidData &cuboid);
};

} // namespace halvane::annotations
