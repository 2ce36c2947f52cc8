// Outlines of a SegmentationMask2D: the fill and boundary paths and the label anchor.

#include "kestrum_common/mask/segmentation_mask_2d.h"

#include "kestrum_common/mask/segmentation_mask_2d_scan.h"

#include <algorithm>
#include <cmath>

namespace kestrum::common {

namespace {

// 0 for n < 1, else the smallest r >= 1 with r * r >= n.
std::int64_t isqrtCeil(std::int64_t n)
{
    if (n < 1)
        return 0;
    auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
    while (root > 1 && (root - 1) * (root - 1) >= n)
        --root;
    while (root * root < n)
        ++root;
    return std::max<std::int64_t>(root, 1);
}

constexpr std::int64_t kLabelAnchorSamples = 40000;

} // namespace

MaskRowRanges SegmentationMask2D::rowRangesFromTiles()
{
    MaskRowRanges rows;
    rows.height = m_height;
    rows.offsets.assign(static_cast<std::size_t>(m_height) + 1, 0);
    const auto box = boundingBox();
    if (!box)
        return rows;
    const auto left = std::int64_t(box->left);
    const auto right = std::int64_t(box->right);
    const auto top = std::int64_t(box->top);
    const auto bottom = std::int64_t(box->bottom);
    for (std::int64_t y = 0; y < m_height; ++y) {
        rows.offsets[static_cast<std::size_t>(y)] = static_cast<std::int64_t>(rows.ranges.size());
        if (y < top || y >= bottom)
            continue;
        forEachSetRun(y, left, right, [&](std::int64_t start, std::int64_t end) {
            rows.ranges.push_back({start, end});
        });
    }
    rows.offsets[static_cast<std::size_t>(m_height)] =
        static_cast<std::int64_t>(rows.ranges.size());
    return rows;
}

MaskRowRanges SegmentationMask2D::rowRanges()
{
    if (m_tileCount == 0 && m_rleData)
        return mask_row_ranges::fromRle(*m_rleData, m_width, m_height);
    return rowRangesFromTiles();
}

MaskPath SegmentationMask2D::pathFromTiles()
{
    MaskPath path;
    const auto box = boundingBox();
    if (!box)
        return path;
    for (auto y = std::int64_t(box->top); y < std::int64_t(box->bottom); ++y) {
        forEachSetRun(y, std::int64_t(box->left), std::int64_t(box->right),
                      [&](std::int64_t start, std::int64_t end) {
                          path.rects.push_back({std::int32_t(start), std::int32_t(y),
                                                std::int32_t(end), std::int32_t(y + 1)});
                      });
    }
    return path;
}

const MaskPath &SegmentationMask2D::toPath()
{
    if (!m_caches.fillPath) {
        if (m_tileCount == 0 && m_rleData) {
            m_caches.fillPath = mask_row_ranges::pathFromRows(
                mask_row_ranges::fromRle(*m_rleData, m_width, m_height));
        } else {
            ensureTiles();
            m_caches.fillPath = pathFromTiles();
        }
    }
    return *m_caches.fillPath;
}

const MaskPath &SegmentationMask2D::toBoundaryPath()
{
    if (!m_caches.boundaryPath) {
        // From the runs while compact, from the tiles otherwise; nothing is expanded.
        m_caches.boundaryPath = mask_row_ranges::boundaryPathFromRows(rowRanges());
    }
    return *m_caches.boundaryPath;
}

std::optional<Point2d> SegmentationMask2D::labelAnchor()
{
    if (m_caches.labelAnchor)
        return m_caches.labelAnchor;
    ensureTiles();
    const auto box = boundingBox();
    if (!box)
        return std::nullopt;
    const auto left = std::int64_t(box->left);
    const auto top = std::int64_t(box->top);
    const std::int64_t boxWidth = std::int64_t(box->right) - left;
    const std::int64_t boxHeight = std::int64_t(box->bottom) - top;
    if (boxWidth == 0 || boxHeight == 0)
        return std::nullopt;
    std::int64_t step = 1;
    if (boxWidth * boxHeight > kLabelAnchorSamples) {
        const auto ratio = static_cast<std::int64_t>(
            std::ceil(double(boxWidth * boxHeight) / double(kLabelAnchorSamples)));
        step = std::max<std::int64_t>(1, isqrtCeil(ratio));
    }
    const std::int64_t columns = (boxWidth + step - 1) / step;
    const std::int64_t rows = (boxHeight + step - 1) / step;
    const std::int64_t far = columns + rows + 1;
    std::vector<std::int64_t> grid(static_cast<std::size_t>(columns * rows), 0);
    const auto at = [&](std::int64_t i, std::int64_t j) -> std::int64_t & {
        return grid[static_cast<std::size_t>(i * columns + j)];
    };
    for (std::int64_t i = 0; i < rows; ++i) {
        const std::int64_t y = top + step * i;
        for (std::int64_t j = 0; j < columns; ++j) {
            const std::int64_t x = left + step * j;
            if (x >= m_width || y >= m_height || !getPixel(x, y))
                continue;
            std::int64_t d = far;
            if (i > 0)
                d = std::min(d, at(i - 1, j) + 1);
            if (j > 0)
                d = std::min(d, at(i, j - 1) + 1);
            if (i == 0 || j == 0)
                d = std::min<std::int64_t>(d, 1);
            at(i, j) = d;
        }
    }
    std::int64_t best = 0;
    std::int64_t bestRow = 0;
    std::int64_t bestColumn = 0;
    for (std::int64_t i = rows - 1; i >= 0; --i) {
        for (std::int64_t j = columns - 1; j >= 0; --j) {
            std::int64_t d = at(i, j);
            if (d == 0)
                continue;
            if (i < rows - 1)
                d = std::min(d, at(i + 1, j) + 1);
            if (j < columns - 1)
                d = std::min(d, at(i, j + 1) + 1);
            if (i == rows - 1 || j == columns - 1)
                d = std::min<std::int64_t>(d, 1);
            at(i, j) = d;
            if (d > best) {
                best = d;
                bestRow = i;
                bestColumn = j;
            }
        }
    }
    if (best > 0) {
        m_caches.labelAnchor =
            Point2d{double(left) + double(step * bestColumn) + double(step) / 2.0,
                    double(top) + double(step * bestRow) + double(step) / 2.0};
    } else {
        m_caches.labelAnchor = Point2d{double(left), double(top)};
    }
    return m_caches.labelAnchor;
}

} // namespace kestrum::common
