// Morphology of a SegmentationMask2D: erosion, dilation, dilation by a radius, hole filling.

#include "kestrum_common/mask/segmentation_mask_2d.h"

#include "kestrum_common/mask/segmentation_mask_2d_scan.h"

#include <algorithm>
#include <numeric>

namespace kestrum::common {

namespace {

struct IntBox
{
    std::int64_t left;
    std::int64_t top;
    std::int64_t right;  // exclusive
    std::int64_t bottom; // exclusive
};

IntBox toIntBox(const DoubleRect &rect)
{
    return {std::int64_t(rect.left), std::int64_t(rect.top), std::int64_t(rect.right),
            std::int64_t(rect.bottom)};
}

} // namespace

void SegmentationMask2D::erode()
{
    ensureTiles();
    const auto box = boundingBox();
    if (!box)
        return;
    const IntBox b = toIntBox(*box);
    // The box with a margin of one pixel on every side. The margin reads as set outside the
    // image (the border does not erode a mask) and as clear inside it (no set pixel lies
    // outside the box).
    const std::int64_t columns = b.right - b.left + 2;
    const std::int64_t rows = b.bottom - b.top + 2;
    std::vector<std::uint8_t> grid(static_cast<std::size_t>(columns * rows), 0);
    const auto inner = readRegion(b.left, b.top, columns - 2, rows - 2);
    for (std::int64_t row = 0; row < rows - 2; ++row)
        std::copy_n(inner.data() + row * (columns - 2), columns - 2,
                    grid.data() + (row + 1) * columns + 1);
    if (b.top == 0)
        std::fill_n(grid.data(), columns, 1);
    if (b.bottom == m_height)
        std::fill_n(grid.data() + (rows - 1) * columns, columns, 1);
    for (std::int64_t row = 0; row < rows; ++row) {
        if (b.left == 0)
            grid[row * columns] = 1;
        if (b.right == m_width)
            grid[row * columns + columns - 1] = 1;
    }
    std::vector<std::uint8_t> result(inner);
    bool changed = false;
    for (std::int64_t row = 1; row < rows - 1; ++row) {
        const std::uint8_t *above = grid.data() + (row - 1) * columns;
        const std::uint8_t *here = grid.data() + row * columns;
        const std::uint8_t *below = grid.data() + (row + 1) * columns;
        std::uint8_t *out = result.data() + (row - 1) * (columns - 2);
        for (std::int64_t column = 1; column < columns - 1; ++column) {
            if (here[column] &&
                !(here[column - 1] & here[column + 1] & above[column] & below[column])) {
                out[column - 1] = 0;
                changed = true;
            }
        }
    }
    if (!changed)
        return;
    writeRegion(b.left, b.top, columns - 2, rows - 2, result.data());
    invalidateCaches();
}

void SegmentationMask2D::dilate()
{
    ensureTiles();
    const auto box = boundingBox();
    if (!box)
        return;
    const IntBox b = toIntBox(*box);
    const std::int64_t x0 = std::max<std::int64_t>(0, b.left - 1);
    const std::int64_t y0 = std::max<std::int64_t>(0, b.top - 1);
    const std::int64_t x1 = std::min(m_width, b.right + 1);
    const std::int64_t y1 = std::min(m_height, b.bottom + 1);
    const std::int64_t columns = x1 - x0;
    const std::int64_t rows = y1 - y0;
    const auto grid = readRegion(x0, y0, columns, rows);
    std::vector<std::uint8_t> result(grid);
    for (std::int64_t row = 0; row < rows; ++row) {
        const std::uint8_t *here = grid.data() + row * columns;
        std::uint8_t *out = result.data() + row * columns;
        for (std::int64_t column = 0; column < columns; ++column) {
            if (!here[column])
                continue;
            if (column > 0)
                out[column - 1] = 1;
            if (column + 1 < columns)
                out[column + 1] = 1;
            if (row > 0)
                out[column - columns] = 1;
            if (row + 1 < rows)
                out[column + columns] = 1;
        }
    }
    writeRegion(x0, y0, columns, rows, result.data());
    invalidateCaches();
}

SegmentationMask2D SegmentationMask2D::dilated(std::int64_t radius)
{
    if (radius < 1)
        return copy();
    ensureTiles();
    const auto box = boundingBox();
    if (!box)
        return empty(m_height, m_width);
    // Any radius beyond the image's extent gives the same result.
    const std::int64_t r = std::min(radius, std::max(m_width, m_height));
    const IntBox b = toIntBox(*box);
    const std::int64_t x0 = std::max<std::int64_t>(0, b.left - r);
    const std::int64_t x1 = std::min(m_width - 1, b.right - 1 + r);
    const std::int64_t y0 = std::max<std::int64_t>(0, b.top - r);
    const std::int64_t y1 = std::min(m_height - 1, b.bottom - 1 + r);
    const std::int64_t columns = x1 - x0 + 1;
    const std::int64_t rows = y1 - y0 + 1;

    const auto source = readRegion(x0, y0, columns, rows);
    // Horizontal pass: a cell is set when a set cell of its row lies within r.
    std::vector<std::uint8_t> horizontal(source.size(), 0);
    for (std::int64_t row = 0; row < rows; ++row) {
        const std::uint8_t *in = source.data() + row * columns;
        std::uint8_t *out = horizontal.data() + row * columns;
        std::int64_t last = -r - 1;
        for (std::int64_t column = 0; column < columns; ++column) {
            if (in[column])
                last = column;
            if (column - last <= r)
                out[column] = 1;
        }
        last = columns + r;
        for (std::int64_t column = columns - 1; column >= 0; --column) {
            if (in[column])
                last = column;
            if (last - column <= r)
                out[column] = 1;
        }
    }
    // Vertical pass, row by row with the last set row of every column.
    std::vector<std::uint8_t> result(source.size(), 0);
    std::vector<std::int64_t> lastRow(static_cast<std::size_t>(columns), -r - 1);
    for (std::int64_t row = 0; row < rows; ++row) {
        const std::uint8_t *in = horizontal.data() + row * columns;
        std::uint8_t *out = result.data() + row * columns;
        for (std::int64_t column = 0; column < columns; ++column) {
            if (in[column])
                lastRow[column] = row;
            out[column] = row - lastRow[column] <= r;
        }
    }
    std::fill(lastRow.begin(), lastRow.end(), rows + r);
    for (std::int64_t row = rows - 1; row >= 0; --row) {
        const std::uint8_t *in = horizontal.data() + row * columns;
        std::uint8_t *out = result.data() + row * columns;
        for (std::int64_t column = 0; column < columns; ++column) {
            if (in[column])
                lastRow[column] = row;
            out[column] |= lastRow[column] - row <= r;
        }
    }
    SegmentationMask2D grown = empty(m_height, m_width);
    grown.m_rleData.reset();
    grown.writeRegion(x0, y0, columns, rows, result.data());
    grown.invalidateCaches();
    return grown;
}

std::int64_t SegmentationMask2D::fillHoles()
{
    const auto box = boundingBox();
    if (!box)
        return 0;
    ensureTiles();
    const IntBox b = toIntBox(*box);
    // Clear runs of every box row, joined 4-connectedly with the overlapping clear runs of
    // the row above (union-find). Runs joined to the box's edge are outside; the rest are
    // holes. Linear in the number of runs rather than in pixels.
    std::vector<MaskIntRange> clearRuns;
    std::vector<std::int64_t> rowOffsets;
    rowOffsets.reserve(static_cast<std::size_t>(b.bottom - b.top) + 1);
    for (std::int64_t y = b.top; y < b.bottom; ++y) {
        rowOffsets.push_back(static_cast<std::int64_t>(clearRuns.size()));
        std::int64_t cursor = b.left;
        forEachSetRun(y, b.left, b.right, [&](std::int64_t start, std::int64_t end) {
            if (start > cursor)
                clearRuns.push_back({cursor, start});
            cursor = end;
        });
        if (cursor < b.right)
            clearRuns.push_back({cursor, b.right});
    }
    rowOffsets.push_back(static_cast<std::int64_t>(clearRuns.size()));

    const std::size_t runCount = clearRuns.size();
    std::vector<std::int64_t> parent(runCount);
    std::iota(parent.begin(), parent.end(), 0);
    const auto find = [&parent](std::int64_t run) {
        while (parent[run] != run) {
            parent[run] = parent[parent[run]];
            run = parent[run];
        }
        return run;
    };
    const auto join = [&](std::int64_t p, std::int64_t q) {
        p = find(p);
        q = find(q);
        if (p != q)
            parent[std::max(p, q)] = std::min(p, q);
    };
    const std::int64_t rowCount = b.bottom - b.top;
    for (std::int64_t row = 1; row < rowCount; ++row) {
        std::int64_t upper = rowOffsets[row - 1];
        const std::int64_t upperEnd = rowOffsets[row];
        for (std::int64_t run = rowOffsets[row]; run < rowOffsets[row + 1]; ++run) {
            while (upper < upperEnd && clearRuns[upper].end <= clearRuns[run].start)
                ++upper;
            for (std::int64_t other = upper;
                 other < upperEnd && clearRuns[other].start < clearRuns[run].end; ++other)
                join(run, other);
        }
    }
    std::vector<char> outside(runCount, 0);
    for (std::int64_t row = 0; row < rowCount; ++row) {
        for (std::int64_t run = rowOffsets[row]; run < rowOffsets[row + 1]; ++run) {
            const bool edge = row == 0 || row == rowCount - 1 || clearRuns[run].start == b.left ||
                              clearRuns[run].end == b.right;
            if (edge)
                outside[find(run)] = 1;
        }
    }
    std::int64_t filled = 0;
    for (std::int64_t row = 0; row < rowCount; ++row) {
        for (std::int64_t run = rowOffsets[row]; run < rowOffsets[row + 1]; ++run) {
            if (outside[find(run)])
                continue;
            writeSpan(b.top + row, clearRuns[run].start, clearRuns[run].end, true);
            filled += clearRuns[run].end - clearRuns[run].start;
        }
    }
    if (filled > 0)
        invalidateCaches();
    return filled;
}

} // namespace kestrum::common
