#include "halvane/shared_widgets/trajectory_chart.h"

#include <QChart>
#include <QLineSeries>
#include <QMouseEvent>
#include <QValueAxis>

#include <algorithm>
#include <limits>

namespace halvane {

TrajectoryChart::TrajectoryChart(const TrajectoryData::Samples &samples, const QString &title,
                                 std::function<void(double)> onSeek, QWidget *parent)
    : QChartView(parent), m_title(title), m_onSeek(std::move(onSeek))
{
    setObjectName(QStringLiteral("trajectoryChart"));
    auto *chart = new QChart();
    chart->setTitle(title);
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    m_xAxis = new QValueAxis(chart);
    m_yAxis = new QValueAxis(chart);
    chart->addAxis(m_xAxis, Qt::AlignBottom);
    chart->addAxis(m_yAxis, Qt::AlignLeft);

    std::size_t lines = 0;
    for (const auto &sample : samples) {
        lines = std::max(lines, sample.size());
    }
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (std::size_t line = 0; line < lines; ++line) {
        auto *series = new QLineSeries(chart);
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(samples.size()));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (line < samples[i].size()) {
                const double v = samples[i][line];
                points.append(QPointF(static_cast<double>(i), v));
                low = std::min(low, v);
                high = std::max(high, v);
            }
        }
        series->replace(points);
        chart->addSeries(series);
        series->attachAxis(m_xAxis);
        series->attachAxis(m_yAxis);
    }
    m_lineCount = static_cast<int>(lines);
    if (!(low <= high)) {
        low = 0;
        high = 1;
    } else if (low == high) {
        low -= 1;
        high += 1;
    }
    m_lastIndex = samples.empty() ? 1.0 : std::max<double>(1.0, samples.size() - 1.0);
    m_xAxis->setRange(0, m_lastIndex);
    m_yAxis->setRange(low, high);

    m_marker = new QLineSeries(chart);
    m_marker->setColor(QColor(0xFFA422E1));
    chart->addSeries(m_marker);
    m_marker->attachAxis(m_xAxis);
    m_marker->attachAxis(m_yAxis);
    setChart(chart);
    setRenderHint(QPainter::Antialiasing);
    setProgress(0);
}

void TrajectoryChart::setProgress(double progress)
{
    m_progress = std::clamp(progress, 0.0, 1.0);
    const double x = m_progress * m_lastIndex;
    m_marker->replace({QPointF(x, m_yAxis->min()), QPointF(x, m_yAxis->max())});
}

double TrajectoryChart::fractionAt(const QPointF &position) const
{
    const QRectF plot = chart()->plotArea();
    if (plot.width() <= 0) {
        return 0;
    }
    const QPointF scenePoint = mapToScene(position.toPoint());
    const QPointF chartPoint = chart()->mapFromScene(scenePoint);
    return std::clamp((chartPoint.x() - plot.left()) / plot.width(), 0.0, 1.0);
}

void TrajectoryChart::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_onSeek) {
        m_onSeek(fractionAt(event->position()));
    }
    event->accept();
}

void TrajectoryChart::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && m_onSeek) {
        m_onSeek(fractionAt(event->position()));
    }
    event->accept();
}

} // namespace halvane
