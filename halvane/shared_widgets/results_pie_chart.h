#pragma once

#include <QColor>
#include <QWidget>

#include <vector>

namespace halvane {

struct ResultsPieChartData
{
    QColor color;
    double value = 0;
};

// One arc of the ring, in radians, clockwise on screen from three o'clock (y down).
struct PieArc
{
    double start = 0;
    double sweep = 0;
    QColor color;
    bool fullCircle = false;
};

// The arcs for a chart of the given width: entries above 0 only, twelve o'clock first, a gap of
// (200 / width) * 0.1 rad between neighbours. An entry whose share is not larger than the gap
// keeps a small clockwise arc inside its own share instead of running backwards.
[[nodiscard]] std::vector<PieArc> pieArcs(const std::vector<ResultsPieChartData> &data,
                                          double width);

// A small ring chart: coloured arcs around an empty centre with short gaps between them.
class ResultsPieChart final : public QWidget
{
    Q_OBJECT

public:
    ResultsPieChart(std::vector<ResultsPieChartData> data, double size, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    // Paints the chart into a square canvas of the chart's size.
    void paintChart(QPainter &painter) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<ResultsPieChartData> m_data;
    double m_size;
};

} // namespace halvane
