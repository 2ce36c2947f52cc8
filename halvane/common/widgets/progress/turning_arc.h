#pragma once

#include <QColor>
#include <QWidget>

class QTimer;

namespace halvane::common {

// Indeterminate circular progress: a three-quarter arc in `color`, `stroke` wide and `inset`
// from the square's edge, turning once a second. It ticks only while shown.
class TurningArc final : public QWidget
{
public:
    TurningArc(int size, double stroke, double inset, QColor color, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    double m_stroke;
    double m_inset;
    QColor m_color;
    int m_angle = 0;
    QTimer *m_timer;
};

} // namespace halvane::common
