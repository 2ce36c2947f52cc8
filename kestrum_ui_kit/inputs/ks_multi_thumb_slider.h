#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <vector>

namespace kestrum::ui_kit {

// A horizontal slider over 0..1 with any number of ordered thumbs. A dragged thumb snaps to
// the divisions and stops at its neighbours (or at 0 and 1), so thumbs never pass each other.
// Each thumb and each track segment (before the first thumb, between two thumbs, after the
// last) has its own colour; an optional label above each thumb describes its value.
class KsMultiThumbSlider final : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kDefaultThumbRadius = 6;
    static constexpr double kTrackHeight = 4;
    static constexpr double kLabelHeight = 14;

    explicit KsMultiThumbSlider(QWidget *parent = nullptr);

    // Sorted values in 0..1; no signal.
    void setValues(std::vector<double> values);
    [[nodiscard]] const std::vector<double> &values() const { return m_values; }
    // 0 for a continuous slider.
    void setDivisions(int divisions);
    void setThumbRadius(double radius);
    void setThumbColors(std::vector<QColor> colors);
    // One more than the thumbs; missing entries take the track colour.
    void setSegmentColors(std::vector<QColor> colors);
    void setTrackColor(const QColor &color);
    void setLabelColor(const QColor &color);
    // The text above each thumb; none without a formatter.
    void setLabelFormatter(std::function<QString(int thumb, double value)> formatter);

    // Moves the thumb toward the value (snapped, stopped at its neighbours); emits when it
    // moved. Answers whether it moved.
    bool moveThumb(int thumb, double value);
    // The thumb's centre in widget coordinates.
    [[nodiscard]] QPointF thumbCenter(int thumb) const;

    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void valuesChanged(const std::vector<double> &values);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] double trackLeft() const;
    [[nodiscard]] double trackWidth() const;
    [[nodiscard]] double trackY() const;
    [[nodiscard]] double valueAt(double x) const;

    std::vector<double> m_values;
    int m_divisions = 0;
    double m_thumbRadius = kDefaultThumbRadius;
    std::vector<QColor> m_thumbColors;
    std::vector<QColor> m_segmentColors;
    QColor m_trackColor = Qt::gray;
    QColor m_labelColor = Qt::white;
    std::function<QString(int, double)> m_labelFormatter;
    int m_draggedThumb = -1;
};

} // namespace kestrum::ui_kit
