#include "board/components/pre_loaded_image_component.h"

#include "kestrum_common/utils/image_color_transform_shader.h"

#include <QPainter>

namespace board {
namespace {

const std::array<double, 20> &identityColorMatrix()
{
    static const std::array<double, 20> identity{1, 0, 0, 0, 0, //
                                                 0, 1, 0, 0, 0, //
                                                 0, 0, 1, 0, 0, //
                                                 0, 0, 0, 1, 0};
    return identity;
}

} // namespace

PreLoadedImageComponent::PreLoadedImageComponent(QImage image, QPointF offset, double layer)
    : BoardComponent(layer), m_image(std::move(image)), m_offset(offset)
{}

bool PreLoadedImageComponent::equals(const BoardComponent &other) const
{
    if (!BoardComponent::equals(other))
        return false;
    const auto &image = static_cast<const PreLoadedImageComponent &>(other);
    return image.m_offset == m_offset && image.m_image.cacheKey() == m_image.cacheKey();
}

void PreLoadedImageComponent::paint(QPainter &painter, const BoardPaintContext &context) const
{
    if (m_image.isNull())
        return;
    const std::array<double, 20> *matrix = context.imageColorMatrix;
    if (!matrix || *matrix == identityColorMatrix()) {
        painter.drawImage(rectForViewportComputation(), m_image);
        return;
    }
    if (!m_adjusted || m_adjusted->matrix != *matrix)
        m_adjusted = AdjustedImage{*matrix, kestrum::common::applyColorMatrix(m_image, *matrix)};
    if (!m_adjusted->image.isNull())
        painter.drawImage(rectForViewportComputation(), m_adjusted->image);
}

QRectF PreLoadedImageComponent::rectForViewportComputation() const
{
    return {m_offset, QSizeF(m_image.width(), m_image.height())};
}

PreLoadedImageComponentWithVisibilityChange::PreLoadedImageComponentWithVisibilityChange(
    QImage image, QPointF offset, double layer, BoardImagesVisibility &visibility)
    : PreLoadedImageComponent(std::move(image), offset, layer), m_visibility(&visibility)
{}

bool PreLoadedImageComponentWithVisibilityChange::equals(const BoardComponent &other) const
{
    return PreLoadedImageComponent::equals(other) &&
           static_cast<const PreLoadedImageComponentWithVisibilityChange &>(other).m_visibility ==
               m_visibility;
}

void PreLoadedImageComponentWithVisibilityChange::paint(QPainter &painter,
                                                        const BoardPaintContext &context) const
{
    if (m_visibility && m_visibility->imagesVisible())
        PreLoadedImageComponent::paint(painter, context);
}

} // namespace board
