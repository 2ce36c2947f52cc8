#pragma once

#include "kestrum_common/annotations/object_annotation.h"
#include "kestrum_common/polygon/polyline2d.h"

namespace kestrum::common {

// A polygon or polyline graph drawn in an image; its tracking uid is the graph's.
class Polygon final : public ObjectAnnotation<Polyline2d, AnnotationKind::polygon>
{
public:
    using ObjectAnnotation::ObjectAnnotation;
    [[nodiscard]] bool hasTrackingUid() const override { return true; }
    [[nodiscard]] std::optional<QUuid> objectTrackingUid() const override
    {
        return data().trackingUid();
    }
};

} // namespace kestrum::common
