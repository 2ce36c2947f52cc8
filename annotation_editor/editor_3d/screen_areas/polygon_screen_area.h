#pragma once

#include "annotation_editor/editor_3d/screen_areas/screen_area.h"

#include <QPointF>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace annotation_editor {

// A closed polygon (the last vertex joins the first) tested with the even-odd rule, after a
// bounding-box test whose border counts as inside. Build a new area when the outline changes.
// The edges are sorted into horizontal bands, so a point is tested only against the edges
// whose height range meets its band (a long lasso costs about as much as a short one). Tests
// change nothing: several threads may test points at once.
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

    [[nodiscard]] std::size_t bandOf(double y) const;

    std::vector<QPointF> m_vertices;
    // The edges of band b are m_bandEdges[m_bandStarts[b] .. m_bandStarts[b + 1]).
    std::vector<Edge> m_bandEdges;
    std::vector<std::uint32_t> m_bandStarts;
    std::size_t m_bandCount = 1;
    double m_bandsPerPixel = 0;
    double m_minX = 0;
    double m_maxX = 0;
    double m_minY = 0;
    double m_maxY = 0;
};

} // namespace annotation_editor
