#pragma once

#include "halvane/common/utils/annotation_geometry_serializers.h"
#include "kestrum_common/annotations/object_annotation.h"

#include <nlohmann/json_fwd.hpp>

namespace halvane::annotations {

// A cuboid drawn in an image as four vertical edges.
class CuboidData final : public kestrum::common::AnnotationDataWithRect
{
public:
    CuboidData(Edge near, Edge end, Edge side, Edge far)
        : near(near), end(end), side(side), far(far)
    {}

    // Spans the end and side edges only: x from the smaller to the larger of their x, y from
    // the smaller upper y to the larger lower y. NaN stays NaN; the smaller of 0 and -0 is -0.
    [[nodiscard]] kestrum::common::DoubleRect rect() const override;

    // "near", "end", "side" and "far" edges, all required. FormatException "Unable to parse to
    // CuboidData. Invalid JSON" when one is missing; an edge's own errors otherwise.
    [[nodiscard]] static CuboidData fromJson(const nlohmann::ordered_json &json);

    bool operator==(const CuboidData &o) const
    {
        return near == o.near && end == o.end && side == o.side && far == o.far;
    }

    Edge near, end, side, far;
};

using Cuboid =
    kestrum::common::ObjectAnnotation<CuboidData, kestrum::common::AnnotationKind::cuboid>;

} // namespace halvane::annotations
