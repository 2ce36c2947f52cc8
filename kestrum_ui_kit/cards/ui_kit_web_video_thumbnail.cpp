#include "kestrum_ui_kit/cards/ui_kit_web_video_thumbnail.h"

#include "kestrum_ui_kit/icons/ui_kit_free_glyph.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QMouseEvent>
#include <QPainter>

namespace kestrum::ui_kit {

UIKitWebVideoThumbnail::UIKitWebVideoThumbnail(std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("videoThumbnail"));
}

void UIKitWebVideoThumbnail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor::fromRgba(0x1F000000));
    withFreeGlyph(UIKitIcon::solid(0xF03D))
        .paint(painter, QRectF(rect()), 40, QColor::fromRgba(0xFF9E9E9E));
}

void UIKitWebVideoThumbnail::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_onTap) {
        event->ignore();
        return;
    }
    if (rect().contains(event->position().toPoint()))
        m_onTap();
}

} // namespace kestrum::ui_kit
