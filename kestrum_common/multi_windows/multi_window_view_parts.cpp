#include "kestrum_common/multi_windows/multi_window_view_parts.h"

#include "kestrum_common/multi_windows/multi_window_layout_controller.h"
#include "kestrum_common/multi_windows/multi_window_view.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace kestrum::common {

namespace {

// Debug tints of the zone patterns and of the resize areas.
const QColor kZoneDebugCyan(0, 255, 255);
const QColor kZoneDebugOrange(255, 136, 77);
const QColor kResizeDebugMagenta(255, 0, 255);

WindowSide oppositeSide(WindowSide side)
{
    switch (side) {
    case WindowSide::left:
        return WindowSide::right;
    case WindowSide::right:
        return WindowSide::left;
    case WindowSide::top:
        return WindowSide::bottom;
    case WindowSide::bottom:
        return WindowSide::top;
    }
    return side;
}

} // namespace

MultiWindowResizeHandle::MultiWindowResizeHandle(MultiWindowView &view)
    : QWidget(&view), m_view(view)
{
    setObjectName(QStringLiteral("hv-multi-window-resize-handle"));
}

void MultiWindowResizeHandle::setHandle(const MultiWindowSlotLayout::ResizeHandle &handle,
                                        bool tinted)
{
    m_handle = handle;
    setCursor(handle.parentOrientation == MultiWindowElementOrientation::vertical
                  ? Qt::SizeVerCursor
                  : Qt::SizeHorCursor);
    setGeometry(handle.rect.toRect());
    if (m_tinted != tinted) {
        m_tinted = tinted;
        update();
    }
}

void MultiWindowResizeHandle::paintEvent(QPaintEvent *)
{
    if (!m_tinted)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), ui_kit::UIKitColor::withOpacity(kResizeDebugMagenta, 2.0 / 3.0));
}

void MultiWindowResizeHandle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_gesture = m_handle;
    event->accept();
}

void MultiWindowResizeHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_gesture || !m_view.controller())
        return;
    const bool vertical = m_gesture->parentOrientation == MultiWindowElementOrientation::vertical;
    const QRectF &parent = m_gesture->parentSlot;
    const double extent = vertical ? parent.height() : parent.width();
    const QPointF local = m_view.mapFromGlobal(event->globalPosition());
    const double distance = vertical ? local.y() - parent.top() : local.x() - parent.left();
    if (extent <= 0)
        return;
    m_view.controller()->resize(*m_gesture->node, *m_gesture->neighbour, extent, distance / extent);
}

void MultiWindowResizeHandle::mouseReleaseEvent(QMouseEvent *)
{
    m_gesture.reset();
}

MultiWindowDropZoneOverlay::MultiWindowDropZoneOverlay(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-multi-window-drop-zones"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MultiWindowDropZoneOverlay::setZones(std::vector<MultiWindowDropZone> zones,
                                          std::optional<MultiWindowDropZone> hovered,
                                          MultiWindowDebugAreas debug)
{
    if (zones == m_zones && hovered == m_hovered && debug == m_debug)
        return;
    m_zones = std::move(zones);
    m_hovered = std::move(hovered);
    m_debug = debug;
    update();
}

bool MultiWindowDropZoneOverlay::isHighlighted(const MultiWindowDropZone &zone) const
{
    if (!m_hovered || m_hovered->pattern != zone.pattern)
        return false;
    if (zone.pattern != MultiWindowDropPattern::fullLength)
        return *m_hovered == zone;
    if (m_hovered->target == zone.target && m_hovered->side == zone.side)
        return true;
    return zone.neighbour && m_hovered->target == *zone.neighbour &&
           m_hovered->side == oppositeSide(zone.side);
}

void MultiWindowDropZoneOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor preview = ui_kit::UIKitColor::getPrimary1(this);
    for (const MultiWindowDropZone &zone : m_zones) {
        if (isHighlighted(zone)) {
            painter.setPen(QPen(preview, 1));
            painter.setBrush(ui_kit::UIKitColor::withOpacity(preview, 0.1));
            painter.drawRect(zone.previewRect());
        }
        const bool debug =
            zone.pattern == MultiWindowDropPattern::splitHalf    ? m_debug.splitHalfAreas
            : zone.pattern == MultiWindowDropPattern::fullLength ? m_debug.fullLengthAreas
                                                                 : m_debug.addToEdgeAreas;
        if (debug) {
            const QColor tint = zone.pattern == MultiWindowDropPattern::addToEdge ? kZoneDebugOrange
                                                                                  : kZoneDebugCyan;
            painter.setPen(QPen(ui_kit::UIKitColor::withOpacity(tint, 2.0 / 3.0), 1));
            painter.setBrush(ui_kit::UIKitColor::withOpacity(tint, 2.0 / 15.0));
            painter.drawPolygon(zone.shape());
        }
    }
}

MultiWindowDragLabel::MultiWindowDragLabel(MultiWindowView &view, QString title)
    : QWidget(&view), m_view(view), m_title(std::move(title))
{
    setObjectName(QStringLiteral("hv-multi-window-drag-label"));
    setFixedSize(80, 24);
}

void MultiWindowDragLabel::paintEvent(QPaintEvent *)
{
    // Transparent box; the title padded 12 px left and right, 4 px top and bottom.
    QPainter painter(this);
    const auto &style = ui_kit::UIKitTheme::ksBodyExtraSmall();
    painter.setFont(style.font);
    painter.setPen(ui_kit::UIKitColor::getTextColor(this));
    const QRect text = rect().adjusted(12, 4, -12, -4);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(m_title, Qt::ElideRight, text.width()));
}

void MultiWindowDragLabel::mouseMoveEvent(QMouseEvent *event)
{
    m_view.dragMovedTo(m_view.mapFromGlobal(event->globalPosition()));
}

void MultiWindowDragLabel::mouseReleaseEvent(QMouseEvent *event)
{
    m_view.dragReleasedAt(m_view.mapFromGlobal(event->globalPosition()));
}

} // namespace kestrum::common
