#pragma once

#include "annotation_editor/editor_3d/screen_areas/screen_area.h"

#include <QPointF>

#include <vector>

namespace annotation_editor {

// A closed polygon (the last vertex joins the first) tested with the even-odd rule, after a
// bounding-box test whose border counts as inside. Build a new area when the outline changes.
class PolygonScreenArea final : public ScreenArea
{
public:
    // Throws std::invalid_argument for an empty vertex list.
    explicit PolygonScreenArea(std::vector<QPointF> vertices);

    [[nodiscard]] bool containsPoint(const scene::Vec3 &point) const override;
    [[nodiscard]] const std::vector<QPointF> &vertices() const { return m_vertices; }

private:
    // One edge from `from` to `to`, with the inverse slope dx/dy that the crossing test needs
    // (0 for horizontal edges, which never cross).
    struct Edge
    {
        double fromX;
        double fromY;
        double toX;
        double toY;
        double inverseSlope;
    };

    std::vector<QPointF> m_vertices;
    std::vector<Edge> m_edges;
    double m_minX = 0;
    double m_maxX = 0;
    double m_minY = 0;
    double m_maxY = 0;
};

} // namespace annotation_editor
