#pragma once

#include "halvane/shared_widgets/trajectory_data.h"

#include <QChartView>
#include <QWidget>

#include <functional>

class QLineSeries;
class QValueAxis;

namespace halvane {

// One line chart of a trajectory series: a line per axis or joint over the sample index, and
// a vertical playback marker. A press or drag anywhere in the plot seeks to that fraction.
class TrajectoryChart final : public QChartView
{
    Q_OBJECT

public:
    TrajectoryChart(const TrajectoryData::Samples &samples, const QString &title,
                    std::function<void(double)> onSeek, QWidget *parent = nullptr);

    void setProgress(double progress);
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] int lineCount() const { return m_lineCount; }
    // Fraction of the plot's width at the widget position, clamped to 0-1.
    [[nodiscard]] double fractionAt(const QPointF &position) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QString m_title;
    std::function<void(double)> m_onSeek;
    QLineSeries *m_marker = nullptr;
    QValueAxis *m_xAxis = nullptr;
    QValueAxis *m_yAxis = nullptr;
    double m_progress = 0;
    double m_lastIndex = 0;
    int m_lineCount = 0;
};

} // namespace halvane
