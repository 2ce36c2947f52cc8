#include "kestrum_ui_kit/popups/popup_menu_layer.h"

#include "kestrum_ui_kit/overlay/ui_kit_overlay.h"
#include "kestrum_ui_kit/popups/popup_menu.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kestrum::ui_kit {

PopupMenuLayer::PopupMenuLayer(PopupMenu &menu, QWidget *window) : QWidget(window), m_menu(menu)
{
    setObjectName(QStringLiteral("hv-popup-menu-layer"));
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(window->rect());
    window->installEventFilter(this);
}

void PopupMenuLayer::setContent(QWidget *content)
{
    delete m_content;
    m_content = content;
    if (m_content) {
        m_content->setParent(this);
        m_content->show();
    }
    relayout();
}

void PopupMenuLayer::detach()
{
    m_detached = true;
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PopupMenuLayer::relayout()
{
    if (!parentWidget() || m_detached)
        return;
    setGeometry(parentWidget()->rect());
    if (!m_content)
        return;
    const QRect anchor(UIKitOverlay::mapToHost(m_menu.anchor(), QPoint(0, 0)),
                       m_menu.anchor()->size());
    const QSize hint = m_content->sizeHint();
    const QSize contentSize =
        (hint.isValid() ? hint : m_content->size()).expandedTo(m_content->minimumSize());
    const PopupMenu::Placement placement =
        PopupMenu::place(anchor, contentSize, size(), m_menu.m_options);
    m_content->setGeometry(placement.content);
    m_contentRect = placement.content;
    m_arrowRect = placement.arrow;
    m_above = placement.above;
    update();
}

bool PopupMenuLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        relayout();
    return QWidget::eventFilter(watched, event);
}

void PopupMenuLayer::paintEvent(QPaintEvent *)
{
    if (m_arrowRect.isEmpty() || m_detached)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(m_arrowRect);
    QPainterPath arrow;
    if (m_above) {
        arrow.moveTo(box.left(), box.top());
        arrow.lineTo(box.right(), box.top());
        arrow.lineTo(box.center().x(), box.bottom());
    } else {
        arrow.moveTo(box.left(), box.bottom());
        arrow.lineTo(box.right(), box.bottom());
        arrow.lineTo(box.center().x(), box.top());
    }
    arrow.closeSubpath();
    painter.fillPath(arrow, m_menu.m_options.arrowColor);
}

void PopupMenuLayer::mousePressEvent(QMouseEvent *event)
{
    if (m_detached)
        return;
    if (m_contentRect.contains(event->position().toPoint())) {
        event->accept();
        return;
    }
    const QPointF global = event->globalPosition();
    const bool passOn = m_menu.m_options.enablePassEvent;
    QWidget *window = parentWidget();
    m_menu.outsidePress();
    if (!passOn || !window)
        return;
    // The press also reaches the control beneath the (now hidden) layer.
    const QPoint local = window->mapFromGlobal(global.toPoint());
    QWidget *beneath = window->childAt(local);
    if (!beneath)
        beneath = window;
    const QPointF target = beneath->mapFromGlobal(global);
    QMouseEvent forwarded(QEvent::MouseButtonPress, target, target, global, event->button(),
                          event->buttons(), event->modifiers());
    QApplication::sendEvent(beneath, &forwarded);
}

void PopupMenuLayer::keyPressEvent(QKeyEvent *event)
{
    if (m_detached)
        return QWidget::keyPressEvent(event);
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        m_menu.outsidePress();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace kestrum::ui_kit
