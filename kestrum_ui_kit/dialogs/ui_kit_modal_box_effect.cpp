#include "kestrum_ui_kit/dialogs/ui_kit_modal_box_effect.h"

#include "kestrum_ui_kit/effects/ui_kit_blur.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kestrum::ui_kit {

namespace {
// The shadow of an elevation e lies e/2 lower than the box and is blurred with sigma e/1.5,
// in black at 30 %: close to the key and ambient shadows of a raised card.
constexpr double kShadowAlpha = 0.30;
} // namespace

UIKitModalBoxEffect::UIKitModalBoxEffect(double elevation, double radius, QObject *parent)
    : QGraphicsEffect(parent), m_elevation(std::max(0.0, elevation)), m_radius(radius)
{}

void UIKitModalBoxEffect::setOpacity(double opacity)
{
    if (m_opacity == opacity)
        return;
    m_opacity = opacity;
    update();
}

void UIKitModalBoxEffect::setOffset(QPointF offset)
{
    if (m_offset == offset)
        return;
    m_offset = offset;
    update();
}

void UIKitModalBoxEffect::setElevation(double elevation)
{
    elevation = std::max(0.0, elevation);
    if (m_elevation == elevation)
        return;
    m_elevation = elevation;
    m_shadowFor = QSize();
    updateBoundingRect();
    update();
}

QRectF UIKitModalBoxEffect::boundingRectFor(const QRectF &sourceRect) const
{
    const double pad = spread() + m_elevation;
    // The slide offset can move the picture anywhere below or above: keep it inside the
    // repainted area.
    QRectF bounds = sourceRect.adjusted(-pad, -pad, pad, pad);
    return bounds.united(bounds.translated(m_offset));
}

const QImage &UIKitModalBoxEffect::shadowFor(const QSize &size)
{
    if (m_shadowFor == size && !m_shadow.isNull())
        return m_shadow;
    m_shadowFor = size;
    const int pad = int(std::ceil(spread()));
    QImage image(size + QSize(2 * pad, 2 * pad), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, int(std::lround(kShadowAlpha * 255))));
        painter.drawRoundedRect(QRectF(pad, pad, size.width(), size.height()), m_radius, m_radius);
    }
    m_shadow = UIKitBlur::gaussianBlur(image, m_elevation / 1.5);
    return m_shadow;
}

void UIKitModalBoxEffect::draw(QPainter *painter)
{
    if (m_opacity <= 0.0)
        return;
    const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
    painter->save();
    painter->setOpacity(painter->opacity() * m_opacity);
    painter->translate(m_offset);
    if (m_elevation > 0.0 && !source.isEmpty()) {
        const QImage &shadow = shadowFor(source.size().toSize());
        const double pad = std::ceil(spread());
        painter->drawImage(source.topLeft() + QPointF(-pad, -pad + m_elevation / 2.0), shadow);
    }
    if (m_opacity == 1.0 && m_offset.isNull()) {
        painter->restore();
        drawSource(painter);
        return;
    }
    QPoint origin;
    const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &origin, NoPad);
    painter->drawPixmap(origin, picture);
    painter->restore();
}

} // namespace kestrum::ui_kit
