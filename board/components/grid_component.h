#pragma once

#include "board/components/board_component.h"

#include <vector>

namespace board {

// The lines of the background grid for one transformation and host size, in board units.
struct GridLayout
{
    double cellSize = 0;       // board units
    double screenCellSize = 0; // logical pixels
    QPointF start;             // the viewport's top-left, snapped down to whole cells
    QPointF end;               // its bottom-right, snapped up to whole cells
    std::vector<double> majorX, minorX, majorY, minorY;
    bool operator==(const GridLayout &) const = default;
};

// A background grid under everything else (layer -100). Its cells measure between
// minCellScreenSize and maxCellScreenSize on screen, changing size in steps of linesPerMajor;
// while cells are small every linesPerMajor-th line is drawn in the theme's solid grid colour
// and the others in its light grid colour.
class GridComponent final : public BoardComponent
{
public:
    explicit GridComponent(double minCellScreenSize = 10, double maxCellScreenSize = 100,
                           int linesPerMajor = 5);

    [[nodiscard]] bool equals(const BoardComponent &other) const override;
    void paint(QPainter &painter, const BoardPaintContext &context) const override;

    // The cell size (board units) for the transformation's scale.
    [[nodiscard]] double cellSizeFor(const BoardTransformation &transformation) const;
    [[nodiscard]] GridLayout layoutFor(const BoardTransformation &transformation,
                                       const QSizeF &hostSize) const;

private:
    double m_minCellScreenSize;
    double m_maxCellScreenSize;
    int m_linesPerMajor;
};

} // namespace board
