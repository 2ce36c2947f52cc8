#include "kestrum_common/timeline/timeline_scrollbar.h"

#include "kestrum_common/timeline/timeline_controller.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kestrum::common {

namespace {

constexpr double kScrollbarBarHeight = 8;
constexpr double kScrollbarMinimumThumb = 24;
constexpr double kScrollbarPaddingX = 6;
constexpr double kScrollbarPaddingY = 2;
constexpr double kScrollbarRadius = 4;
constexpr QRgb kScrollbarTrackColour = 0x14000000;
constexpr QRgb kScrollbarThumbActiveColour = 0xFF7C3AED;
constexpr QRgb kScrollbarThumbColour = 0x60000000;

} // namespace

TimelineScrollbar::TimelineScrollbar(TimelineController &controller, QWidget *parent)
    : QWidget(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("hv-timeline-scrollbar"));
    setMouseTracking(true);
    setFixedHeight(static_cast<int>(kScrollbarBarHeight + 2 * kScrollbarPaddingY));
    connect(&controller, &TimelineController::stateChanged, this, &TimelineScrollbar::stateChanged);
    stateChanged();
}

QSize TimelineScrollbar::sizeHint() const
{
    return {100, static_cast<int>(kScrollbarBarHeight + 2 * kScrollbarPaddingY)};
}

void TimelineScrollbar::stateChanged()
{
    const TimelineState &state = m_controller.state();
    if (state.viewport == m_window && state.startTime == m_startTime && state.endTime == m_endTime)
        return;
    m_window = state.viewport;
    m_startTime = state.startTime;
    m_endTime = state.endTime;
    update();
}

std::optional<TimelineScrollbarThumb> TimelineScrollbar::thumbFor(const TimelineState &state,
                                                                  double trackWidth)
{
    const std::int64_t rangeSpan = state.endTime - state.startTime;
    if (rangeSpan <= 0)
        return std::nullopt;
    const std::int64_t windowSpan = state.viewport.span();
    const double ratio =
        rangeSpan < 1 ? 1.0 : static_cast<double>(windowSpan) / static_cast<double>(rangeSpan);
    const double track = std::max(0.0, trackWidth);
    // The upper bound wins over the minimum: a track narrower than it is all thumb.
    const double width = std::min(std::max(ratio * track, kScrollbarMinimumThumb), track);
    const std::int64_t travel = rangeSpan - windowSpan;
    const double fraction =
        travel < 1 ? 0.0
                   : std::clamp(static_cast<double>(state.viewport.visibleStart - state.startTime) /
                                    static_cast<double>(travel),
                                0.0, 1.0);
    return TimelineScrollbarThumb{fraction * std::max(0.0, track - width), width};
}

double TimelineScrollbar::trackWidth() const
{
    return std::max(0.0, width() - 2 * kScrollbarPaddingX);
}

std::optional<TimelineScrollbarThumb> TimelineScrollbar::thumb() const
{
    return thumbFor(m_controller.state(), trackWidth());
}

bool TimelineScrollbar::overThumb(double localX) const
{
    const auto shown = thumb();
    const double x = localX - kScrollbarPaddingX;
    return shown && x >= shown->left && x <= shown->left + shown->width;
}

void TimelineScrollbar::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    setCursor(hovered ? Qt::OpenHandCursor : Qt::ArrowCursor);
    update();
}

void TimelineScrollbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double track = trackWidth();
    painter.setBrush(QColor::fromRgba(kScrollbarTrackColour));
    painter.drawRoundedRect(
        QRectF(kScrollbarPaddingX, kScrollbarPaddingY, track, kScrollbarBarHeight),
        kScrollbarRadius, kScrollbarRadius);
    const auto shown = thumb();
    if (!shown)
        return;
    painter.setBrush(QColor::fromRgba(m_hovered || m_drag ? kScrollbarThumbActiveColour
                                                          : kScrollbarThumbColour));
    painter.drawRoundedRect(QRectF(kScrollbarPaddingX + shown->left, kScrollbarPaddingY,
                                   shown->width, kScrollbarBarHeight),
                            kScrollbarRadius, kScrollbarRadius);
}

void TimelineScrollbar::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const double localX = event->position().x();
    const TimelineState &state = m_controller.state();
    if (overThumb(localX)) {
        m_drag = Drag{event->globalPosition().x(), state.viewport.visibleStart};
        update();
        return;
    }
    const double track = trackWidth();
    if (!(track > 0) || !thumb())
        return;
    const double fraction = std::clamp((localX - kScrollbarPaddingX) / track, 0.0, 1.0);
    const std::int64_t windowSpan = state.viewport.span();
    std::int64_t newStart = state.startTime +
                            std::llround(static_cast<double>(state.rangeSpan()) * fraction) -
                            windowSpan / 2;
    newStart = std::min(std::max(newStart, state.startTime), state.endTime - windowSpan);
    m_controller.setVisibleRange(newStart, newStart + windowSpan);
}

void TimelineScrollbar::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_drag) {
        setHovered(overThumb(event->position().x()));
        return;
    }
    const TimelineState &state = m_controller.state();
    const double track = trackWidth();
    const std::int64_t windowSpan = state.viewport.span();
    const std::int64_t travel = state.rangeSpan() - windowSpan;
    const auto shown = thumb();
    if (!(track > 0) || travel <= 0 || !shown)
        return;
    const double free = track - shown->width;
    if (!(free > 0))
        return;
    const std::int64_t delta = std::llround((event->globalPosition().x() - m_drag->globalX) / free *
                                            static_cast<double>(travel));
    const std::int64_t newStart =
        std::clamp(m_drag->visibleStart + delta, state.startTime, state.endTime - windowSpan);
    m_controller.setVisibleRange(newStart, newStart + windowSpan);
}

void TimelineScrollbar::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_drag)
        return;
    m_drag.reset();
    setHovered(overThumb(event->position().x()));
    update();
}

void TimelineScrollbar::leaveEvent(QEvent *event)
{
    if (!m_drag)
        setHovered(false);
    QWidget::leaveEvent(event);
}

} // namespace kestrum::common
