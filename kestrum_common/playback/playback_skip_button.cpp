#include "kestrum_common/playback/playback_skip_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace kestrum::common {

namespace {

constexpr int kSkipButtonSize = 36;
constexpr double kSkipArcRadiusShare = 0.38;
constexpr double kSkipArrowLength = 4.5;

} // namespace

PlaybackSkipButton::PlaybackSkipButton(bool forward, std::function<void()> onPressed,
                                       QWidget *parent)
    : QWidget(parent), m_forward(forward), m_onPressed(std::move(onPressed))
{
    setFixedSize(kSkipButtonSize, kSkipButtonSize);
    setCursor(Qt::PointingHandCursor);
}

void PlaybackSkipButton::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void PlaybackSkipButton::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF centre(width() / 2.0, height() / 2.0);
    const QPointF offset = event->position() - centre;
    if (event->button() == Qt::LeftButton && std::hypot(offset.x(), offset.y()) <= width() / 2.0 &&
        m_onPressed)
        m_onPressed();
}

//   +--------- 36 ---------+
//   |      __________      |
//   |    /            >    |   arc of radius 38 % of the width, open at the top,
//   |   |     15       |   |   arrowhead at the arc's start, "15" in the centre
//   |    \__________ /     |
//   +----------------------+
void PlaybackSkipButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double radius = width() * kSkipArcRadiusShare;
    // Angles in radians, clockwise from the positive x axis (screen coordinates).
    const double start = m_forward ? -0.4 : 3.54159;
    const double sweep = m_forward ? 4.8 : -4.8;
    QPen pen(m_color, 2);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    const double toDegrees = 180.0 / std::numbers::pi;
    // QPainter counts angles counter-clockwise: negate.
    painter.drawArc(box, int(std::lround(-start * toDegrees * 16)),
                    int(std::lround(-sweep * toDegrees * 16)));

    // The arrowhead at the arc's start, pointing against the sweep.
    const QPointF tip(centre.x() + radius * std::cos(start), centre.y() + radius * std::sin(start));
    const double direction = start - (sweep > 0 ? 1 : -1) * std::numbers::pi / 2;
    const QPointF along(std::cos(direction), std::sin(direction));
    const QPointF across(-along.y(), along.x());
    QPainterPath arrow;
    arrow.moveTo(tip + along * kSkipArrowLength);
    arrow.lineTo(tip - along * 1.0 + across * (kSkipArrowLength * 0.8));
    arrow.lineTo(tip - along * 1.0 - across * (kSkipArrowLength * 0.8));
    arrow.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawPath(arrow);

    QFont font = painter.font();
    font.setPointSizeF(10);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(m_color);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("15"));
}

} // namespace kestrum::common
