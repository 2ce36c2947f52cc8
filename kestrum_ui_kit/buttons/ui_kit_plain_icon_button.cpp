#include "kestrum_ui_kit/buttons/ui_kit_plain_icon_button.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kestrum::ui_kit {

UIKitPlainIconButton::UIKitPlainIconButton(UIKitIcon icon, QColor color, double size,
                                           std::function<void()> onPressed, QWidget *parent)
    : QWidget(parent), m_icon(icon), m_color(color), m_size(size), m_onPressed(std::move(onPressed))
{
    setObjectName(QStringLiteral("hv-plain-icon-button"));
    setFixedSize(sizeHint());
}

QSize UIKitPlainIconButton::sizeHint() const
{
    const int side = int(std::ceil(m_size));
    return QSize(side, side);
}

void UIKitPlainIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_icon.paint(painter, QRectF(rect()), m_size, m_color);
}

void UIKitPlainIconButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        m_onPressed)
        m_onPressed();
}

} // namespace kestrum::ui_kit
