#include "kestrum_ui_kit/cards/ui_kit_primary_card_header.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/icons/ui_kit_shapes.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QPainter>

namespace kestrum::ui_kit {

UIKitPrimaryCardHeader::UIKitPrimaryCardHeader(QColor accent, QString shapeAsset, bool lightHeader,
                                               QWidget *parent)
    : QWidget(parent), m_accent(accent), m_shapeAsset(std::move(shapeAsset)), m_light(lightHeader)
{}

QColor UIKitPrimaryCardHeader::fillColor() const
{
    return m_light ? UIKitColor::lighten(m_accent, 70) : m_accent;
}

QColor UIKitPrimaryCardHeader::shapeColor() const
{
    if (m_light)
        return m_accent;
    return UIKitTheme::isDarkMode(this) ? QColor::fromRgba(0xFF141821) : QColor(Qt::white);
}

void UIKitPrimaryCardHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), fillColor());
    const QImage shape = UIKitShapes::getShape(m_shapeAsset, shapeColor());
    if (!shape.isNull())
        painter.drawImage(QPointF((width() - shape.width()) / 2.0, -50), shape);
}

} // namespace kestrum::ui_kit
