#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace annotation_editor {

// A point index list: a set list shows only the points it names (none when it is empty).
// Indices outside the frame are ignored. When both lists are set they must be ascending.
struct PointIndexListFilter
{
    bool set = false;
    std::span<const std::int64_t> indices;
};

// Everything that decides bit 0 (hidden) of one frame's extra-info bytes. Label and instance
// tables are indexed by the point's label byte and instance id; values beyond the frame's
// arrays count as 0.
struct PointVisibilityInputs
{
    PointIndexListFilter showOnlyPoints;
    PointIndexListFilter pointsInChunk;
    // Empty without segmentation data (no category or instance test then).
    std::span<const std::uint8_t> labels;
    std::span<const std::uint16_t> instanceIds;
    // Non-zero for a label whose points are hidden (hidden category or outside the
    // show-only categories); null when no label is hidden.
    const std::array<std::uint8_t, 256> *hiddenLabels = nullptr;
    // 65536 entries, non-zero for a hidden instance id; null when none is hidden.
    const std::vector<std::uint8_t> *hiddenInstanceIds = nullptr;
    // Set while only one figure instance stays visible.
    bool figureFilter = false;
    std::span<const std::uint8_t> figureCategories;
    std::span<const std::uint16_t> figureInstanceIds;
    int figureCategoryId = 0;
    int figureInstanceId = 0;
};

// One linear pass (plus one over the set index lists): sets bit 0 of every hidden point's byte,
// clears it for the others and leaves the other bits alone.
void writePointVisibilityBits(std::span<std::uint8_t> extraInfo,
                              const PointVisibilityInputs &inputs);

} // namespace annotation_editor
