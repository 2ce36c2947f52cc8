// Morphology of a SegmentationMask2D: erosion, dilation, dilation by a radius, hole filling.

#include "kestrum_common/mask/segmentation_mask_2d.h"

#include "kestrum_common/mask/segmentation_mask_2d_scan.h"

#include <algorithm>
#include <cstring>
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

// The morphology works row by row over a window of rows read from the tiles, so that its
// memory stays a few rows wide (a whole-region copy of a camera-size mask is tens of MiB).

void SegmentationMask2D::erode()
{
    ensureTiles();
    const auto box = boundingBox();
    if (!box)
        return;
    const IntBox b = toIntBox(*box);
    // Rows of the box with one margin column on each side. The margin, and rows outside the
    // image, read as set (the image border does not erode a mask); pixels inside the image
    // but outside the box read as clear (no set pixel lies there).
    const std::int64_t inner = b.right - b.left;
    const std::int64_t columns = inner + 2;
    const auto loadRow = [&](std::int64_t y, std::uint8_t *row) {
        if (y < 0 || y >= m_height) {
            std::memset(row, 1, static_cast<std::size_t>(columns));
            return;
        }
        if (y < b.top || y >= b.bottom)
            std::memset(row + 1, 0, static_cast<std::size_t>(inner));
        else
            readRow(b.left, y, inner, row + 1);
        row[0] = b.left == 0 ? 1 : 0;
        row[columns - 1] = b.right == m_width ? 1 : 0;
    };
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(columns * 4));
    std::uint8_t *above = buffer.data();
    std::uint8_t *here = above + columns;
    std::uint8_t *below = here + columns;
    std::uint8_t *out = below + columns;
    loadRow(b.top - 1, above);
    loadRow(b.top, here);
    bool changed = false;
    for (std::int64_t y = b.top; y < b.bottom; ++y) {
        loadRow(y + 1, below);
        bool rowChanged = false;
        for (std::int64_t column = 1; column < columns - 1; ++column) {
            const std::uint8_t keep =
                here[column] & here[column - 1] & here[column + 1] & above[column] & below[column];
            out[column] = keep;
            rowChanged |= keep != here[column];
        }
        if (rowChanged) {
            writeRegion(b.left, y, inner, 1, out + 1);
            changed = true;
        }
        std::swap(above, here);
        std::swap(here, below);
    }
    if (changed)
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
    // Rows outside the region hold no set pixel.
    const auto loadRow = [&](std::int64_t y, std::uint8_t *row) {
        if (y < y0 || y >= y1)
            std::memset(row, 0, static_cast<std::size_t>(columns));
        else
            readRow(x0, y, columns, row);
    };
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(columns * 4));
    std::uint8_t *above = buffer.data();
    std::uint8_t *here = above + columns;
    std::uint8_t *below = here + columns;
    std::uint8_t *out = below + columns;
    loadRow(y0 - 1, above);
    loadRow(y0, here);
    for (std::int64_t y = y0; y < y1; ++y) {
        loadRow(y + 1, below);
        for (std::int64_t column = 0; column < columns; ++column) {
            std::uint8_t grown = here[column] | above[column] | below[column];
            if (column > 0)
                grown |= here[column - 1];
            if (column + 1 < columns)
                grown |= here[column + 1];
            out[column] = grown;
        }
        writeRegion(x0, y, columns, 1, out);
        std::swap(above, here);
        std::swap(here, below);
    }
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

    // Horizontal pass per row: a cell is set when a set pixel of its row lies within r.
    std::vector<std::uint8_t> source(static_cast<std::size_t>(columns));
    const auto horizontalRow = [&](std::int64_t row, std::uint8_t *out) {
        readRow(x0, y0 + row, columns, source.data());
        std::memset(out, 0, static_cast<std::size_t>(columns));
        std::int64_t last = -r - 1;
        for (std::int64_t column = 0; column < columns; ++column) {
            if (source[column])
                last = column;
            if (column - last <= r)
                out[column] = 1;
        }
        last = columns + r;
        for (std::int64_t column = columns - 1; column >= 0; --column) {
            if (source[column])
                last = column;
            if (last - column <= r)
                out[column] = 1;
        }
    };
    // Vertical pass: output row i is set where any horizontal row of [i - r, i + r] is, kept
    // as per-column counts over a sliding window of rows. Linear whatever the radius.
    const std::int64_t windowRows = std::min(rows, 2 * r + 2);
    std::vector<std::uint8_t> window(static_cast<std::size_t>(windowRows * columns));
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(columns), 0);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(columns));
    const auto slot = [&](std::int64_t row) {
        return window.data() + (row % windowRows) * columns;
    };
    SegmentationMask2D grown = empty(m_height, m_width);
    grown.m_rleData.reset();
    std::int64_t added = 0;
    for (std::int64_t row = 0; row < rows; ++row) {
        if (row - r - 1 >= 0) {
            const std::uint8_t *leaving = slot(row - r - 1);
            for (std::int64_t column = 0; column < columns; ++column)
                counts[column] -= leaving[column];
        }
        for (; added < rows && added <= row + r; ++added) {
            std::uint8_t *entering = slot(added);
            horizontalRow(added, entering);
            for (std::int64_t column = 0; column < columns; ++column)
                counts[column] += entering[column];
        }
        for (std::int64_t column = 0; column < columns; ++column)
            out[column] = counts[column] != 0;
        grown.writeRegion(x0, y0 + row, columns, 1, out.data());
    }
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
