#include "kestrum_ui_kit/inputs/ui_kit_checkbox.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QMouseEvent>
#include <QPainter>

namespace kestrum::ui_kit {

UIKitCheckbox::UIKitCheckbox(UIKitCheckboxOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setFixedSize(sizeHint());
    if (!m_options.isDisabled)
        setCursor(Qt::PointingHandCursor);
}

void UIKitCheckbox::setValue(bool value)
{
    m_options.value = value;
    update();
}

QColor UIKitCheckbox::primary() const
{
    // The installed theme's primary colour is the palette's highlight.
    return palette().color(QPalette::Highlight);
}

QColor UIKitCheckbox::borderColor() const
{
    if (m_options.value)
        return m_options.activeColor.value_or(primary());
    return m_options.borderColor.value_or(m_options.activeColor.value_or(primary()));
}

QColor UIKitCheckbox::fillColor() const
{
    if (m_options.isDisabled)
        return UIKitColor::lighten(borderColor(), 50);
    if (!m_options.value)
        return UIKitColor::getAppCanvasColor(this);
    return m_options.activeColor.value_or(primary());
}

QSize UIKitCheckbox::sizeHint() const
{
    const int side = qRound(m_options.size);
    return {side, side};
}

void UIKitCheckbox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(borderColor(), 2));
    painter.setBrush(fillColor());
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    if (m_options.value)
        UIKitIcon::solid(0xF00C).paint(painter, QRectF(rect()), m_options.checkSize, Qt::white);
}

void UIKitCheckbox::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_options.isDisabled && m_options.onChanged && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        m_options.onChanged(!m_options.value);
    QWidget::mouseReleaseEvent(event);
}

} // namespace kestrum::ui_kit
