#include "kestrum_common/timeline/timeline_layer_row.h"

#include "kestrum_common/timeline/timeline_controller.h"

#include <kestrum_ui_kit/popups/ui_kit_tooltip.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kestrum::common {

namespace {

constexpr int kRowTooltipDelayMs = 250;

} // namespace

TimelineLayerRow::TimelineLayerRow(TimelineLayerPtr layer, TimelineController &controller,
                                   QWidget *parent)
    : QWidget(parent), m_layer(std::move(layer)), m_controller(controller),
      m_tooltipTarget(new QWidget(this))
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_tooltipTarget->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tooltipTarget->hide();
    if (m_layer)
        setFixedHeight(static_cast<int>(m_layer->height()));
}

QSize TimelineLayerRow::sizeHint() const
{
    return {100, m_layer ? static_cast<int>(m_layer->height()) : 0};
}

void TimelineLayerRow::setLayer(TimelineLayerPtr layer)
{
    if (layer == m_layer)
        return;
    const bool repaint = !layer || !m_layer || layer->bodyDiffersFrom(*m_layer);
    m_layer = std::move(layer);
    if (m_layer)
        setFixedHeight(static_cast<int>(m_layer->height()));
    rebuildRegions();
    if (repaint)
        update();
}

void TimelineLayerRow::setTimelineGeometry(const TimelineGeometry &geometry)
{
    if (!TimelineGeometryScope{geometry}.updateShouldNotify(TimelineGeometryScope{m_geometry}))
        return;
    m_geometry = geometry;
    rebuildRegions();
    update();
}

void TimelineLayerRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rebuildRegions();
}

void TimelineLayerRow::rebuildRegions()
{
    hoverRegion(std::nullopt);
    m_regions.clear();
    if (m_layer)
        m_regions = m_layer->hitRegions(QSizeF(size()), m_geometry, m_controller);
}

void TimelineLayerRow::paintEvent(QPaintEvent *)
{
    if (!m_layer)
        return;
    ++m_bodyPaints;
    QPainter painter(this);
    m_layer->paintBody(painter, QSizeF(size()), m_geometry);
}

std::optional<std::size_t> TimelineLayerRow::regionAt(const QPointF &point) const
{
    // Later regions lie on top.
    for (std::size_t i = m_regions.size(); i > 0; --i) {
        if (m_regions[i - 1].rect.contains(point))
            return i - 1;
    }
    return std::nullopt;
}

void TimelineLayerRow::hoverRegion(std::optional<std::size_t> region)
{
    if (m_hovered == region)
        return;
    if (m_hovered) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_tooltipTarget, &leave);
        m_tooltipTarget->hide();
    }
    m_hovered = region;
    setCursor(region ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!region || m_regions[*region].tooltip.isEmpty())
        return;
    const TimelineLayerHitRegion &hit = m_regions[*region];
    m_tooltipTarget->setGeometry(hit.rect.toAlignedRect());
    m_tooltipTarget->show();
    if (!m_tooltip) {
        ui_kit::UIKitTooltipOptions options;
        options.message = hit.tooltip;
        options.waitDurationMs = kRowTooltipDelayMs;
        options.preferBelow = false;
        m_tooltip = ui_kit::UIKitTooltip::attach(m_tooltipTarget, options);
    } else {
        m_tooltip->setMessage(hit.tooltip);
    }
    const QPointF origin;
    QEnterEvent enter(origin, origin, origin);
    QCoreApplication::sendEvent(m_tooltipTarget, &enter);
}

void TimelineLayerRow::scrubTo(double x)
{
    m_controller.seek(m_geometry.timeForX(x));
}

void TimelineLayerRow::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    m_press = {true, regionAt(event->position()), false, event->position().x()};
    if (!m_press.region)
        scrubTo(event->position().x());
}

void TimelineLayerRow::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (m_press.active && event->buttons().testFlag(Qt::LeftButton)) {
        const double x = event->position().x();
        if (!m_press.dragging && std::abs(x - m_press.pressX) < QApplication::startDragDistance())
            return;
        m_press.dragging = true;
        scrubTo(x);
        return;
    }
    hoverRegion(regionAt(event->position()));
}

void TimelineLayerRow::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const PressState press = m_press;
    m_press = {};
    // A tap on a region runs its action (an interval bar seeks to its start).
    if (press.active && press.region && !press.dragging && *press.region < m_regions.size() &&
        m_regions[*press.region].rect.contains(event->position())) {
        const auto action = m_regions[*press.region].onTap;
        if (action)
            action();
    }
}

void TimelineLayerRow::leaveEvent(QEvent *event)
{
    hoverRegion(std::nullopt);
    QWidget::leaveEvent(event);
}

} // namespace kestrum::common
