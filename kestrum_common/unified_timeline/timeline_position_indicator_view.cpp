#include "kestrum_common/unified_timeline/timeline_position_indicator_view.h"

#include "kestrum_common/playback/playback_controller.h"

#include <kestrum_ui_kit/colors/ui_kit_color.h>

#include <QPainter>
#include <QPainterPath>

namespace kestrum::common {

TimelinePositionIndicatorView::TimelinePositionIndicatorView(PlaybackController &controller,
                                                             QWidget *parent)
    : QWidget(parent), m_controller(controller)
{
    setMinimumSize(100, 50);
    connect(&controller, &PlaybackController::changed, this,
            &TimelinePositionIndicatorView::changed);
    changed();
}

void TimelinePositionIndicatorView::changed()
{
    const PlaybackControllerState &state = m_controller.state();
    const auto shown = state.isContentInitialized()
                           ? std::optional(std::pair(state.currentFrameIndex, state.totalFrames))
                           : std::nullopt;
    if (shown == m_shown)
        return;
    m_shown = shown;
    update();
}

std::vector<QLineF> TimelinePositionIndicatorView::tickLines(double width, double height)
{
    std::vector<QLineF> lines;
    const int count = static_cast<int>(width / 10);
    if (count <= 0)
        return lines;
    for (int i = 0; i <= count; ++i) {
        const double x = width / count * i;
        if (i % 2 == 0)
            lines.emplace_back(x, 0.25 * height, x, 0.75 * height);
        else
            lines.emplace_back(x, height / 3, x, 2 * height / 3);
    }
    return lines;
}

std::optional<double> TimelinePositionIndicatorView::positionX() const
{
    if (!m_shown || m_shown->second <= 0)
        return std::nullopt;
    return width() * static_cast<double>(m_shown->first) / static_cast<double>(m_shown->second);
}

void TimelinePositionIndicatorView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath ticks;
    for (const QLineF &line : tickLines(width(), height())) {
        ticks.moveTo(line.p1());
        ticks.lineTo(line.p2());
    }
    painter.strokePath(ticks, QPen(ui_kit::UIKitColor::getForeground4(this), 1.0));
    if (const auto x = positionX()) {
        painter.setPen(QPen(ui_kit::UIKitColor::getForeground1(this), 2));
        painter.drawLine(QPointF(*x, 0), QPointF(*x, height()));
    }
}

} // namespace kestrum::common
