#include "annotation_editor/tools/polygon/polygon_figure_with_mutable_list.h"

#include <algorithm>

namespace annotation_editor {

PolygonDataWithMutableList::PolygonDataWithMutableList(
    std::vector<kestrum::common::Point2d> vertices,
    std::optional<kestrum::common::Point2d> pendingVertex)
    : m_vertices(
          std::make_shared<const std::vector<kestrum::common::Point2d>>(std::move(vertices))),
      m_pendingVertex(pendingVertex),
      m_wrappingRect(std::make_shared<std::optional<kestrum::common::DoubleRect>>())
{}

kestrum::common::DoubleRect PolygonDataWithMutableList::wrappingRect() const
{
    if (*m_wrappingRect)
        return **m_wrappingRect;
    kestrum::common::DoubleRect rect{};
    const auto &points = *m_vertices;
    if (!points.empty()) {
        rect = {points.front().x, points.front().y, points.front().x, points.front().y};
        for (const auto &point : points) {
            rect.left = std::min(rect.left, point.x);
            rect.top = std::min(rect.top, point.y);
            rect.right = std::max(rect.right, point.x);
            rect.bottom = std::max(rect.bottom, point.y);
        }
    }
    *m_wrappingRect = rect;
    return rect;
}

bool PolygonDataWithMutableList::operator==(const PolygonDataWithMutableList &other) const
{
    return (m_vertices == other.m_vertices || *m_vertices == *other.m_vertices) &&
           m_pendingVertex == other.m_pendingVertex;
}

PolygonFigureWithMutableList::PolygonFigureWithMutableList(QString uid,
                                                           PolygonDataWithMutableList data,
                                                           PolygonFigureAttributes attributes)
    : Figure(std::move(uid)), m_data(std::move(data)), m_attributes(std::move(attributes))
{}

bool PolygonFigureWithMutableList::equals(const Figure &other) const
{
    if (!Figure::equals(other))
        return false;
    const auto &lasso = static_cast<const PolygonFigureWithMutableList &>(other);
    return m_data == lasso.m_data && m_attributes == lasso.m_attributes;
}

} // namespace annotation_editor
