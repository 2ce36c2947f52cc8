#pragma once

#include "annotation_editor/common/figure_attributes.h"
#include "annotation_editor/editor/figure.h"

#include "kestrum_common/polygon/pending_vertex_config.h"
#include "kestrum_common/polygon/polyline2d.h"

#include <optional>

namespace annotation_editor {

// A 2D polygon, polyline or polyline graph on an image, with its look and, while the polygon
// tool aims a new vertex, where that vertex would connect.
class PolygonFigure final : public Figure, public FigureWithAttributes
{
public:
    PolygonFigure(
        QString uid, kestrum::common::Polyline2d polygon, PolygonFigureAttributes attributes,
        std::optional<kestrum::common::PendingVertexConfig> pendingVertexConfig = std::nullopt);

    [[nodiscard]] const kestrum::common::Polyline2d &polygon() const { return m_polygon; }
    [[nodiscard]] const PolygonFigureAttributes &attributes() const { return m_attributes; }
    [[nodiscard]] const FigureAttributes &figureAttributes() const override { return m_attributes; }
    [[nodiscard]] const std::optional<kestrum::common::PendingVertexConfig> &
    pendingVertexConfig() const
    {
        return m_pendingVertexConfig;
    }

    [[nodiscard]] bool equals(const Figure &other) const override;

private:
    kestrum::common::Polyline2d m_polygon;
    PolygonFigureAttributes m_attributes;
    std::optional<kestrum::common::PendingVertexConfig> m_pendingVertexConfig;
};

} // namespace annotation_editor
