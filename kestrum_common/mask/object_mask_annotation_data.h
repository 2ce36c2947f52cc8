#pragma once

#include "kestrum_common/annotations/annotation_data.h"
#include "kestrum_common/mask/segmentation_mask_2d.h"

#include <nlohmann/json_fwd.hpp>

#include <QUuid>

#include <memory>
#include <optional>

namespace kestrum::common {

// The pixels of one object in an image and the object's tracking uid. The mask is never null;
// it is mutable (caches), so code that hands data to someone else hands an isolatedCopy().
class ObjectMaskAnnotationData final : public AnnotationDataWithRect
{
public:
    ObjectMaskAnnotationData(std::shared_ptr<SegmentationMask2D> mask,
                             std::optional<QUuid> trackingUid);

    [[nodiscard]] const std::shared_ptr<SegmentationMask2D> &mask() const { return m_mask; }
    [[nodiscard]] const std::optional<QUuid> &trackingUid() const { return m_trackingUid; }

    // The mask's bounding box; (0, 0, 0, 0) without a set pixel.
    [[nodiscard]] DoubleRect rect() const override;
    // Where the label chip goes: 20 high and just above 0 wide at the mask's label anchor;
    // (0, 0, 0, 0) without one.
    [[nodiscard]] DoubleRect labelRect() const;
    // The same uid over a copy of the mask.
    [[nodiscard]] ObjectMaskAnnotationData isolatedCopy() const;

    // The JSON form (inline in an annotation and in a stored mask file): "rle", "image_width",
    // "image_height", then "tracking_uid" when there is one.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    // TypeError for a missing or mistyped key, FormatException for a bad tracking uid,
    // std::invalid_argument for a size or run list the mask refuses.
    [[nodiscard]] static ObjectMaskAnnotationData fromJson(const nlohmann::ordered_json &json);

    // Equal size, pixels and uid.
    bool operator==(const ObjectMaskAnnotationData &other) const;

private:
    std::shared_ptr<SegmentationMask2D> m_mask;
    std::optional<QUuid> m_trackingUid;
};

// The JSON form of a mask and an optional tracking uid (keys as ObjectMaskAnnotationData).
[[nodiscard]] nlohmann::ordered_json maskToJson(const SegmentationMask2D &mask,
                                                const std::optional<QUuid> &trackingUid);

} // namespace kestrum::common
