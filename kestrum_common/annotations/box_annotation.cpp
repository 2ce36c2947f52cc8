#include "kestrum_common/annotations/box_annotation.h"

#include <cmath>

namespace kestrum::common {

std::pair<DoubleRect, DoubleRect> BoxData::getHitTestRects(double strokeWidth) const
{
    if (m_cachedStrokeWidth && (*m_cachedStrokeWidth == strokeWidth ||
                                std::abs(*m_cachedStrokeWidth - strokeWidth) < 0.0001))
        return m_cachedRects;
    const double h = strokeWidth / 2;
    const DoubleRect outer{left - h, top - h, left - h + width + strokeWidth,
                           top - h + height + strokeWidth};
    const DoubleRect inner{left + h, top + h, left + h + width - strokeWidth,
                           top + h + height - strokeWidth};
    m_cachedStrokeWidth = strokeWidth;
    m_cachedRects = {outer, inner};
    return m_cachedRects;
}

} // namespace kestrum::common
