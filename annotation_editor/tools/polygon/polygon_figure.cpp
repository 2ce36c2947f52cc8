#include "annotation_editor/tools/polygon/polygon_figure.h"

namespace annotation_editor {

PolygonFigure::PolygonFigure(
    QString uid, kestrum::common::Polyline2d polygon, PolygonFigureAttributes attributes,
    std::optional<kestrum::common::PendingVertexConfig> pendingVertexConfig)
    : Figure(std::move(uid)), m_polygon(std::move(polygon)), m_attributes(std::move(attributes)),
      m_pendingVertexConfig(std::move(pendingVertexConfig))
{}

bool PolygonFigure::equals(const Figure &other) const
{
    if (!Figure::equals(other))
        return false;
    const auto &polygonFigure = static_cast<const PolygonFigure &>(other);
    return m_polygon == polygonFigure.m_polygon && m_attributes == polygonFigure.m_attributes &&
           m_pendingVertexConfig == polygonFigure.m_pendingVertexConfig;
}

} // namespace annotation_editor
