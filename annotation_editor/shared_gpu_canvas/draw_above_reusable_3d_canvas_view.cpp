#include "annotation_editor/shared_gpu_canvas/draw_above_reusable_3d_canvas_view.h"

#include <QEvent>
#include <QVBoxLayout>

namespace annotation_editor {

DrawAboveReusable3dCanvasView::DrawAboveReusable3dCanvasView(QWidget *child,
                                                             const QString &debugLabel,
                                                             QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DrawAboveReusable: ") + debugLabel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
}

void DrawAboveReusable3dCanvasView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    raise();
}

bool DrawAboveReusable3dCanvasView::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange)
        raise();
    return handled;
}

} // namespace annotation_editor
