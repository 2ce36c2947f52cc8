#include "board/components/board_component.h"

#include <algorithm>
#include <typeinfo>

namespace board {

bool BoardComponent::equals(const BoardComponent &other) const
{
    return typeid(*this) == typeid(other) && m_layer == other.m_layer;
}

bool sameBoardComponents(const BoardComponents &a, const BoardComponents &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const BoardComponentPtr &left, const BoardComponentPtr &right) {
                          if (left == right)
                              return true;
                          return left && right && left->equals(*right);
                      });
}

BoardComponents sortedByLayer(const BoardComponents &components)
{
    BoardComponents sorted;
    sorted.reserve(components.size());
    for (const BoardComponentPtr &component : components) {
        if (component)
            sorted.push_back(component);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const BoardComponentPtr &a, const BoardComponentPtr &b) {
                         return a->layer() < b->layer();
                     });
    return sorted;
}

std::optional<QRectF> wrappingRectOf(const BoardComponent &component)
{
    if (const auto *participant =
            dynamic_cast<const ParticipatesInWrappingViewportComputation *>(&component))
        return participant->rectForViewportComputation();
    return std::nullopt;
}

QPointF getMostBottomDyPoint(const BoardComponents &components)
{
    double bottom = 0;
    for (const BoardComponentPtr &component : components) {
        if (!component)
            continue;
        if (const auto rect = wrappingRectOf(*component))
            bottom = std::max(bottom, rect->bottom());
    }
    return {0, bottom};
}

} // namespace board
