#include "annotation_editor/editor_3d/screen_areas/polygon_screen_area.h"

#include <algorithm>
#include <stdexcept>

namespace annotation_editor {

PolygonScreenArea::PolygonScreenArea(std::vector<QPointF> vertices)
    : m_vertices(std::move(vertices))
{
    if (m_vertices.empty())
        throw std::invalid_argument("A screen polygon needs at least one vertex");
    m_minX = m_maxX = m_vertices.front().x();
    m_minY = m_maxY = m_vertices.front().y();
    for (const QPointF &vertex : m_vertices) {
        m_minX = std::min(m_minX, vertex.x());
        m_maxX = std::max(m_maxX, vertex.x());
        m_minY = std::min(m_minY, vertex.y());
        m_maxY = std::max(m_maxY, vertex.y());
    }
    const std::size_t count = m_vertices.size();
    m_edges.reserve(count);
    for (std::size_t i = 1; i <= count; ++i) {
        const QPointF &from = m_vertices[i - 1];
        const QPointF &to = m_vertices[i % count];
        const double dy = to.y() - from.y();
        m_edges.push_back(
            {from.x(), from.y(), to.x(), to.y(), dy == 0 ? 0 : (to.x() - from.x()) / dy});
    }
}

bool PolygonScreenArea::containsPoint(const scene::Vec3 &point) const
{
    const double x = point.x();
    const double y = point.y();
    if (x < m_minX || x > m_maxX || y < m_minY || y > m_maxY)
        return false;
    // Even-odd rule: count the edges that cross the horizontal line through the point at or
    // right of it.
    bool inside = false;
    for (const Edge &edge : m_edges) {
        if ((edge.fromY > y) != (edge.toY > y) && (edge.fromX >= x || edge.toX >= x) &&
            (edge.fromX == edge.toX || x <= (y - edge.fromY) * edge.inverseSlope + edge.fromX)) {
            inside = !inside;
        }
    }
    return inside;
}

} // namespace annotation_editor
