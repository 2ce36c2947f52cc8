#include "kestrum_common/timeline/timeline_playhead_overlay.h"

#include "kestrum_common/timeline/timeline_controller.h"
#include "kestrum_common/timeline/timeline_texts.h"

#include <QPainter>
#include <QPainterPath>

namespace kestrum::common {

namespace {

constexpr double kPlayheadHeadSize = 10;
constexpr double kPlayheadStroke = 1.4;
constexpr double kPlayheadSlack = 2;

} // namespace

TimelinePlayheadOverlay::TimelinePlayheadOverlay(TimelineController &controller, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_currentTime(controller.state().currentTime)
{
    setObjectName(QStringLiteral("hv-timeline-playhead"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&controller, &TimelineController::stateChanged, this,
            &TimelinePlayheadOverlay::stateChanged);
}

void TimelinePlayheadOverlay::stateChanged()
{
    if (m_controller.state().currentTime == m_currentTime)
        return;
    m_currentTime = m_controller.state().currentTime;
    if (playheadX() != m_paintedX)
        update();
}

void TimelinePlayheadOverlay::setTimelineGeometry(const TimelineGeometry &geometry)
{
    if (!TimelineGeometryScope{geometry}.updateShouldNotify(TimelineGeometryScope{m_geometry}))
        return;
    m_geometry = geometry;
    update();
}

std::optional<double> TimelinePlayheadOverlay::playheadX() const
{
    if (m_geometry.visibleEnd - m_geometry.visibleStart <= 0)
        return std::nullopt;
    const double x = m_geometry.xForTime(m_currentTime);
    if (x < -kPlayheadSlack || x > m_geometry.trackWidth + kPlayheadSlack)
        return std::nullopt;
    return x;
}

void TimelinePlayheadOverlay::paintEvent(QPaintEvent *)
{
    m_paintedX = playheadX();
    if (!m_paintedX)
        return;
    const double x = *m_paintedX;
    const QColor colour = QColor::fromRgba(kTimelineAccentRgba);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, kPlayheadStroke));
    painter.drawLine(QPointF(x, kPlayheadHeadSize), QPointF(x, height()));
    QPainterPath head;
    head.moveTo(x - kPlayheadHeadSize / 2, 0);
    head.lineTo(x + kPlayheadHeadSize / 2, 0);
    head.lineTo(x, kPlayheadHeadSize);
    head.closeSubpath();
    painter.fillPath(head, colour);
}

} // namespace kestrum::common
