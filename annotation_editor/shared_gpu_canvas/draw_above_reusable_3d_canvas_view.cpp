#include "annotation_editor/shared_gpu_canvas/draw_above_reusable_3d_canvas_view.h"

#include "board/bloc/board_bloc.h"

#include <QEvent>
#include <QVBoxLayout>

#include <cmath>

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

namespace {

double boardScaleOfState(const board::BoardState &state)
{
    const auto *transformation = board::transformationOf(state);
    if (!transformation)
        return 1.0;
    const double scale = transformation->canvasScale();
    return std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

} // namespace

DrawAboveReusableWhenInBoardCanvasView::DrawAboveReusableWhenInBoardCanvasView(
    board::BoardBloc &board, QWidget *child, const QString &debugLabel, QWidget *parent)
    : DrawAboveReusable3dCanvasView(
          child, QStringLiteral("DrawAboveReusableWhenInBoardCanvasView: ") + debugLabel, parent),
      m_child(child), m_boardScale(boardScaleOfState(board.state()))
{
    m_boardSubscription = board.listen(
        this, [this](const board::BoardState &state) { setBoardScale(boardScaleOfState(state)); });
}

DrawAboveReusableWhenInBoardCanvasView::~DrawAboveReusableWhenInBoardCanvasView()
{
    m_boardSubscription.cancel();
}

void DrawAboveReusableWhenInBoardCanvasView::setBoardScale(double scale)
{
    if (scale == m_boardScale)
        return;
    m_boardScale = scale;
    Q_EMIT boardScaleChanged(scale);
    if (m_child)
        m_child->update();
}

double DrawAboveReusableWhenInBoardCanvasView::boardScaleFor(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (const auto *wrapper = qobject_cast<const DrawAboveReusableWhenInBoardCanvasView *>(w))
            return wrapper->boardScale();
    return 1.0;
}

} // namespace annotation_editor
