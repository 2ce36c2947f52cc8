#pragma once

#include "halvane/shared_widgets/trajectory_data.h"

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>

namespace halvane {

// One line chart of a trajectory series, painted directly: the caption, then the plot with a
// line per dimension over the sample index, a 40 px strip of value labels on the left and 8 px
// free on the right, and a dashed playback marker. A press or drag in the plot seeks to the
// fraction under the pointer.
//
//   +------------------------------------------------+
//   | caption                                        |
//   +--------+-------------------------------+-------+
//   | labels |  plot (lines, grid, marker)   | right |
//   | 40 px  |                               | 8 px  |
//   +--------+-------------------------------+-------+
class TrajectoryChart final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kLabelStrip = 40;
    static constexpr int kRightMargin = 8;

    TrajectoryChart(const TrajectoryData::Samples &samples, const QString &title,
                    std::function<void(double)> onSeek, QWidget *parent = nullptr);

    // Moves the marker; a value that is not a number is ignored.
    void setProgress(double progress);
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] QString title() const { return m_title; }
    // One line per value of the first sample.
    [[nodiscard]] int lineCount() const { return m_lineCount; }
    // The marker's position on the x axis (sample index units), none without samples.
    [[nodiscard]] std::optional<double> markerX() const;
    // The fraction for a pointer at that widget position: (x - 40) / (W - 48), clamped to 0-1.
    [[nodiscard]] double fractionAt(const QPointF &position) const;
    [[nodiscard]] QRectF plotRect() const;
    [[nodiscard]] double yMinimum() const { return m_yMin; }
    [[nodiscard]] double yMaximum() const { return m_yMax; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] int captionHeight() const;
    [[nodiscard]] QPixmap renderPlot() const;
    void seekAt(const QPointF &position);

    TrajectoryData::Samples m_samples;
    QString m_title;
    std::function<void(double)> m_onSeek;
    double m_progress = 0;
    int m_lineCount = 0;
    double m_yMin = 0;
    double m_yMax = 1;
    // The caption, grid, labels and lines at the device pixel ratio; the marker is drawn over
    // it, so a marker move repaints without tracing the lines again.
    mutable QPixmap m_plotCache;
};

} // namespace halvane
