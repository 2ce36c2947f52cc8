// Drawing into a SegmentationMask2D: polygons and discs.

#include "kestrum_common/mask/segmentation_mask_2d.h"

#include "kestrum_common/mask/segmentation_mask_2d_scan.h"

#include <algorithm>
#include <cmath>

namespace kestrum::common {

namespace {

// Inclusive pixel bounds of a changed area.
struct ChangedArea
{
    std::int64_t minX = std::numeric_limits<std::int64_t>::max();
    std::int64_t minY = std::numeric_limits<std::int64_t>::max();
    std::int64_t maxX = std::numeric_limits<std::int64_t>::min();
    std::int64_t maxY = std::numeric_limits<std::int64_t>::min();

    [[nodiscard]] bool isEmpty() const { return maxX < minX; }
    void add(std::int64_t x0, std::int64_t x1, std::int64_t y)
    {
        minX = std::min(minX, x0);
        maxX = std::max(maxX, x1);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    [[nodiscard]] DoubleRect rect() const
    {
        return {double(minX), double(minY), double(maxX + 1), double(maxY + 1)};
    }
};

std::int64_t clampToRange(double value, std::int64_t low, std::int64_t high)
{
    if (!(value >= double(low)))
        return low;
    if (value >= double(high))
        return high;
    return static_cast<std::int64_t>(value);
}

// Largest r >= 0 with r * r <= n (n below 2^126).
std::int64_t floorSqrt(__int128 n)
{
    if (n <= 0)
        return 0;
    __int128 root = static_cast<__int128>(std::sqrt(static_cast<long double>(n)));
    while (root * root > n)
        --root;
    while ((root + 1) * (root + 1) <= n)
        ++root;
    return static_cast<std::int64_t>(std::min<__int128>(root, INT64_MAX));
}

// Calls span(y, x0, x1) (inclusive columns, clipped to the image) for every row the polygon
// covers, taking the pixel rows at their centres and columns at their integer coordinates.
template <typename Span>
void scanPolygon(std::span<const Point2d> points, std::int64_t width, std::int64_t height,
                 Span &&span)
{
    // A non-finite coordinate has no pixels (and NaN would break the sorting of crossings).
    for (const Point2d &point : points) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            return;
    }
    double minY = points.front().y;
    double maxY = points.front().y;
    for (const Point2d &point : points) {
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    const std::int64_t firstRow = clampToRange(std::floor(minY), 0, height - 1);
    const std::int64_t lastRow = clampToRange(std::ceil(maxY), 0, height - 1);
    const std::size_t count = points.size();
    std::vector<double> crossings;
    crossings.reserve(count);
    for (std::int64_t y = firstRow; y <= lastRow; ++y) {
        const double scanY = double(y) + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < count; ++i) {
            const Point2d &a = points[i];
            const Point2d &b = points[(i + 1) % count];
            if ((a.y <= scanY && scanY < b.y) || (b.y <= scanY && scanY < a.y))
                crossings.push_back(a.x + (scanY - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        if (crossings.size() < 2)
            continue;
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const double x0 = crossings[i];
            const double x1 = crossings[i + 1];
            if (x1 < 0.0 || x0 > double(width - 1))
                continue;
            const std::int64_t first = clampToRange(std::ceil(x0), 0, width - 1);
            const std::int64_t last = clampToRange(std::floor(x1), 0, width - 1);
            if (last < first)
                continue;
            span(y, first, last);
        }
    }
}

} // namespace

std::optional<DoubleRect> SegmentationMask2D::fillPolygon(std::span<const Point2d> points)
{
    if (points.size() < 3)
        return std::nullopt;
    ensureTiles();
    ChangedArea area;
    scanPolygon(points, m_width, m_height, [&](std::int64_t y, std::int64_t x0, std::int64_t x1) {
        writeSpan(y, x0, x1 + 1, true);
        area.add(x0, x1, y);
    });
    if (area.isEmpty())
        return std::nullopt;
    expandBoundingBox(area.minX, area.minY, area.maxX, area.maxY);
    invalidateCachesKeepBoundingBox();
    return area.rect();
}

std::optional<DoubleRect> SegmentationMask2D::clearPolygon(std::span<const Point2d> points)
{
    if (points.size() < 3 || setPixelCount() == 0)
        return std::nullopt;
    ensureTiles();
    ChangedArea area;
    scanPolygon(points, m_width, m_height, [&](std::int64_t y, std::int64_t x0, std::int64_t x1) {
        std::int64_t firstSet = -1;
        std::int64_t lastSet = -1;
        forEachSetRun(y, x0, x1 + 1, [&](std::int64_t start, std::int64_t end) {
            if (firstSet < 0)
                firstSet = start;
            lastSet = end - 1;
        });
        if (firstSet < 0)
            return;
        writeSpan(y, firstSet, lastSet + 1, false);
        area.add(firstSet, lastSet, y);
    });
    if (area.isEmpty())
        return std::nullopt;
    invalidateCaches();
    return area.rect();
}

namespace {

// Calls span(y, x0, x1) (inclusive, clipped) for every row of the disc inside the image.
template <typename Span>
void scanDisc(std::int64_t cx, std::int64_t cy, std::int64_t r, std::int64_t width,
              std::int64_t height, Span &&span)
{
    const auto firstRow =
        static_cast<std::int64_t>(std::clamp<__int128>(static_cast<__int128>(cy) - r, 0, height));
    const auto endRow = static_cast<std::int64_t>(
        std::clamp<__int128>(static_cast<__int128>(cy) + r + 1, 0, height));
    const __int128 radiusSquared = static_cast<__int128>(r) * r;
    for (std::int64_t y = firstRow; y < endRow; ++y) {
        const __int128 dy = static_cast<__int128>(y) - cy;
        const std::int64_t reach = floorSqrt(radiusSquared - dy * dy);
        const auto x0 = static_cast<std::int64_t>(
            std::clamp<__int128>(static_cast<__int128>(cx) - reach, 0, width));
        const auto x1 = static_cast<std::int64_t>(
            std::clamp<__int128>(static_cast<__int128>(cx) + reach + 1, 0, width));
        if (x0 < x1)
            span(y, x0, x1 - 1);
    }
}

} // namespace

void SegmentationMask2D::fillCircle(std::int64_t centreX, std::int64_t centreY, std::int64_t radius)
{
    if (radius < 0)
        return;
    ensureTiles();
    if (radius == 0) {
        if (centreX < 0 || centreY < 0 || centreX >= m_width || centreY >= m_height)
            return;
        setPixelInternal(centreX, centreY, true);
        expandBoundingBox(centreX, centreY, centreX, centreY);
        invalidateCachesKeepBoundingBox();
        return;
    }
    ChangedArea area;
    scanDisc(centreX, centreY, radius, m_width, m_height,
             [&](std::int64_t y, std::int64_t x0, std::int64_t x1) {
                 writeSpan(y, x0, x1 + 1, true);
                 area.add(x0, x1, y);
             });
    if (!area.isEmpty())
        expandBoundingBox(area.minX, area.minY, area.maxX, area.maxY);
    invalidateCachesKeepBoundingBox();
}

void SegmentationMask2D::clearCircle(std::int64_t centreX, std::int64_t centreY,
                                     std::int64_t radius)
{
    if (radius < 0)
        return;
    ensureTiles();
    if (radius == 0) {
        if (centreX < 0 || centreY < 0 || centreX >= m_width || centreY >= m_height)
            return;
        setPixelInternal(centreX, centreY, false);
        invalidateCaches();
        return;
    }
    scanDisc(
        centreX, centreY, radius, m_width, m_height,
        [&](std::int64_t y, std::int64_t x0, std::int64_t x1) { writeSpan(y, x0, x1 + 1, false); });
    invalidateCaches();
}

} // namespace kestrum::common
