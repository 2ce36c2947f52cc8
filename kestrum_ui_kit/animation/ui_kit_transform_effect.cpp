#include "kestrum_ui_kit/animation/ui_kit_transform_effect.h"

#include <QPainter>

namespace kestrum::ui_kit {

void UIKitTransformEffect::setScale(double scale)
{
    if (m_scale == scale)
        return;
    m_scale = scale;
    update();
}

void UIKitTransformEffect::setOpacity(double opacity)
{
    if (m_opacity == opacity)
        return;
    m_opacity = opacity;
    update();
}

void UIKitTransformEffect::setOffset(QPointF offset)
{
    if (m_offset == offset)
        return;
    m_offset = offset;
    update();
}

void UIKitTransformEffect::draw(QPainter *painter)
{
    if (m_scale == 1.0 && m_opacity == 1.0 && m_offset.isNull()) {
        drawSource(painter);
        return;
    }
    if (m_scale <= 0.0 || m_opacity <= 0.0)
        return;
    QPoint origin;
    const QPixmap picture =
        sourcePixmap(Qt::LogicalCoordinates, &origin, QGraphicsEffect::PadToEffectiveBoundingRect);
    const QRectF bounds = boundingRectFor(sourceBoundingRect(Qt::LogicalCoordinates));
    const QPointF centre = bounds.center();
    painter->save();
    painter->setOpacity(painter->opacity() * m_opacity);
    painter->translate(centre + m_offset);
    painter->scale(m_scale, m_scale);
    painter->translate(-centre);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(origin, picture);
    painter->restore();
}

} // namespace kestrum::ui_kit
