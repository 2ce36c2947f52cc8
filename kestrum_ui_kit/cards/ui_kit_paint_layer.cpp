#include "kestrum_ui_kit/cards/ui_kit_paint_layer.h"

#include <QPainter>

namespace kestrum::ui_kit {

UIKitPaintLayer::UIKitPaintLayer(Painter painter, QWidget *parent)
    : QWidget(parent), m_painter(std::move(painter))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void UIKitPaintLayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_painter(painter, this);
}

} // namespace kestrum::ui_kit
