#pragma once

#include "kestrum_common/annotations/annotation_data.h"
#include "kestrum_common/mask/segmentation_mask_rle.h"

#include <QString>

#include <optional>

namespace kestrum::common {

// The data of an image segmentation annotation: its run-length mask and image name.
class ImageSegmentationAnnotationData final : public AnnotationDataWithRect
{
public:
    ImageSegmentationAnnotationData(SegmentationMaskRle mask, std::optional<QString> imageName)
        : m_mask(std::move(mask)), m_imageName(std::move(imageName))
    {}

    [[nodiscard]] const SegmentationMaskRle &mask() const { return m_mask; }
    // The annotation's "image_name".
    [[nodiscard]] const std::optional<QString> &imageName() const { return m_imageName; }
    [[nodiscard]] DoubleRect rect() const override { return m_mask.getAnnotationEnclosingRect(); }

    bool operator==(const ImageSegmentationAnnotationData &other) const
    {
        return m_mask == other.m_mask && m_imageName == other.m_imageName;
    }

private:
    SegmentationMaskRle m_mask;
    std::optional<QString> m_imageName;
};

} // namespace kestrum::common
