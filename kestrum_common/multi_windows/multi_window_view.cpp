#include "kestrum_common/multi_windows/multi_window_view.h"

#include "kestrum_common/multi_windows/multi_window_layout_controller.h"
#include "kestrum_common/utils/debug_cubit.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QLabel>
#include <QResizeEvent>

#include <algorithm>

namespace kestrum::common {

MultiWindowView::MultiWindowView(MultiWindowViewLayoutParams params, const DebugCubit *debug,
                                 QWidget *parent)
    : QWidget(parent), m_debugCubit(debug)
{
    setObjectName(QStringLiteral("hv-multi-window-view"));
    m_emptyLabel = new QLabel(QStringLiteral("Add windows"), this);
    m_emptyLabel->setObjectName(QStringLiteral("hv-multi-window-view-empty"));
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->setFont(ui_kit::UIKitTheme::ksBodyRegular().font);
    m_emptyLabel->hide();
    m_overlay = new MultiWindowDropZoneOverlay(this);
    m_overlay->hide();
    if (m_debugCubit) {
        connect(m_debugCubit, &core::StateHolder::stateChanged, this,
                [this] { refreshDebugAreas(); });
    }
    refreshDebugAreas();
    setParams(params);
}

MultiWindowView::~MultiWindowView()
{
    if (m_drag && m_drag->label)
        m_drag->label->releaseMouse();
}

MultiWindowView *MultiWindowView::of(const QWidget *widget)
{
    for (QWidget *up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget())
        if (auto *view = qobject_cast<MultiWindowView *>(up))
            return view;
    return nullptr;
}

void MultiWindowView::setParams(MultiWindowViewLayoutParams params)
{
    if (m_controller == params.controller && m_controllerConnection)
        return;
    disconnect(m_controllerConnection);
    m_controller = params.controller;
    if (m_controller)
        m_controllerConnection =
            connect(m_controller, &core::StateHolder::stateChanged, this, [this] { relayout(); });
    relayout();
}

void MultiWindowView::refreshDebugAreas()
{
    MultiWindowDebugAreas areas;
    if (m_debugCubit) {
        const DebugCubitState &state = m_debugCubit->state();
        areas = {state.multiWindowConfigShowResizeAreas, state.multiWindowConfigShowSplitHalfAreas,
                 state.multiWindowConfigShowFullLengthAreas,
                 state.multiWindowConfigShowAddToEdgeAreas};
    } else {
        areas.resizeAreas = debug_switches::showResizeAreas();
    }
    if (areas == m_debug)
        return;
    m_debug = areas;
    relayout();
}

QWidget *MultiWindowView::adopt(const MultiWindowTreeNode &node)
{
    const auto &cell = node.value()->contentCell();
    if (!cell)
        return nullptr;
    const bool watched = std::any_of(m_watchedCells.begin(), m_watchedCells.end(),
                                     [&](const auto &known) { return known == cell.get(); });
    if (!watched) {
        std::erase_if(m_watchedCells, [](const auto &known) { return known.isNull(); });
        m_watchedCells.emplace_back(cell.get());
        connect(cell.get(), &MultiWindowContentCell::widgetChanged, this, [this] { relayout(); });
    }
    QWidget *widget = cell->widget();
    if (widget && widget->parentWidget() != this) {
        // Once only: from here on the widget is moved and hidden, never reparented.
        widget->setParent(this);
        m_adopted.emplace_back(widget);
    }
    return widget;
}

void MultiWindowView::place(QWidget *widget, const QRectF &rect, bool visible)
{
    if (!widget)
        return;
    if (visible) {
        // Edges rounded, so neighbours meet without gaps.
        const int left = qRound(rect.left());
        const int top = qRound(rect.top());
        widget->setGeometry(left, top, qRound(rect.right()) - left, qRound(rect.bottom()) - top);
        widget->show();
    } else {
        widget->hide();
    }
}

void MultiWindowView::relayout()
{
    std::erase_if(m_adopted, [](const auto &widget) { return widget.isNull(); });
    if (!m_controller) {
        m_layout = {};
        for (const auto &widget : m_adopted)
            widget->hide();
        return;
    }
    m_layout = layoutMultiWindows(m_controller->state(), QSizeF(size()));
    std::vector<QWidget *> shown;
    for (const auto &window : m_layout.windows) {
        QWidget *widget = adopt(*window.node);
        place(widget, window.slot, !window.offstage);
        if (widget && !window.offstage)
            shown.push_back(widget);
    }
    if (m_layout.fullScreen) {
        QWidget *widget = adopt(*m_layout.fullScreen);
        place(widget, QRectF(rect()), true);
        if (widget) {
            widget->raise();
            shown.push_back(widget);
        }
    }
    // Everything else (a dragged window, one that left the layout, a replaced view) is hidden.
    for (const auto &widget : m_adopted)
        if (std::find(shown.begin(), shown.end(), widget.data()) == shown.end())
            widget->hide();

    m_emptyLabel->setVisible(m_layout.empty);
    m_emptyLabel->setGeometry(rect());
    if (m_layout.empty) {
        QPalette palette = m_emptyLabel->palette();
        palette.setColor(QPalette::WindowText, ui_kit::UIKitColor::getTextColor(this));
        m_emptyLabel->setPalette(palette);
        m_emptyLabel->raise();
    }

    while (m_handles.size() < m_layout.resizeHandles.size())
        m_handles.push_back(new MultiWindowResizeHandle(*this));
    for (std::size_t i = 0; i < m_handles.size(); ++i) {
        if (i < m_layout.resizeHandles.size()) {
            m_handles[i]->setHandle(m_layout.resizeHandles[i], m_debug.resizeAreas);
            m_handles[i]->show();
            m_handles[i]->raise();
        } else {
            m_handles[i]->hide();
        }
    }
    refreshOverlay();
}

void MultiWindowView::refreshOverlay()
{
    const bool dragging = m_controller && m_controller->state().dragInfo;
    if (!dragging) {
        m_overlay->setZones({}, std::nullopt, m_debug);
        m_overlay->hide();
        return;
    }
    std::vector<MultiWindowDropZone> zones = m_layout.windowZones;
    zones.insert(zones.end(), m_layout.fullLengthZones.begin(), m_layout.fullLengthZones.end());
    m_overlay->setZones(std::move(zones), hoveredZone(), m_debug);
    m_overlay->setGeometry(rect());
    m_overlay->show();
    m_overlay->raise();
    if (m_drag && m_drag->label)
        m_drag->label->raise();
}

std::optional<MultiWindowDropZone> MultiWindowView::hoveredZone() const
{
    return m_drag ? m_drag->hovered : std::nullopt;
}

std::vector<MultiWindowResizeHandle *> MultiWindowView::visibleResizeHandles() const
{
    std::vector<MultiWindowResizeHandle *> out;
    for (auto *handle : m_handles)
        if (handle->isVisibleTo(this))
            out.push_back(handle);
    return out;
}

void MultiWindowView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void MultiWindowView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The theme in force changed: the "Add windows" text takes its colour again.
    if (event->type() == QEvent::PaletteChange && m_layout.empty)
        relayout();
}

