#pragma once

// Word-at-a-time scanning of tile rows. Internal to the mask sources.

#include "kestrum_common/mask/segmentation_mask_2d.h"

#include <algorithm>
#include <cstring>

namespace kestrum::common {

namespace mask_scan {

// Eight bytes of 1: a word of eight set pixels.
inline constexpr std::uint64_t kAllSet = 0x0101010101010101ull;

inline std::uint64_t loadWord(const std::uint8_t *bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// First x in [x, end) whose byte differs from `pattern` (kAllSet or 0) in row, or end.
inline std::int64_t findDifferent(const std::uint8_t *row, std::int64_t x, std::int64_t end,
                                  std::uint64_t pattern)
{
    while (x + 8 <= end) {
        const std::uint64_t difference = loadWord(row + x) ^ pattern;
        if (difference != 0)
            return x + __builtin_ctzll(difference) / 8;
        x += 8;
    }
    const std::uint8_t byte = static_cast<std::uint8_t>(pattern & 1u);
    while (x < end && row[x] == byte)
        ++x;
    return x;
}

} // namespace mask_scan

template <typename Visit>
void SegmentationMask2D::forEachSetRun(std::int64_t y, std::int64_t x0, std::int64_t x1,
                                       Visit &&visit) const
{
    if (x0 >= x1)
        return;
    const std::int64_t tileRow = y / kTileSize;
    const std::int64_t rowOffset = (y % kTileSize) * kTileSize;
    std::int64_t runStart = -1;
    for (std::int64_t tileColumn = x0 / kTileSize; tileColumn * kTileSize < x1; ++tileColumn) {
        const std::int64_t segmentStart = std::max(x0, tileColumn * kTileSize);
        const std::int64_t segmentEnd = std::min(x1, tileColumn * kTileSize + kTileSize);
        const Tile *tile = tileAt(tileRow * m_tilesPerRow + tileColumn);
        if (!tile) {
            if (runStart >= 0) {
                visit(runStart, segmentStart);
                runStart = -1;
            }
            continue;
        }
        // Indexed by absolute x.
        const std::uint8_t *row = tile->data() + rowOffset - tileColumn * kTileSize;
        std::int64_t x = segmentStart;
        while (x < segmentEnd) {
            if (runStart < 0) {
                x = mask_scan::findDifferent(row, x, segmentEnd, 0);
                if (x < segmentEnd)
                    runStart = x;
            } else {
                x = mask_scan::findDifferent(row, x, segmentEnd, mask_scan::kAllSet);
                if (x < segmentEnd) {
                    visit(runStart, x);
                    runStart = -1;
                }
            }
        }
    }
    if (runStart >= 0)
        visit(runStart, x1);
}

} // namespace kestrum::common
