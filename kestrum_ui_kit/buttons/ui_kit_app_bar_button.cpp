#include "kestrum_ui_kit/buttons/ui_kit_app_bar_button.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QPainter>
#include <QPainterPath>

namespace kestrum::ui_kit {

UIKitAppBarButton::UIKitAppBarButton(const AppBarButtonOptions &options, QWidget *child,
                                     QWidget *parent)
    : QWidget(parent), m_options(options), m_child(child)
{
    const int side = qRound(options.size);
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (m_child) {
        m_child->setParent(this);
        m_child->setVisible(m_options.icon.isNull());
        m_child->setGeometry(rect());
    }
}

QColor UIKitAppBarButton::fillColor() const
{
    return m_options.backgroundColor.value_or(UIKitColor::getAppCardColor(this));
}

QSize UIKitAppBarButton::sizeHint() const
{
    const int side = qRound(m_options.size);
    return {side, side};
}

void UIKitAppBarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(m_options.showBorder ? QPen(UIKitColor::getWebBorderColor(this), 1)
                                        : QPen(Qt::NoPen));
    painter.setBrush(fillColor());
    painter.drawEllipse(circle);
    if (!m_options.icon.isNull())
        m_options.icon.paint(painter, QRectF(rect()), m_options.iconSize, m_options.iconColor);
}

} // namespace kestrum::ui_kit
