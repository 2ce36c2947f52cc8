#pragma once

#include <QColor>
#include <QWidget>

namespace halvane::common {

// Indeterminate circular progress: a three-quarter arc in `color`, `stroke` wide and `inset`
// from the square's edge, turning once a second.
class TurningArc final : public QWidget
{
public:
    TurningArc(int size, double stroke, double inset, QColor color, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_stroke;
    double m_inset;
    QColor m_color;
    int m_angle = 0;
};

} // namespace halvane::common
