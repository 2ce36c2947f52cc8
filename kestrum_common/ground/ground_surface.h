#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kestrum::common {

// The ground model of a lidar sequence: a regular grid over the world's horizontal plane with
// one ground height (world z, metres) per cell.
//
// Cell (row, col) covers x in [originX + col * cellSize, originX + (col + 1) * cellSize) and y
// likewise along rows; its height stands at the cell centre. Heights are row-major (element
// col + row * cols); NaN marks a cell without an observation. A surface never changes once
// built: an edit builds a new surface with a new height array and may pass the same support
// array on, so several surfaces can share one. A surface is not a value: callers that must
// know whether the ground changed compare the shared pointers they hold.
class GroundSurface final
{
public:
    using Heights = std::vector<float>;
    using SupportCounts = std::vector<std::uint32_t>;

    GroundSurface(int cols, int rows, double originX, double originY, double cellSize,
                  std::shared_ptr<const Heights> heights,
                  std::shared_ptr<const SupportCounts> supportCounts = nullptr);
    GroundSurface(const GroundSurface &) = delete;
    GroundSurface &operator=(const GroundSurface &) = delete;

    [[nodiscard]] int cols() const { return m_cols; }
    [[nodiscard]] int rows() const { return m_rows; }
    [[nodiscard]] double originX() const { return m_originX; }
    [[nodiscard]] double originY() const { return m_originY; }
    [[nodiscard]] double cellSize() const { return m_cellSize; }
    // Never null (an absent array is held as an empty one).
    [[nodiscard]] const std::shared_ptr<const Heights> &heights() const { return m_heights; }
    // As given, possibly null; see support().
    [[nodiscard]] const std::shared_ptr<const SupportCounts> &supportCounts() const
    {
        return m_supportCounts;
    }
    // The support array when it has exactly cols * rows elements, else null: a support
    // array of any other length counts as absent.
    [[nodiscard]] const SupportCounts *support() const;

    // No columns, no rows or no heights: no ground anywhere.
    [[nodiscard]] bool isEmpty() const;
    // The height of one cell; NaN outside the grid, when the height array is too short, or
    // for a cell without height.
    [[nodiscard]] double heightAtCell(int row, int col) const;
    // Bilinear interpolation between the centres of the four cells around (x, y), leaving
    // out cells without height and renormalising the weights. Reaches half a cell beyond
    // every edge; none beyond that, on an empty surface, or where all four weights with a
    // height are zero.
    [[nodiscard]] std::optional<double> groundHeightAt(double x, double y) const;
    // Cells whose height is not NaN.
    [[nodiscard]] int observedCellCount() const;
    // The highest height of a cell of the grid; none when no cell has a height. No height
    // from groundHeightAt exceeds it (beyond rounding), so a ray above it meets no ground.
    [[nodiscard]] std::optional<double> highestHeight() const;

private:
    int m_cols = 0;
    int m_rows = 0;
    double m_originX = 0.0;
    double m_originY = 0.0;
    double m_cellSize = 0.0;
    std::shared_ptr<const Heights> m_heights;
    std::shared_ptr<const SupportCounts> m_supportCounts;
    // Found once at construction (the surface never changes); NaN when no cell has a height.
    float m_highestHeight;
};

} // namespace kestrum::common
