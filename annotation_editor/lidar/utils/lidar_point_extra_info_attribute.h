#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace scene {
class BufferAttribute;
class BufferGeometry;
} // namespace scene

namespace annotation_editor {

// The per-point extra-info byte of a point-cloud object (attribute "attrExtraInfo", unsigned
// bytes, one per point), which the point shader and the visible-point walks of the selection
// tools read. Bits 3 to 7 stay 0.
struct LidarPointExtraInfoAttribute
{
    static constexpr const char *kName = "attrExtraInfo";
    static constexpr std::uint8_t kInvisibleBit = 1u << 0;
    static constexpr std::uint8_t kSplitDimmedBit = 1u << 1;
    static constexpr std::uint8_t kMergeHighlightedBit = 1u << 2;

    // Zero-filled, for the point count.
    [[nodiscard]] static std::shared_ptr<scene::BufferAttribute> create(std::size_t pointCount);
    // The geometry's attribute of that name, or null.
    [[nodiscard]] static scene::BufferAttribute *get(const scene::BufferGeometry &geometry);
    static void setToGeometry(scene::BufferGeometry &geometry,
                              std::shared_ptr<scene::BufferAttribute> attribute);
    // Bit 0 clear; false for an index beyond the attribute.
    [[nodiscard]] static bool isPointVisible(const scene::BufferAttribute &attribute,
                                             std::size_t pointIndex);
};

} // namespace annotation_editor
