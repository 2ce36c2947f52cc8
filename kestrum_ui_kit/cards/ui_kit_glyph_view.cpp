#include "kestrum_ui_kit/cards/ui_kit_glyph_view.h"

#include "kestrum_ui_kit/icons/ui_kit_free_glyph.h"

#include <QPainter>

#include <cmath>

namespace kestrum::ui_kit {

UIKitGlyphView::UIKitGlyphView(UIKitIcon icon, double glyphSize, std::optional<QColor> color,
                               QSize box, QWidget *parent)
    : QWidget(parent), m_icon(icon), m_size(glyphSize), m_color(std::move(color))
{
    const int side = static_cast<int>(std::ceil(glyphSize));
    m_box = box.isValid() ? box : QSize(side, side);
    setFixedSize(m_box);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize UIKitGlyphView::sizeHint() const
{
    return m_box;
}

void UIKitGlyphView::setIcon(UIKitIcon icon)
{
    m_icon = icon;
    update();
}

void UIKitGlyphView::setColor(std::optional<QColor> color)
{
    m_color = std::move(color);
    update();
}

QColor UIKitGlyphView::shownColor() const
{
    return m_color.value_or(palette().color(QPalette::WindowText));
}

void UIKitGlyphView::paintEvent(QPaintEvent *)
{
    if (m_icon.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    withFreeGlyph(m_icon).paint(painter, QRectF(rect()), m_size, shownColor());
}

} // namespace kestrum::ui_kit
