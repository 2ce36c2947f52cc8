#include "halvane/common/widgets/right_panel/panel_resize_strip.h"

#include "halvane/common/widgets/right_panel/right_panel_cubit.h"

#include <QEvent>
#include <QMouseEvent>

namespace halvane {

PanelResizeStrip::PanelResizeStrip(RightPanelCubit *cubit, QWidget *panel)
    : QWidget(panel), m_cubit(cubit)
{
    setObjectName(QStringLiteral("hv-common-right-panel-resize"));
    setCursor(Qt::SizeHorCursor);
    // Hover stays with the strip rather than reaching the panel content beneath.
    setAttribute(Qt::WA_Hover);
    panel->installEventFilter(this);
    place();
    raise();
}

void PanelResizeStrip::place()
{
    if (QWidget *panel = parentWidget())
        setGeometry(kInset, 0, kWidth, panel->height());
    raise();
}

bool PanelResizeStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
        place();
    return QWidget::eventFilter(watched, event);
}

void PanelResizeStrip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_lastGlobalX = event->globalPosition().x();
    event->accept();
}

void PanelResizeStrip::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_lastGlobalX)
        return;
    const double x = event->globalPosition().x();
    const double delta = x - *m_lastGlobalX;
    m_lastGlobalX = x;
    if (m_cubit && delta != 0)
        m_cubit->onChangeWidth(-delta);
    event->accept();
}

void PanelResizeStrip::mouseReleaseEvent(QMouseEvent *event)
{
    m_lastGlobalX.reset();
    event->accept();
}

} // namespace halvane
