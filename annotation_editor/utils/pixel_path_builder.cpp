#include "annotation_editor/utils/pixel_path_builder.h"

#include <QRectF>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <map>
#include <mutex>

namespace annotation_editor {

namespace {

// Pixel coordinates beyond this (or not finite) cannot be rounded into an int.
constexpr double kPixelPathCoordinateLimit = 1e9;

void addPixelRunRect(QPainterPath &path, int row, const PixelRun &run)
{
    path.addRect(QRectF(QPointF(run.first, row), QPointF(double(run.last) + 1, double(row) + 1)));
}

// Whether first..last overlaps the run or touches it (64-bit: runs at the ends of the int
// range must not overflow).
bool pixelRunsMeet(const PixelRun &run, int first, int last)
{
    return static_cast<long long>(last) >= static_cast<long long>(run.first) - 1 &&
           static_cast<long long>(run.last) + 1 >= first;
}

// Adds first..last (first <= last) to one row's sorted, disjoint, non-touching runs; returns
// the index of the run that now holds it.
std::size_t addRunToPixelRow(std::vector<PixelRun> &runs, int first, int last)
{
    // 64-bit neighbours so that runs at the ends of the int range do not overflow.
    for (auto it = runs.begin(); it != runs.end(); ++it) {
        if (static_cast<long long>(last) < static_cast<long long>(it->first) - 1)
            return static_cast<std::size_t>(runs.insert(it, {first, last}) - runs.begin());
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
        return static_cast<std::size_t>(it - runs.begin());
    }
    runs.push_back({first, last});
    return runs.size() - 1;
}

// Widens runs[index] by first..last when they meet and the widened run still stays clear of
// its neighbours (the runs stay disjoint and non-touching); false, changing nothing, otherwise.
bool widenPixelRunInPlace(std::vector<PixelRun> &runs, std::size_t index, int first, int last)
{
    if (index >= runs.size() || !pixelRunsMeet(runs[index], first, last))
        return false;
    const int widenedFirst = std::min(runs[index].first, first);
    const int widenedLast = std::max(runs[index].last, last);
    if (index > 0 && static_cast<long long>(runs[index - 1].last) + 1 >= widenedFirst)
        return false;
    if (index + 1 < runs.size() &&
        static_cast<long long>(widenedLast) >= static_cast<long long>(runs[index + 1].first) - 1)
        return false;
    runs[index] = {widenedFirst, widenedLast};
    return true;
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

PixelRowRuns::RowSlot &PixelRowRuns::denseSlot(int row)
{
    return m_dense[static_cast<std::size_t>(static_cast<long long>(row) - m_denseFirstRow)];
}

void PixelRowRuns::addRunToSlot(RowSlot &slot, int row, int first, int last)
{
    switch (slot.kind) {
    case RowSlot::Kind::untouched:
        slot.kind = RowSlot::Kind::single;
        slot.single = {first, last};
        m_rowOrder.push_back(row);
        return;
    case RowSlot::Kind::single:
        if (pixelRunsMeet(slot.single, first, last)) {
            slot.single.first = std::min(slot.single.first, first);
            slot.single.last = std::max(slot.single.last, last);
            return;
        }
        slot.kind = RowSlot::Kind::several;
        slot.several.assign(1, slot.single);
        break;
    case RowSlot::Kind::several:
        // Successive discs of a stroke mostly widen the run they widened last.
        if (widenPixelRunInPlace(slot.several, slot.lastWidened, first, last))
            return;
        break;
    }
    slot.lastWidened = static_cast<std::uint32_t>(addRunToPixelRow(slot.several, first, last));
}

std::vector<PixelRun> &PixelRowRuns::sparseRow(int row)
{
    const auto [it, inserted] = m_sparseRuns.try_emplace(row);
    if (inserted)
        m_rowOrder.push_back(row);
    return it->second;
}

const PixelRowRuns::RowSlot *PixelRowRuns::findDenseRow(int row) const
{
    const long long offset = static_cast<long long>(row) - m_denseFirstRow;
    if (offset < 0 || offset >= static_cast<long long>(m_dense.size()))
        return nullptr;
    const RowSlot &slot = m_dense[static_cast<std::size_t>(offset)];
    return slot.kind == RowSlot::Kind::untouched ? nullptr : &slot;
}

std::vector<PixelRun> PixelRowRuns::runs(int row) const
{
    if (const RowSlot *slot = findDenseRow(row))
        return slot->kind == RowSlot::Kind::single ? std::vector<PixelRun>{slot->single}
                                                   : slot->several;
    const auto it = m_sparseRuns.find(row);
    return it == m_sparseRuns.end() ? std::vector<PixelRun>() : it->second;
}

void PixelRowRuns::addRun(int row, int first, int last)
{
    if (last < first)
        return;
    if (coverDenseRows(row, row))
        addRunToSlot(denseSlot(row), row, first, last);
    else
        addRunToPixelRow(sparseRow(row), first, last);
}

void PixelRowRuns::addDisc(int cx, int cy, const std::vector<PixelRowSpan> &spans)
{
    if (spans.empty())
        return;
    // The spans are the consecutive rows of a disc, so their slots are consecutive too.
    if (!coverDenseRows(static_cast<long long>(cy) + spans.front().rowOffset,
                        static_cast<long long>(cy) + spans.back().rowOffset)) {
        for (const PixelRowSpan &span : spans)
            addRun(cy + span.rowOffset, cx + span.firstOffset, cx + span.lastOffset);
        return;
    }
    const int firstRow = cy + spans.front().rowOffset;
    RowSlot *rowSlots = &denseSlot(firstRow);
    const PixelRowSpan *span = spans.data();
    const std::size_t count = spans.size();
    for (std::size_t i = 0; i < count; ++i) {
        const int first = cx + span[i].firstOffset;
        const int last = cx + span[i].lastOffset;
        RowSlot &slot = rowSlots[i];
        if (slot.kind == RowSlot::Kind::single && pixelRunsMeet(slot.single, first, last)) {
            slot.single.first = std::min(slot.single.first, first);
            slot.single.last = std::max(slot.single.last, last);
        } else {
            addRunToSlot(slot, firstRow + static_cast<int>(i), first, last);
        }
    }
}

void PixelRowRuns::addPixel(int row, int column)
{
    addRun(row, column, column);
}

QPainterPath PixelRowRuns::toPath() const
{
    QPainterPath path;
    for (const int row : m_rowOrder) {
        if (const RowSlot *slot = findDenseRow(row)) {
            if (slot->kind == RowSlot::Kind::single) {
                addPixelRunRect(path, row, slot->single);
                continue;
            }
            for (const PixelRun &run : slot->several)
                addPixelRunRect(path, row, run);
            continue;
        }
        for (const PixelRun &run : m_sparseRuns.at(row))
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
