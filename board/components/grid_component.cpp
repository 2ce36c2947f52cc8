#include "board/components/grid_component.h"

#include "board/models/board_transformation.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QPainter>

#include <cmath>

namespace board {
namespace {

constexpr double kGridStartCellSize = 100;
// Above this many pixels a cell needs no minor lines: every line is solid.
constexpr double kGridAllMajorScreenCellSize = 55;

void appendGridAxisLines(double start, double end, double cell, int linesPerMajor, bool allMajor,
                         std::vector<double> &major, std::vector<double> &minor)
{
    if (!(cell > 0) || !std::isfinite(start) || !std::isfinite(end))
        return;
    if (allMajor) {
        for (double line = start; line < end; line += cell)
            major.push_back(line);
        return;
    }
    const double group = cell * linesPerMajor;
    // Major lines fall on multiples of a whole group from the board origin, also below zero.
    for (double base = std::floor(start / group) * group; base < end; base += group) {
        major.push_back(base);
        for (int i = 1; i < linesPerMajor; ++i)
            minor.push_back(base + i * cell);
    }
}

} // namespace

GridComponent::GridComponent(double minCellScreenSize, double maxCellScreenSize, int linesPerMajor)
    : BoardComponent(kBoardGridLayer), m_minCellScreenSize(minCellScreenSize),
      m_maxCellScreenSize(maxCellScreenSize), m_linesPerMajor(linesPerMajor)
{}

bool GridComponent::equals(const BoardComponent &other) const
{
    if (!BoardComponent::equals(other))
        return false;
    const auto &grid = static_cast<const GridComponent &>(other);
    return grid.m_minCellScreenSize == m_minCellScreenSize &&
           grid.m_maxCellScreenSize == m_maxCellScreenSize &&
           grid.m_linesPerMajor == m_linesPerMajor;
}

double GridComponent::cellSizeFor(const BoardTransformation &transformation) const
{
    double cell = kGridStartCellSize;
    bool shrank = false;
    bool grew = false;
    while (!(shrank && grew)) {
        const double onScreen = transformation.toScreenVector(vectorToVector4X(cell)).x();
        if (!std::isfinite(onScreen) || onScreen <= 0)
            break;
        if (onScreen > m_maxCellScreenSize) {
            cell /= m_linesPerMajor;
            shrank = true;
        } else if (onScreen >= m_minCellScreenSize) {
            break;
        } else {
            cell *= m_linesPerMajor;
            grew = true;
        }
    }
    return cell;
}

GridLayout GridComponent::layoutFor(const BoardTransformation &transformation,
                                    const QSizeF &hostSize) const
{
    GridLayout layout;
    layout.cellSize = cellSizeFor(transformation);
    layout.screenCellSize = transformation.toScreenVector(vectorToVector4X(layout.cellSize)).x();
    const QRectF viewport = transformation.getUpdatedBoardViewport(hostSize).rect;
    const double cell = layout.cellSize;
    layout.start = QPointF(std::floor(viewport.left() / cell) * cell,
                           std::floor(viewport.top() / cell) * cell);
    layout.end = QPointF(std::ceil(viewport.right() / cell) * cell,
                         std::ceil(viewport.bottom() / cell) * cell);
    const bool allMajor = layout.screenCellSize > kGridAllMajorScreenCellSize;
    appendGridAxisLines(layout.start.x(), layout.end.x(), cell, m_linesPerMajor, allMajor,
                        layout.majorX, layout.minorX);
    appendGridAxisLines(layout.start.y(), layout.end.y(), cell, m_linesPerMajor, allMajor,
                        layout.majorY, layout.minorY);
    return layout;
}

void GridComponent::paint(QPainter &painter, const BoardPaintContext &context) const
{
    const GridLayout layout = layoutFor(context.transformation, context.hostSize);
    const QColor solid = kestrum::ui_kit::UIKitColor::getSolidGridPaintColor(context.host);
    const QColor light = kestrum::ui_kit::UIKitColor::getLightGridPaintColor(context.host);
    // Hairlines: one device pixel wide at every zoom.
    QPen pen(solid, 0);
    pen.setCosmetic(true);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto drawVertical = [&](const std::vector<double> &xs) {
        for (const double x : xs)
            painter.drawLine(QPointF(x, layout.start.y()), QPointF(x, layout.end.y()));
    };
    const auto drawHorizontal = [&](const std::vector<double> &ys) {
        for (const double y : ys)
            painter.drawLine(QPointF(layout.start.x(), y), QPointF(layout.end.x(), y));
    };
    // Minor lines first, so that the solid ones stay on top where they cross.
    pen.setColor(light);
    painter.setPen(pen);
    drawVertical(layout.minorX);
    drawHorizontal(layout.minorY);
    pen.setColor(solid);
    painter.setPen(pen);
    drawVertical(layout.majorX);
    drawHorizontal(layout.majorY);
}

} // namespace board
