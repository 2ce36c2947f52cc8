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

} // namespace

std::vector<PixelRun> &PixelRowRuns::rowRuns(int row)
{
    if (m_denseRuns.empty()) {
        m_denseFirstRow = row;
        m_denseRuns.emplace_back();
        m_denseTouched.push_back(false);
    }
    const long long first = m_denseFirstRow;
    const long long last = first + static_cast<long long>(m_denseRuns.size()) - 1;
    const long long newFirst = std::min<long long>(first, row);
    const long long newLast = std::max<long long>(last, row);
    if (newLast - newFirst < kMaxDenseRows) {
        for (long long r = first; r > newFirst; --r) {
            m_denseRuns.emplace_front();
            m_denseTouched.push_front(false);
        }
        for (long long r = last; r < newLast; ++r) {
            m_denseRuns.emplace_back();
            m_denseTouched.push_back(false);
        }
        m_denseFirstRow = static_cast<int>(newFirst);
        const auto index = static_cast<std::size_t>(row - newFirst);
        if (!m_denseTouched[index]) {
            m_denseTouched[index] = true;
            m_rowOrder.push_back(row);
        }
        return m_denseRuns[index];
    }
    const auto [it, inserted] = m_sparseRuns.try_emplace(row);
    if (inserted)
        m_rowOrder.push_back(row);
    return it->second;
}

const std::vector<PixelRun> *PixelRowRuns::findRow(int row) const
{
    const long long offset = static_cast<long long>(row) - m_denseFirstRow;
    if (offset >= 0 && offset < static_cast<long long>(m_denseRuns.size()))
        return m_denseTouched[static_cast<std::size_t>(offset)]
                   ? &m_denseRuns[static_cast<std::size_t>(offset)]
                   : nullptr;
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
    std::vector<PixelRun> &runs = rowRuns(row);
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
    for (const QPointF &point : points) {
        if (!(std::abs(point.x()) < kPixelPathCoordinateLimit &&
              std::abs(point.y()) < kPixelPathCoordinateLimit))
            continue;
        const auto cx = static_cast<int>(std::round(point.x()));
        const auto cy = static_cast<int>(std::round(point.y()));
        if (!spans) {
            rowRuns.addPixel(cy, cx);
            continue;
        }
        for (const PixelRowSpan &span : *spans)
            rowRuns.addRun(cy + span.rowOffset, cx + span.firstOffset, cx + span.lastOffset);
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