bool MultiWindowView::beginWindowDrag(const MultiWindowElementId &elementId, const QString &title,
                                      QPointF globalPosition)
{
    if (m_drag || !m_controller || m_controller->state().dragInfo ||
        m_controller->state().fullScreenNode)
        return false;
    m_controller->onWindowDragStarted(elementId);
    if (!m_controller->state().dragInfo)
        return false;
    auto *label = new MultiWindowDragLabel(*this, title);
    m_drag = DragSession{elementId, label, std::nullopt};
    label->move(mapFromGlobal(globalPosition).toPoint());
    label->show();
    label->raise();
    label->grabMouse();
    dragMovedTo(mapFromGlobal(globalPosition));
    return true;
}

void MultiWindowView::dragMovedTo(QPointF position)
{
    if (!m_drag)
        return;
    if (m_drag->label)
        m_drag->label->move(position.toPoint());
    const auto zone = dropZoneAt(m_layout, position);
    if (zone != m_drag->hovered) {
        m_drag->hovered = zone;
        refreshOverlay();
    }
}

void MultiWindowView::dragReleasedAt(QPointF position)
{
    if (!m_drag)
        return;
    const DragSession session = *m_drag;
    m_drag.reset();
    if (session.label) {
        session.label->releaseMouse();
        session.label->hide();
        session.label->deleteLater();
    }
    if (!m_controller)
        return;
    const auto zone = dropZoneAt(m_layout, position);
    const auto &dragInfo = m_controller->state().dragInfo;
    // Only this layout's own window drag is taken.
    const bool ours = dragInfo && dragInfo->draggedNode &&
                      dragInfo->draggedNode->value()->elementId() == session.elementId;
    if (!zone || !ours) {
        m_controller->onWindowDragCancelled();
        return;
    }
    switch (zone->pattern) {
    case MultiWindowDropPattern::splitHalf:
        m_controller->onWindowDragCompletedWithSplitHalfPattern(session.elementId, zone->side,
                                                                zone->target);
        break;
    case MultiWindowDropPattern::addToEdge:
        m_controller->onWindowDragCompletedWithAddToEdgePattern(session.elementId, zone->side,
                                                                zone->target);
        break;
    case MultiWindowDropPattern::fullLength:
        m_controller->onWindowDragCompletedWithFullLengthPattern(session.elementId, zone->side,
                                                                 zone->target);
        break;
    }
}

} // namespace kestrum::common
