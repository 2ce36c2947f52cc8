#include "halvane/annotations/annotation_label_rect.h"

#include <limits>

namespace halvane::annotations {

namespace {

kestrum::common::DoubleRect anchorAt(double left, double top)
{
    return {left, top, left + std::numeric_limits<double>::denorm_min(),
            top + AnnotationLabelRect::kHeight};
}

} // namespace

kestrum::common::DoubleRect AnnotationLabelRect::labelRect(const kestrum::common::BoxData &box)
{
    return anchorAt(box.left, box.top + box.height);
}

kestrum::common::DoubleRect AnnotationLabelRect::labelRect(const CuboidData &cuboid)
{
    // A NaN comparison is false, so the near edge wins unless the end edge is plainly left of it.
    const Edge &edge = cuboid.end.x < cuboid.near.x ? cuboid.end : cuboid.near;
    return anchorAt(edge.x, edge.yy.second);
}

} // namespace halvane::annotations
