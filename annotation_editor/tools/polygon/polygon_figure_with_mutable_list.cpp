#include "annotation_editor/tools/polygon/polygon_figure_with_mutable_list.h"

#include "annotation_editor/editor/uid_generator.h"

#include <algorithm>

namespace annotation_editor {

PolygonDataWithMutableList::PolygonDataWithMutableList(
    MutableLongIterable vertices, std::optional<kestrum::common::Point2d> pendingVertex)
    : m_vertices(std::move(vertices)), m_pendingVertex(pendingVertex)
{}

PolygonDataWithMutableList::PolygonDataWithMutableList(
    std::vector<kestrum::common::Point2d> vertices,
    std::optional<kestrum::common::Point2d> pendingVertex)
    : PolygonDataWithMutableList(MutableLongIterable(std::move(vertices)), pendingVertex)
{}

kestrum::common::DoubleRect PolygonDataWithMutableList::rect() const
{
    if (m_rect)
        return *m_rect;
    kestrum::common::DoubleRect rect{};
    if (!m_vertices.empty()) {
        const auto &first = m_vertices[0];
        rect = {first.x, first.y, first.x, first.y};
        for (const auto &point : m_vertices) {
            rect.left = std::min(rect.left, point.x);
            rect.top = std::min(rect.top, point.y);
            rect.right = std::max(rect.right, point.x);
            rect.bottom = std::max(rect.bottom, point.y);
        }
    }
    m_rect = rect;
    return rect;
}

PolygonDataWithMutableList PolygonDataWithMutableList::copyWith(
    std::optional<MutableLongIterable> vertices,
    std::optional<std::optional<kestrum::common::Point2d>> pendingVertex) const
{
    return PolygonDataWithMutableList(vertices ? std::move(*vertices) : m_vertices,
                                      pendingVertex ? *pendingVertex : m_pendingVertex);
}

const PolygonFigureAttributes &lassoFigureAttributes()
{
    static const PolygonFigureAttributes attributes = [] {
        PolygonFigureAttributes made;
        made.stroke = StrokeAttributes{QColor::fromRgba(0xFFA422E1u), ScreenSize{2}};
        made.fill = std::nullopt;
        made.ignoresNonSelectedStateCorrections = false;
        return made;
    }();
    return attributes;
}

PolygonFigureWithMutableList::PolygonFigureWithMutableList(QString uid,
                                                           PolygonDataWithMutableList data,
                                                           PolygonFigureAttributes attributes)
    : Figure(std::move(uid)), m_data(std::move(data)), m_attributes(std::move(attributes))
{}

std::shared_ptr<const PolygonFigureWithMutableList>
PolygonFigureWithMutableList::createLasso(std::vector<kestrum::common::Point2d> vertices)
{
    return std::make_shared<const PolygonFigureWithMutableList>(
        UidGenerator::getUid(), PolygonDataWithMutableList(std::move(vertices)),
        lassoFigureAttributes());
}

bool PolygonFigureWithMutableList::equals(const Figure &other) const
{
    if (!Figure::equals(other))
        return false;
    const auto &lasso = static_cast<const PolygonFigureWithMutableList &>(other);
    return m_data == lasso.m_data && m_attributes == lasso.m_attributes;
}

std::shared_ptr<const PolygonFigureWithMutableList>
PolygonFigureWithMutableList::copyWith(PolygonDataWithMutableList data) const
{
    return std::make_shared<const PolygonFigureWithMutableList>(uid(), std::move(data),
                                                                m_attributes);
}

std::vector<QPointF> PolygonFigureWithMutableList::vertices() const
{
    std::vector<QPointF> points;
    points.reserve(m_data.vertices().size());
    for (const auto &vertex : m_data.vertices())
        points.emplace_back(vertex.x, vertex.y);
    return points;
}

std::optional<QPointF> PolygonFigureWithMutableList::pendingVertex() const
{
    if (!m_data.pendingVertex())
        return std::nullopt;
    return QPointF(m_data.pendingVertex()->x, m_data.pendingVertex()->y);
}

} // namespace annotation_editor
