#include "kestrum_ui_kit/decorations/ui_kit_web_project_badge.h"

#include <QPainter>

namespace kestrum::ui_kit {

UIKitWebProjectBadge::UIKitWebProjectBadge(UIKitWebProjectBadgeType type, QColor color,
                                           UIKitIcon icon, QWidget *parent)
    : QWidget(parent), m_type(type), m_color(color), m_icon(icon)
{
    setFixedSize(40, 40);
}

void UIKitWebProjectBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    ShapesCustomPainter(m_color, m_type, false).paint(painter, QSizeF(size()));
    painter.setRenderHint(QPainter::Antialiasing);
    m_icon.paint(painter, QRectF(0, -2, width(), height()), 16, Qt::white);
}

} // namespace kestrum::ui_kit
