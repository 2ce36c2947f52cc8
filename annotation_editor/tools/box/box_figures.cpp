#include "annotation_editor/tools/box/box_figures.h"

#include "annotation_editor/tools/polygon/polygon_figure.h"

namespace annotation_editor {

PolygonBasedBoxFigure::PolygonBasedBoxFigure(QString uid,
                                             std::shared_ptr<const PolygonFigure> polygonFigure,
                                             std::optional<kestrum::common::DoubleRect> box,
                                             PolygonFigureBasedBoxFigureAttributes attributes)
    : Figure(std::move(uid)), m_polygonFigure(std::move(polygonFigure)), m_box(box),
      m_attributes(std::move(attributes))
{}

bool PolygonBasedBoxFigure::equals(const Figure &other) const
{
    if (!Figure::equals(other))
        return false;
    const auto &box = static_cast<const PolygonBasedBoxFigure &>(other);
    return m_polygonFigure->equals(*box.m_polygonFigure) && m_box == box.m_box &&
           m_attributes == box.m_attributes;
}

} // namespace annotation_editor
