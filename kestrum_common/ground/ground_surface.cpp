#include "kestrum_common/ground/ground_surface.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestrum::common {

namespace {

// The highest height among the grid's cells (the array may be shorter or longer than the
// grid); NaN when none has one.
float highestGroundCellHeight(int cols, int rows, const GroundSurface::Heights &heights)
{
    if (cols <= 0 || rows <= 0)
        return std::numeric_limits<float>::quiet_NaN();
    const std::size_t cells =
        std::min(heights.size(), static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
    float highest = -std::numeric_limits<float>::infinity();
    // NaN compares false, so cells without height never win.
    for (std::size_t i = 0; i < cells; ++i)
        highest = heights[i] > highest ? heights[i] : highest;
    return highest == -std::numeric_limits<float>::infinity()
               ? std::numeric_limits<float>::quiet_NaN()
               : highest;
}

} // namespace

GroundSurface::GroundSurface(int cols, int rows, double originX, double originY, double cellSize,
                             std::shared_ptr<const Heights> heights,
                             std::shared_ptr<const SupportCounts> supportCounts)
    : m_cols(cols), m_rows(rows), m_originX(originX), m_originY(originY), m_cellSize(cellSize),
      m_heights(heights ? std::move(heights) : std::make_shared<const Heights>()),
      m_supportCounts(std::move(supportCounts)),
      m_highestHeight(highestGroundCellHeight(cols, rows, *m_heights))
{}

const GroundSurface::SupportCounts *GroundSurface::support() const
{
    if (!m_supportCounts || isEmpty())
        return nullptr;
    const auto cells = static_cast<std::size_t>(m_cols) * static_cast<std::size_t>(m_rows);
    return m_supportCounts->size() == cells ? m_supportCounts.get() : nullptr;
}

bool GroundSurface::isEmpty() const
{
    return m_cols <= 0 || m_rows <= 0 || m_heights->empty();
}

double GroundSurface::heightAtCell(int row, int col) const
{
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        return std::numeric_limits<double>::quiet_NaN();
    // A height array shorter than the grid (a malformed file) reads as unobserved cells
    // rather than past its end.
    const std::size_t index =
        static_cast<std::size_t>(col) + static_cast<std::size_t>(row) * m_cols;
    if (index >= m_heights->size())
        return std::numeric_limits<double>::quiet_NaN();
    return (*m_heights)[index];
}

std::optional<double> GroundSurface::groundHeightAt(double x, double y) const
{
    if (isEmpty())
        return std::nullopt;
    const double fx = (x - m_originX) / m_cellSize - 0.5;
    const double fy = (y - m_originY) / m_cellSize - 0.5;
    const double cellX = std::floor(fx);
    const double cellY = std::floor(fy);
    // Compared as doubles first: a position far away (or NaN) must not overflow an int.
    if (!(cellX >= -1.0 && cellX <= m_cols - 1 && cellY >= -1.0 && cellY <= m_rows - 1))
        return std::nullopt;
    const int c = static_cast<int>(cellX);
    const int r = static_cast<int>(cellY);
    const double tx = fx - cellX;
    const double ty = fy - cellY;
    double heights[4];
    if (c >= 0 && r >= 0 && c + 1 < m_cols && r + 1 < m_rows &&
        static_cast<std::size_t>(c + 1) + static_cast<std::size_t>(r + 1) * m_cols <
            m_heights->size()) {
        // All four cells inside the grid (the common case of a ray march): read them directly.
        const float *cells =
            m_heights->data() + static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * m_cols;
        heights[0] = cells[0];
        heights[1] = cells[1];
        heights[2] = cells[m_cols];
        heights[3] = cells[m_cols + 1];
    } else {
        heights[0] = heightAtCell(r, c);
        heights[1] = heightAtCell(r, c + 1);
        heights[2] = heightAtCell(r + 1, c);
        heights[3] = heightAtCell(r + 1, c + 1);
    }
    const double weights[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    double weightSum = 0.0;
    double weightedHeights = 0.0;
    for (int i = 0; i < 4; ++i) {
        if (std::isnan(heights[i]))
            continue;
        weightSum += weights[i];
        weightedHeights += weights[i] * heights[i];
    }
    if (!(weightSum > 0.0))
        return std::nullopt;
    return weightedHeights / weightSum;
}

std::optional<double> GroundSurface::highestHeight() const
{
    if (std::isnan(m_highestHeight))
        return std::nullopt;
    return m_highestHeight;
}

int GroundSurface::observedCellCount() const
{
    int count = 0;
    for (const float height : *m_heights) {
        if (!std::isnan(height))
            ++count;
    }
    return count;
}

} // namespace kestrum::common
