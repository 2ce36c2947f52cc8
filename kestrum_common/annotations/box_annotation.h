#pragma once

#include "kestrum_common/annotations/object_annotation.h"

#include <QUuid>

#include <optional>
#include <utility>

namespace kestrum::common {

// An axis-aligned box in image pixels.
class BoxData final : public AnnotationDataWithRect
{
public:
    BoxData(double top, double left, double width, double height)
        : top(top), left(left), width(width), height(height)
    {}
    // Width and height as right - left and bottom - top, unnormalised.
    [[nodiscard]] static BoxData fromRect(const DoubleRect &rect)
    {
        return BoxData(rect.top, rect.left, rect.right - rect.left, rect.bottom - rect.top);
    }

    [[nodiscard]] DoubleRect rect() const override
    {
        return {left, top, left + width, top + height};
    }

    // The band of the drawn border (outer, inner as left, top, right, bottom) in which a pointer
    // touches the box; kept for the last stroke width (within 0.0001).
    [[nodiscard]] std::pair<DoubleRect, DoubleRect> getHitTestRects(double strokeWidth) const;

    // The hit-test cache takes no part.
    bool operator==(const BoxData &o) const
    {
        return left == o.left && top == o.top && width == o.width && height == o.height;
    }

    double top = 0, left = 0, width = 0, height = 0;

private:
    mutable std::optional<double> m_cachedStrokeWidth;
    mutable std::pair<DoubleRect, DoubleRect> m_cachedRects;
};

class Box final : public ObjectAnnotation<BoxData, AnnotationKind::box>
{
public:
    Box(BoxData data, AnnotationFields fields, std::optional<QString> object,
        std::optional<QUuid> objectTrackingUid)
        : ObjectAnnotation(std::move(data), std::move(fields), std::move(object)),
          m_objectTrackingUid(objectTrackingUid)
    {}
    [[nodiscard]] bool hasTrackingUid() const override { return true; }
    [[nodiscard]] std::optional<QUuid> objectTrackingUid() const override
    {
        return m_objectTrackingUid;
    }

protected:
    [[nodiscard]] bool equalPayload(const Annotation &other) const override
    {
        return ObjectAnnotation::equalPayload(other) &&
               m_objectTrackingUid == static_cast<const Box &>(other).m_objectTrackingUid;
    }

private:
    std::optional<QUuid> m_objectTrackingUid;
};

} // namespace kestrum::common
