#include "annotation_editor/utils/pixel_path_builder.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace annotation_editor {

namespace {

const std::vector<PixelRun> kNoPixelRuns;
// Pixel coordinates beyond this (or not finite) cannot be rounded into an int.
constexpr double kPixelPathCoordinateLimit = 1e9;

void addPixelRunRect(QPainterPath &path, int row, const PixelRun &run)
{
    path.addRect(QRectF(QPointF(run.first, row), QPointF(double(run.last) + 1, double(row) + 1)));
}

// Adds first..last (first <= last) to one row's sorted, disjoint, non-touching runs.
void addRunToPixelRow(std::vector<PixelRun> &runs, int first, int last)
{
    // The usual case while painting: the row holds one run and the new one overlaps it.
    if (runs.size() == 1) {
        PixelRun &only = runs.front();
        if (static_cast<long long>(last) >= static_cast<long long>(only.first) - 1 &&
            static_cast<long long>(only.last) + 1 >= first) {
            only.first = std::min(only.first, first);
            only.last = std::max(only.last, last);
            return;
        }
    }
    // 64-bit neighbours so that runs at the ends of the int range do not overflow.
    for (auto it = runs.begin(); it != runs.end(); ++it) {
        if (static_cast<long long>(last) < static_cast<long long>(it->first) - 1) {
            runs.insert(it, {first, last});
            return;
        }
        if (static_cast<long long>(it->last) + 1 < first)
            continue;
        it->first = std::min(it->first, first);
        it->last = std::max(it->last, last);
        auto next = it + 1;
        while (next != runs.end() &&
               static_cast<long long>(next->first) <= static_cast<long long>(it->last) + 1) {
            it->last = std::max(it->last, next->last);
            ++next;
        }
        runs.erase(it + 1, next);
        return;
    }
    runs.push_back({first, last});
}

} // namespace

bool PixelRowRuns::coverDenseRows(long long first, long long last)
{
    if (m_dense.empty()) {
        if (last - first >= kMaxDenseRows)
            return false;
        m_denseFirstRow = static_cast<int>(first);
        m_dense.resize(static_cast<std::size_t>(last - first + 1));
        return true;
    }
    const long long currentFirst = m_denseFirstRow;
    const long long currentLast = currentFirst + static_cast<long long>(m_dense.size()) - 1;
    if (first >= currentFirst && last <= currentLast)
        return true;
    const long long newFirst = std::min(first, currentFirst);
    const long long newLast = std::max(last, currentLast);
    if (newLast - newFirst >= kMaxDenseRows)
        return false;
    // Room for as many rows again on the side that grows, within the limit.
    const long long size = newLast - newFirst + 1;
    const long long headroom = std::min(size, kMaxDenseRows - size);
    const long long grownFirst = newFirst < currentFirst ? newFirst - headroom : newFirst;
    const long long grownLast = newLast > currentLast ? newLast + headroom : newLast;
    std::vector<RowSlot> grown(static_cast<std::size_t>(grownLast - grownFirst + 1));
    std::move(m_dense.begin(), m_dense.end(),
              grown.begin() + static_cast<std::ptrdiff_t>(currentFirst - grownFirst));
    m_dense = std::move(grown);
    m_denseFirstRow = static_cast<int>(grownFirst);
    return true;
}

std::vector<PixelRun> &PixelRowRuns::denseRow(int row)
{
    RowSlot &slot =
        m_dense[static_cast<std::size_t>(static_cast<long long>(row) - m_denseFirstRow)];
    if (!slot.touched) {
        slot.touched = true;
        m_rowOrder.push_back(row);
    }
    return slot.runs;
}

std::vector<PixelRun> &PixelRowRuns::rowRuns(int row)
{
    if (coverDenseRows(row, row))
        return denseRow(row);
    const auto [it, inserted] = m_sparseRuns.try_emplace(row);
    if (inserted)
        m_rowOrder.push_back(row);
    return it->second;
}

const std::vector<PixelRun> *PixelRowRuns::findRow(int row) const
{
    const long long offset = static_cast<long long>(row) - m_denseFirstRow;
    if (offset >= 0 && offset < static_cast<long long>(m_dense.size())) {
        const RowSlot &slot = m_dense[static_cast<std::size_t>(offset)];
        if (slot.touched)
            return &slot.runs;
    }
    const auto it = m_sparseRuns.find(row);
    return it == m_sparseRuns.end() ? nullptr : &it->second;
}

