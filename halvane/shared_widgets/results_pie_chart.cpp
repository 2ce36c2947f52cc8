#include "halvane/shared_widgets/results_pie_chart.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace halvane {

std::vector<PieArc> pieArcs(const std::vector<ResultsPieChartData> &data, double width)
{
    std::vector<PieArc> arcs;
    double total = 0;
    std::vector<const ResultsPieChartData *> kept;
    for (const auto &entry : data) {
        if (entry.value > 0 && std::isfinite(entry.value)) {
            kept.push_back(&entry);
            total += entry.value;
        }
    }
    if (kept.empty() || !(width > 0)) {
        return arcs;
    }
    if (kept.size() == 1) {
        arcs.push_back({-std::numbers::pi / 2, 2 * std::numbers::pi, kept.front()->color, true});
        return arcs;
    }
    const double gap = (200 / width) * 0.1;
    double start = -std::numbers::pi / 2;
    for (const auto *entry : kept) {
        const double share = entry->value / total * 2 * std::numbers::pi;
        const double sweep = share - gap;
        if (sweep > 0) {
            arcs.push_back({start + gap / 2, sweep, entry->color});
        } else {
            // Smaller than the gap: half of its share, centred in it, still clockwise.
            arcs.push_back({start + share / 4, share / 2, entry->color});
        }
        start += share;
    }
    return arcs;
}

ResultsPieChart::ResultsPieChart(std::vector<ResultsPieChartData> data, double size,
                                 QWidget *parent)
    : QWidget(parent), m_data(std::move(data)), m_size(size)
{
    setObjectName(QStringLiteral("resultsPieChart"));
    setMinimumHeight(static_cast<int>(std::ceil(size)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ResultsPieChart::sizeHint() const
{
    const int side = static_cast<int>(std::ceil(m_size));
    return {side, side};
}

void ResultsPieChart::paintChart(QPainter &painter) const
{
    const double r = 0.8 * m_size / 2;
    const QPointF c(m_size / 2, m_size / 2);
    const QRectF circle(c.x() - r, c.y() - r, 2 * r, 2 * r);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const PieArc &arc : pieArcs(m_data, m_size)) {
        QPen pen(arc.color, 4, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        if (arc.fullCircle) {
            painter.drawEllipse(circle);
            continue;
        }
        // Qt counts angles counter-clockwise in 1/16 degree; ours run clockwise on screen.
        const double toSixteenths = 180.0 / std::numbers::pi * 16;
        painter.drawArc(circle, static_cast<int>(std::lround(-arc.start * toSixteenths)),
                        static_cast<int>(std::lround(-arc.sweep * toSixteenths)));
    }
    painter.restore();
}

void ResultsPieChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.translate((width() - m_size) / 2, (height() - m_size) / 2);
    paintChart(painter);
}

} // namespace halvane
