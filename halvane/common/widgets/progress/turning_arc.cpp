#include "halvane/common/widgets/progress/turning_arc.h"

#include <QPainter>
#include <QTimer>

namespace halvane::common {

TurningArc::TurningArc(int size, double stroke, double inset, QColor color, QWidget *parent)
    : QWidget(parent), m_stroke(stroke), m_inset(inset), m_color(color)
{
    setFixedSize(size, size);
    auto *timer = new QTimer(this);
    timer->setInterval(33);
    connect(timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 12) % 360;
        update();
    });
    timer->start();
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
