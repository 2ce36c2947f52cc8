#pragma once

#include "kestrum_common/utils/geometry_rect.h"

#include <nlohmann/json_fwd.hpp>

#include <QPainterPath>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kestrum::common {

// The read-only run-length mask of an image segmentation annotation, laid out over the
// annotation's rectangle: runs alternate clear and set (starting clear) over the rectangle's
// pixels row by row, each row as long as the rectangle is wide.
class SegmentationMaskRle final
{
public:
    // std::invalid_argument for runs that cannot be laid out (see validate).
    SegmentationMaskRle(std::int64_t imageWidth, std::int64_t imageHeight,
                        DoubleRect annotationRect,
                        std::shared_ptr<const std::vector<std::int64_t>> rle);

    [[nodiscard]] std::int64_t imageWidth() const { return m_imageWidth; }
    [[nodiscard]] std::int64_t imageHeight() const { return m_imageHeight; }
    [[nodiscard]] const DoubleRect &annotationRect() const { return m_annotationRect; }
    [[nodiscard]] const std::vector<std::int64_t> &rle() const { return *m_rle; }

    // One rectangle of height 1 per row piece of every set run (cached).
    [[nodiscard]] const std::vector<DoubleRect> &getPath() const;
    [[nodiscard]] QPainterPath painterPath() const;
    // The bounds of the path; (0, 0, 0, 0) for an empty one (cached).
    [[nodiscard]] DoubleRect getAnnotationEnclosingRect() const;

    // Equal only for the very same run list object (and equal sizes and rectangle): records
    // read separately from equal JSON are not equal.
    bool operator==(const SegmentationMaskRle &other) const;

    // The runs must be >= 0 and add up to at most the rectangle's (rounded up) pixel count;
    // the rectangle must be finite, at least 1 wide, not negative in height and at most
    // kMaxExtent on each side.
    static void validate(const DoubleRect &annotationRect, const std::vector<std::int64_t> &rle);
    static constexpr double kMaxExtent = 131072.0;

private:
    std::int64_t m_imageWidth = 0;
    std::int64_t m_imageHeight = 0;
    DoubleRect m_annotationRect;
    std::shared_ptr<const std::vector<std::int64_t>> m_rle;
    mutable std::optional<std::vector<DoubleRect>> m_path;
    mutable std::optional<DoubleRect> m_enclosingRect;
};

namespace segmentation_mask_rle_serializer {
// Keys "image_width", "image_height" (integers), "left", "top", "width", "height"
// (floating-point numbers) and "rle" (integers), all required. TypeError for a missing or
// mistyped key, std::invalid_argument for runs that do not fit.
[[nodiscard]] SegmentationMaskRle fromJson(const nlohmann::ordered_json &json);
} // namespace segmentation_mask_rle_serializer

} // namespace kestrum::common
