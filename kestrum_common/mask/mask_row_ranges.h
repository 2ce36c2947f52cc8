#pragma once

#include "kestrum_common/mask/mask_path.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kestrum::common {

// A run of pixels [start, end) of one row.
struct MaskIntRange
{
    std::int64_t start = 0;
    std::int64_t end = 0;

    bool operator==(const MaskIntRange &) const = default;
};

// The set pixels of a mask as sorted, disjoint, non-touching ranges per row, in one contiguous
// buffer: the ranges of row y are ranges[offsets[y] .. offsets[y + 1]).
struct MaskRowRanges
{
    std::int64_t height = 0;
    std::vector<std::int64_t> offsets;
    std::vector<MaskIntRange> ranges;

    [[nodiscard]] std::span<const MaskIntRange> row(std::int64_t y) const
    {
        if (y < 0 || y >= height)
            return {};
        return {ranges.data() + offsets[y], ranges.data() + offsets[y + 1]};
    }
};

namespace mask_row_ranges {

// The set runs cut at row ends and clipped at the image's end, touching pieces joined.
[[nodiscard]] MaskRowRanges fromRle(std::span<const std::int64_t> runs, std::int64_t width,
                                    std::int64_t height);

// One rectangle of height 1 per range.
[[nodiscard]] MaskPath pathFromRows(const MaskRowRanges &rows);

// The boundary pixels (set, with a 4-neighbour clear or outside the image) as maximal runs.
[[nodiscard]] MaskPath boundaryPathFromRows(const MaskRowRanges &rows);

// The parts of `range` not covered by `others` (sorted by start, not overlapping).
void subtractRanges(MaskIntRange range, std::span<const MaskIntRange> others,
                    std::vector<MaskIntRange> &out);
// Sorts by start and joins overlapping or touching ranges, in place.
void mergeRanges(std::vector<MaskIntRange> &ranges);

} // namespace mask_row_ranges

} // namespace kestrum::common
