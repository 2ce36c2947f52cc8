#include "kestrum_ui_kit/chips/ks_filter_chip.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace kestrum::ui_kit {

KsFilterChip::KsFilterChip(QString label, bool isSelected, std::function<void(bool)> onSelected,
                           QWidget *parent)
    : QWidget(parent), m_label(std::move(label)), m_selected(isSelected),
      m_onSelected(std::move(onSelected))
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void KsFilterChip::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

QColor KsFilterChip::borderColor() const
{
    const bool dark = UIKitTheme::isDarkMode(this);
    if (m_selected)
        return QColor::fromRgba(dark ? 0xFF6B238C : 0xFFD291F1);
    if (m_hovered)
        return QColor::fromRgba(dark ? 0xFF676B73 : 0xFFD2D4D9);
    return QColor::fromRgba(dark ? 0xFF41454D : 0xFFD2D4D9);
}

QColor KsFilterChip::fillColor() const
{
    const bool dark = UIKitTheme::isDarkMode(this);
    if (m_selected)
        return QColor::fromRgba(dark ? 0xFF390F4C : 0xFFF7E5FF);
    if (m_hovered)
        return QColor::fromRgba(dark ? 0xFF292C33 : 0xFFF0F2F7);
    return Qt::transparent;
}

QColor KsFilterChip::labelColor() const
{
    if (m_selected)
        return QColor::fromRgba(UIKitTheme::isDarkMode(this) ? 0xFFD291F1 : 0xFFA422E1);
    return m_hovered ? UIKitColor::getTextColor(this) : UIKitColor::getTextColorL600D400(this);
}

QSize KsFilterChip::sizeHint() const
{
    const QFontMetricsF metrics(UIKitTheme::ksLabelMedium().font);
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(m_label))) + 24 + 2,
            static_cast<int>(std::ceil(metrics.height())) + 12 + 2};
}

void KsFilterChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(borderColor(), 1));
    painter.setBrush(fillColor());
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.setFont(UIKitTheme::ksLabelMedium().font);
    painter.setPen(labelColor());
    painter.drawText(rect(), Qt::AlignCenter, m_label);
}

void KsFilterChip::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void KsFilterChip::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void KsFilterChip::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        m_onSelected)
        m_onSelected(!m_selected);
    QWidget::mouseReleaseEvent(event);
}

} // namespace kestrum::ui_kit
