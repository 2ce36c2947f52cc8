#include "annotation_editor/editor_3d/screen_areas/polygon_screen_area.h"

#include <algorithm>
#include <stdexcept>

namespace annotation_editor {

namespace {

constexpr std::size_t kMaxPolygonBands = 1024;
constexpr std::size_t kMaxBandCopiesPerEdge = 8;

} // namespace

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
    std::vector<Edge> edges;
    edges.reserve(count);
    for (std::size_t i = 1; i <= count; ++i) {
        const QPointF &from = m_vertices[i - 1];
        const QPointF &to = m_vertices[i % count];
        const double dy = to.y() - from.y();
        edges.push_back(
            {from.x(), from.y(), to.x(), to.y(), dy == 0 ? 0 : (to.x() - from.x()) / dy});
    }

    // About one band per edge; an outline whose edges span many bands each (a zigzag over the
    // whole height) gets fewer bands, so the copies stay near a few per edge.
    std::size_t bandCount = std::clamp<std::size_t>(count, 1, kMaxPolygonBands);
    const double height = m_maxY - m_minY;
    for (;;) {
        m_bandCount = bandCount;
        m_bandsPerPixel = height > 0 ? double(bandCount) / height : 0;
        std::size_t copies = 0;
        for (const Edge &edge : edges)
            copies +=
                bandOf(std::max(edge.fromY, edge.toY)) - bandOf(std::min(edge.fromY, edge.toY)) + 1;
        if (bandCount == 1 || copies <= kMaxBandCopiesPerEdge * count)
            break;
        bandCount = std::max<std::size_t>(1, bandCount / 4);
    }
    std::vector<std::uint32_t> counts(bandCount + 1, 0);
    for (const Edge &edge : edges) {
        for (std::size_t band = bandOf(std::min(edge.fromY, edge.toY));
             band <= bandOf(std::max(edge.fromY, edge.toY)); ++band)
            ++counts[band + 1];
    }
    for (std::size_t band = 1; band <= bandCount; ++band)
        counts[band] += counts[band - 1];
    m_bandStarts = counts;
    m_bandEdges.resize(counts.back());
    for (const Edge &edge : edges) {
        for (std::size_t band = bandOf(std::min(edge.fromY, edge.toY));
             band <= bandOf(std::max(edge.fromY, edge.toY)); ++band)
            m_bandEdges[counts[band]++] = edge;
    }
}

std::size_t PolygonScreenArea::bandOf(double y) const
{
    const double band = (y - m_minY) * m_bandsPerPixel;
    if (!(band > 0))
        return 0;
    return std::min(static_cast<std::size_t>(band), m_bandCount - 1);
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
    const std::size_t band = bandOf(y);
    const Edge *end = m_bandEdges.data() + m_bandStarts[band + 1];
    for (const Edge *it = m_bandEdges.data() + m_bandStarts[band]; it != end; ++it) {
        const Edge &edge = *it;
        if ((edge.fromY > y) != (edge.toY > y) && (edge.fromX >= x || edge.toX >= x) &&
            (edge.fromX == edge.toX || x <= (y - edge.fromY) * edge.inverseSlope + edge.fromX)) {
            inside = !inside;
        }
    }
    return inside;
}

} // namespace annotation_editor
