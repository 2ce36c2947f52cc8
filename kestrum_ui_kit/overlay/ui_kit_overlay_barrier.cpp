#include "kestrum_ui_kit/overlay/ui_kit_overlay_barrier.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kestrum::ui_kit {

UIKitOverlayBarrier::UIKitOverlayBarrier(QWidget *window, const QColor &color)
    : QWidget(window), m_color(color)
{
    setObjectName(QStringLiteral("hv-overlay-barrier"));
    setGeometry(window->rect());
    window->installEventFilter(this);
}

bool UIKitOverlayBarrier::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void UIKitOverlayBarrier::paintEvent(QPaintEvent *)
{
    if (m_color.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
}

void UIKitOverlayBarrier::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    Q_EMIT pressed(event->position().toPoint());
}

} // namespace kestrum::ui_kit
