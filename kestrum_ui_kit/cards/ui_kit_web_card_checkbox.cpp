#include "kestrum_ui_kit/cards/ui_kit_web_card_checkbox.h"

#include "kestrum_ui_kit/icons/ui_kit_free_glyph.h"

#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QPainter>

#include <cmath>

namespace kestrum::ui_kit {

UIKitWebCardCheckbox::UIKitWebCardCheckbox(bool selected, double size, QWidget *parent)
    : QWidget(parent), m_selected(selected)
{
    setObjectName(QStringLiteral("webCardCheckbox"));
    const int side = static_cast<int>(std::lround(size));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void UIKitWebCardCheckbox::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

QColor UIKitWebCardCheckbox::checkColor() const
{
    return UIKitTheme::isDarkMode(this) ? QColor(Qt::white) : QColor::fromRgba(0xFFA422E1);
}

void UIKitWebCardCheckbox::paintEvent(QPaintEvent *)
{
    if (!m_selected)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    withFreeGlyph(UIKitIcon::solid(0xE122)).paint(painter, QRectF(rect()), 20, checkColor());
}

} // namespace kestrum::ui_kit
