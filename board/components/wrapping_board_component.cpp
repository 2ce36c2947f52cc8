#include "board/components/wrapping_board_component.h"

#include <QWidget>

namespace board {

WrappingBoardComponentAffectsInitialViewport::WrappingBoardComponentAffectsInitialViewport(
    QWidget *child, QSizeF size, QPointF offset, double layer)
    : BoardComponent(layer), m_child(child), m_size(size), m_offset(offset)
{}

bool WrappingBoardComponentAffectsInitialViewport::equals(const BoardComponent &other) const
{
    if (!BoardComponent::equals(other))
        return false;
    const auto &wrapping = static_cast<const WrappingBoardComponentAffectsInitialViewport &>(other);
    return wrapping.m_child == m_child && wrapping.m_size == m_size &&
           wrapping.m_offset == m_offset;
}

} // namespace board