const std::vector<PixelRun> &PixelRowRuns::runs(int row) const
{
    const std::vector<PixelRun> *found = findRow(row);
    return found ? *found : kNoPixelRuns;
}

void PixelRowRuns::addRun(int row, int first, int last)
{
    if (last < first)
        return;
    addRunToPixelRow(rowRuns(row), first, last);
}

void PixelRowRuns::addDisc(int cx, int cy, const std::vector<PixelRowSpan> &spans)
{
    if (spans.empty())
        return;
    const bool dense = coverDenseRows(static_cast<long long>(cy) + spans.front().rowOffset,
                                      static_cast<long long>(cy) + spans.back().rowOffset);
    for (const PixelRowSpan &span : spans) {
        const int row = cy + span.rowOffset;
        addRunToPixelRow(dense ? denseRow(row) : rowRuns(row), cx + span.firstOffset,
                         cx + span.lastOffset);
    }
}

void PixelRowRuns::addPixel(int row, int column)
{
    std::vector<PixelRun> &runs = rowRuns(row);
    const long long x = column;
    for (auto it = runs.begin(); it != runs.end(); ++it) {
        if (it->first <= x && x <= it->last)
            return;
        if (it->first == x + 1) {
            it->first = column;
            return;
        }
        if (it->last == x - 1) {
            it->last = column;
            const auto next = it + 1;
            if (next != runs.end() && next->first == x + 1) {
                it->last = next->last;
                runs.erase(next);
            }
            return;
        }
        if (it->first > x + 1) {
            runs.insert(it, {column, column});
            return;
        }
    }
    runs.push_back({column, column});
}

QPainterPath PixelRowRuns::toPath() const
{
    QPainterPath path;
    for (const int row : m_rowOrder) {
        for (const PixelRun &run : *findRow(row))
            addPixelRunRect(path, row, run);
    }
    return path;
}

namespace pixel_path_builder {

const std::vector<PixelRowSpan> &circleRowSpans(int radius)
{
    // Shared by every stroke and preview of the program; entries are never evicted (a brush
    // offers a handful of sizes). Nodes of a std::map keep their address, so the returned
    // reference stays valid while other radii are added.
    static std::mutex mutex;
    static std::map<int, std::vector<PixelRowSpan>> cache;
    const std::lock_guard lock(mutex);
    const auto [it, inserted] = cache.try_emplace(radius);
    if (inserted) {
        for (int dy = -radius; dy <= radius; ++dy) {
            const auto half =
                static_cast<int>(std::floor(std::sqrt(double(radius) * radius - double(dy) * dy)));
            it->second.push_back({dy, -half, half});
        }
    }
    return it->second;
}

PixelRowRuns strokeRowRuns(const std::vector<QPointF> &points, int radius)
{
    PixelRowRuns rowRuns;
    const std::vector<PixelRowSpan> *spans = radius != 0 ? &circleRowSpans(radius) : nullptr;
    std::optional<std::pair<int, int>> previousCentre;
    for (const QPointF &point : points) {
        if (!(std::abs(point.x()) < kPixelPathCoordinateLimit &&
              std::abs(point.y()) < kPixelPathCoordinateLimit))
            continue;
        const auto cx = static_cast<int>(std::round(point.x()));
        const auto cy = static_cast<int>(std::round(point.y()));
        // The same centre paints the same pixels again: nothing to add.
        if (previousCentre == std::pair(cx, cy))
            continue;
        previousCentre = std::pair(cx, cy);
        if (spans)
            rowRuns.addDisc(cx, cy, *spans);
        else
            rowRuns.addPixel(cy, cx);
    }
    return rowRuns;
}

std::optional<QPainterPath> buildStrokePath(const std::vector<QPointF> &points, int radius)
{
    if (points.empty())
        return std::nullopt;
    const PixelRowRuns rowRuns = strokeRowRuns(points, radius);
    if (rowRuns.isEmpty())
        return std::nullopt;
    return rowRuns.toPath();
}

QPainterPath buildCirclePath(int x, int y, int radius)
{
    QPainterPath path;
    if (radius == 0) {
        addPixelRunRect(path, y, {x, x});
        return path;
    }
    for (const PixelRowSpan &span : circleRowSpans(radius))
        addPixelRunRect(path, y + span.rowOffset, {x + span.firstOffset, x + span.lastOffset});
    return path;
}

} // namespace pixel_path_builder

} // namespace annotation_editor
