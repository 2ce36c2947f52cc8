#pragma once

#include "kestrum_common/annotations/object_annotation.h"
#include "kestrum_common/mask/image_segmentation_annotation_data.h"

namespace kestrum::common {

// A run-length segmentation of an image.
class ImageSegmentationAnnotation final
    : public ObjectAnnotation<ImageSegmentationAnnotationData, AnnotationKind::imageSegmentation>
{
public:
    using ObjectAnnotation::ObjectAnnotation;
};

} // namespace kestrum::common
