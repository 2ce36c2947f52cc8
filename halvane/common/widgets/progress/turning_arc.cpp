#include "halvane/common/widgets/progress/turning_arc.h"

#include <QPainter>
#include <QTimer>

namespace halvane::common {

TurningArc::TurningArc(int size, double stroke, double inset, QColor color, QWidget *parent)
    : QWidget(parent), m_stroke(stroke), m_inset(inset), m_color(color), m_timer(new QTimer(this))
{
    setFixedSize(size, size);
    m_timer->setInterval(33);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 12) % 360;
        update();
    });
}

void TurningArc::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_timer->start();
}

void TurningArc::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A hidden arc (a page out of sight, a replaced indicator) costs no timer ticks.
    m_timer->stop();
}

void TurningArc::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_color, m_stroke, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(rect()).adjusted(m_inset, m_inset, -m_inset, -m_inset), -m_angle * 16,
                    270 * 16);
}

} // namespace halvane::common
