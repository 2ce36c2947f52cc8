#pragma once

#include "kestrum_common/utils/geometry_rect.h"

namespace kestrum::common {

// Base of every annotation payload (the data an annotation carries).
class AnnotationData
{
public:
    AnnotationData() = default;
    AnnotationData(const AnnotationData &) = default;
    AnnotationData(AnnotationData &&) = default;
    AnnotationData &operator=(const AnnotationData &) = default;
    AnnotationData &operator=(AnnotationData &&) = default;
    virtual ~AnnotationData() = default;
};

// Base of payloads that occupy a rectangle of the image. Code that needs a rectangle tests
// for this base rather than for the payload kinds one by one.
class AnnotationDataWithRect : public AnnotationData
{
public:
    // The axis-aligned enclosing rectangle in image pixels.
    [[nodiscard]] virtual DoubleRect rect() const = 0;
};

} // namespace kestrum::common
