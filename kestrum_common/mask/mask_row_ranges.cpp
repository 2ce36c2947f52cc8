#include "kestrum_common/mask/mask_row_ranges.h"

#include <algorithm>

namespace kestrum::common::mask_row_ranges {

MaskRowRanges fromRle(std::span<const std::int64_t> runs, std::int64_t width, std::int64_t height)
{
    MaskRowRanges rows;
    rows.height = height;
    rows.offsets.assign(static_cast<std::size_t>(height) + 1, 0);
    const std::int64_t total = width * height;
    // First the pieces in order (rows only grow), then the offsets from the row of each.
    std::vector<std::int64_t> pieceRows;
    std::int64_t position = 0;
    bool set = false;
    for (const std::int64_t run : runs) {
        if (position >= total)
            break;
        // Runs are validated where masks are made; a negative one is never walked backwards.
        const std::int64_t length = std::clamp<std::int64_t>(run, 0, total - position);
        if (set && length > 0) {
            std::int64_t at = position;
            std::int64_t left = length;
            while (left > 0) {
                const std::int64_t y = at / width;
                const std::int64_t x = at % width;
                const std::int64_t piece = std::min(width - x, left);
                if (!rows.ranges.empty() && pieceRows.back() == y && rows.ranges.back().end == x)
                    rows.ranges.back().end = x + piece;
                else {
                    rows.ranges.push_back({x, x + piece});
                    pieceRows.push_back(y);
                }
                at += piece;
                left -= piece;
            }
        }
        position += length;
        set = !set;
    }
    for (const std::int64_t y : pieceRows)
        ++rows.offsets[static_cast<std::size_t>(y) + 1];
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y)
        rows.offsets[y + 1] += rows.offsets[y];
    return rows;
}

MaskPath pathFromRows(const MaskRowRanges &rows)
{
    MaskPath path;
    path.rects.reserve(rows.ranges.size());
    for (std::int64_t y = 0; y < rows.height; ++y) {
        for (const auto &range : rows.row(y))
            path.rects.push_back({std::int32_t(range.start), std::int32_t(y),
                                  std::int32_t(range.end), std::int32_t(y + 1)});
    }
    return path;
}

void subtractRanges(MaskIntRange range, std::span<const MaskIntRange> others,
                    std::vector<MaskIntRange> &out)
{
    std::int64_t a = range.start;
    const std::int64_t b = range.end;
    for (const auto &other : others) {
        if (a >= other.end)
            continue;
        if (other.start >= b)
            break;
        if (a < other.start)
            out.push_back({a, std::min(other.start, b)});
        a = std::max(a, other.end);
        if (a >= b)
            return;
    }
    if (a < b)
        out.push_back({a, b});
}

void mergeRanges(std::vector<MaskIntRange> &ranges)
{
    if (ranges.empty())
        return;
    std::sort(ranges.begin(), ranges.end(),
              [](const MaskIntRange &p, const MaskIntRange &q) { return p.start < q.start; });
    std::size_t kept = 0;
    for (std::size_t i = 1; i < ranges.size(); ++i) {
        if (ranges[kept].end >= ranges[i].start)
            ranges[kept].end = std::max(ranges[kept].end, ranges[i].end);
        else
            ranges[++kept] = ranges[i];
    }
    ranges.resize(kept + 1);
}

MaskPath boundaryPathFromRows(const MaskRowRanges &rows)
{
    MaskPath path;
    std::vector<MaskIntRange> pieces;
    for (std::int64_t y = 0; y < rows.height; ++y) {
        const auto current = rows.row(y);
        if (current.empty())
            continue;
        const auto above = rows.row(y - 1);
        const auto below = rows.row(y + 1);
        // Ranges of one row neither overlap nor touch, so the pieces of one range never
        // join those of another: each range is merged on its own. The neighbour rows are
        // walked with cursors that only move forward.
        std::size_t aboveFirst = 0;
        std::size_t belowFirst = 0;
        for (const auto &range : current) {
            while (aboveFirst < above.size() && above[aboveFirst].end <= range.start)
                ++aboveFirst;
            while (belowFirst < below.size() && below[belowFirst].end <= range.start)
                ++belowFirst;
            pieces.clear();
            subtractRanges(range, above.subspan(aboveFirst), pieces);
            subtractRanges(range, below.subspan(belowFirst), pieces);
            pieces.push_back({range.start, range.start + 1});
            if (range.end - range.start >= 2)
                pieces.push_back({range.end - 1, range.end});
            mergeRanges(pieces);
            for (const auto &piece : pieces)
                path.rects.push_back({std::int32_t(piece.start), std::int32_t(y),
                                      std::int32_t(piece.end), std::int32_t(y + 1)});
        }
    }
    return path;
}

} // namespace kestrum::common::mask_row_ranges
