#include "kestrum_ui_kit/buttons/ui_kit_icon_button.h"

#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kestrum::ui_kit {

UIKitIconButton::UIKitIconButton(const IconButtonOptions &options, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-icon-button"));
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setOptions(options);
}

void UIKitIconButton::setOptions(const IconButtonOptions &options)
{
    m_options = options;
    delete m_tooltip;
    m_tooltip = nullptr;
    if (m_options.tooltip)
        m_tooltip = UIKitTooltip::attach(this, UIKitTooltipOptions::toolbar(*m_options.tooltip));
    const int side = int(std::ceil(m_options.size));
    setFixedSize(side, side);
    update();
}

QSize UIKitIconButton::sizeHint() const
{
    const int side = int(std::ceil(m_options.size));
    return QSize(side, side);
}

UIKitIcon UIKitIconButton::shownIcon() const
{
    return m_hovered && !m_options.hoverIcon.isNull() ? m_options.hoverIcon : m_options.icon;
}

QColor UIKitIconButton::shownColor() const
{
    if (m_pressed)
        return m_options.pressedColor.value_or(m_options.color);
    if (m_hovered && m_options.hoverColor)
        return *m_options.hoverColor;
    return m_options.color;
}

void UIKitIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    shownIcon().paint(painter, QRectF(rect()), m_options.size, shownColor());
}

void UIKitIconButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void UIKitIconButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void UIKitIconButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    update();
}

void UIKitIconButton::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed && !rect().contains(event->position().toPoint())) {
        m_pressed = false;
        update();
    }
}

void UIKitIconButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    update();
    if (rect().contains(event->position().toPoint()) && m_options.onPressed)
        m_options.onPressed();
}

} // namespace kestrum::ui_kit
