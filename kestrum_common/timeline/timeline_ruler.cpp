#include "kestrum_common/timeline/timeline_ruler.h"

#include "kestrum_common/timeline/timeline_controller.h"
#include "kestrum_common/timeline/timeline_texts.h"
#include "kestrum_common/timeline/timeline_ticks.h"

#include <kestrum_ui_kit/colors/ui_kit_color.h>
#include <kestrum_ui_kit/theme/ui_kit_fonts.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kestrum::common {

namespace {

constexpr double kRulerLoadedBarHeight = 4;
constexpr double kRulerMinorTickTop = 0.55;
constexpr double kRulerMajorStroke = 1.2;
constexpr double kRulerMinorStroke = 0.8;
constexpr double kRulerLabelLeft = 3;
constexpr double kRulerLabelTop = 2;
constexpr int kRulerLabelPixelSize = 9;
constexpr double kRulerWheelZoom = 1.15;
constexpr double kRulerLoadedOpacity = 0.55;

} // namespace

TimelineRuler::TimelineRuler(TimelineController &controller, TimelineTimeFormatter formatter,
                             QWidget *parent)
    : QWidget(parent), m_controller(controller), m_formatter(std::move(formatter)),
      m_painted(controller.state())
{
    setObjectName(QStringLiteral("hv-timeline-ruler"));
    if (!m_formatter)
        m_formatter = defaultTimeFormatter;
    connect(&controller, &TimelineController::stateChanged, this, &TimelineRuler::stateChanged);
}

void TimelineRuler::stateChanged()
{
    if (m_controller.state() == m_painted)
        return;
    m_painted = m_controller.state();
    update();
}

void TimelineRuler::setTimelineGeometry(const TimelineGeometry &geometry)
{
    if (!TimelineGeometryScope{geometry}.updateShouldNotify(TimelineGeometryScope{m_geometry}))
        return;
    m_geometry = geometry;
    update();
}

void TimelineRuler::setColors(std::optional<TimelineRulerColors> colors)
{
    if (m_colors == colors)
        return;
    m_colors = colors;
    update();
}

// +--------------------------------------------------------------+
// | major tick | label (x + 3, 2)             minor ticks from   |
// |            |                              0.55 x height      |
// |============ loaded range: bottom 4 px =======                 |
// +--------------------------------------------------------------+
void TimelineRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const double width = this->width();
    const double height = this->height();
    const TimelineRulerColors colors = shownColors();
    painter.fillRect(rect(), colors.background);
    const TimelineState &state = m_painted;
    if (state.bufferedStartTime < state.bufferedTime) {
        const double x0 = std::clamp(m_geometry.xForTime(state.bufferedStartTime), 0.0, width);
        const double x1 = std::clamp(m_geometry.xForTime(state.bufferedTime), 0.0, width);
        if (x1 - x0 > 0)
            painter.fillRect(
                QRectF(x0, height - kRulerLoadedBarHeight, x1 - x0, kRulerLoadedBarHeight),
                colors.loadedRange);
    }
    const auto ticks = timelineTicks(m_geometry, width);
    if (ticks.empty())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    QFont labelFont(ui_kit::UIKitFonts::monospaceFamily());
    labelFont.setPixelSize(kRulerLabelPixelSize);
    painter.setFont(labelFont);
    const QPen majorPen(ui_kit::UIKitColor::getForeground4(this), kRulerMajorStroke);
    const QPen minorPen(colors.tick, kRulerMinorStroke);
    const QPen labelPen(colors.label);
    for (const TimelineTick &tick : ticks) {
        if (tick.major) {
            painter.setPen(majorPen);
            painter.drawLine(QPointF(tick.x, 0), QPointF(tick.x, height));
            painter.setPen(labelPen);
            painter.drawText(QRectF(tick.x + kRulerLabelLeft, kRulerLabelTop, 200, height),
                             Qt::AlignLeft | Qt::AlignTop, m_formatter(tick.offset));
        } else {
            painter.setPen(minorPen);
            painter.drawLine(QPointF(tick.x, kRulerMinorTickTop * height), QPointF(tick.x, height));
        }
    }
}

TimelineRulerColors TimelineRuler::shownColors() const
{
    if (m_colors)
        return *m_colors;
    QColor loaded = QColor::fromRgba(kTimelineAccentRgba);
    loaded.setAlphaF(kRulerLoadedOpacity);
    return {ui_kit::UIKitColor::getBorderColor(this), ui_kit::UIKitColor::getForeground3(this),
            loaded, ui_kit::UIKitColor::getAppCardColor(this)};
}

void TimelineRuler::scrubTo(double x)
{
    m_controller.seek(m_geometry.timeForX(x));
}

void TimelineRuler::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const double x = event->position().x();
    const bool mouse = event->pointingDevice() == nullptr ||
                       event->pointingDevice()->type() == QInputDevice::DeviceType::Mouse;
    m_press = {true, mouse && event->modifiers().testFlag(Qt::ShiftModifier), false, x, x};
    if (!m_press.panning)
        scrubTo(x);
}

void TimelineRuler::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_press.active)
        return;
    const double x = event->position().x();
    if (!m_press.dragging) {
        if (std::abs(x - m_press.pressX) < QApplication::startDragDistance())
            return;
        m_press.dragging = true;
    }
    const double dx = x - m_press.lastX;
    m_press.lastX = x;
    const double pixelsPerNs = m_geometry.pixelsPerNs();
    if (m_press.panning) {
        if (pixelsPerNs > 0)
            m_controller.panBy(-std::llround(dx / pixelsPerNs));
        return;
    }
    scrubTo(x);
}

void TimelineRuler::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // A Shift click that never became a drag is still a tap.
    if (m_press.active && m_press.panning && !m_press.dragging)
        scrubTo(event->position().x());
    m_press = {};
}

void TimelineRuler::wheelEvent(QWheelEvent *event)
{
    const int vertical = event->angleDelta().y();
    if (vertical != 0) {
        // Scrolling down (towards the user) zooms out.
        const double factor = vertical < 0 ? kRulerWheelZoom : 1.0 / kRulerWheelZoom;
        m_controller.zoomBy(factor, m_geometry.timeForX(event->position().x()));
    }
    // A horizontal part pans in the timeline view.
    if (event->angleDelta().x() != 0)
        event->ignore();
    else
        event->accept();
}

} // namespace kestrum::common
