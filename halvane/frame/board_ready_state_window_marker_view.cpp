#include "halvane/frame/board_ready_state_window_marker_view.h"

#include <QVBoxLayout>

namespace halvane::frame {

BoardReadyStateWindowMarkerView::BoardReadyStateWindowMarkerView(QWidget *child, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-common-board-window-marker"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
}

QRect BoardReadyStateWindowMarkerView::globalRect() const
{
    return QRect(mapToGlobal(QPoint(0, 0)), size());
}

BoardReadyStateWindowMarkerView *
BoardReadyStateWindowMarkerView::nearestAbove(const QWidget *widget)
{
    for (QWidget *at = const_cast<QWidget *>(widget); at; at = at->parentWidget()) {
        if (auto *marker = qobject_cast<BoardReadyStateWindowMarkerView *>(at))
            return marker;
    }
    return nullptr;
}

QRect BoardReadyStateWindowMarkerView::visibleViewport(const QWidget *canvas)
{
    const QRect whole = canvas->rect();
    const BoardReadyStateWindowMarkerView *marker = nearestAbove(canvas);
    if (!marker)
        return whole;
    const QRect markerInCanvas(canvas->mapFromGlobal(marker->mapToGlobal(QPoint(0, 0))),
                               marker->size());
    return whole.intersected(markerInCanvas);
}

} // namespace halvane::frame
