#pragma once

#include "annotation_editor/common/figure_attributes.h"
#include "annotation_editor/editor/figure.h"

#include "kestrum_common/utils/geometry_point.h"
#include "kestrum_common/utils/geometry_rect.h"

#include <memory>
#include <optional>
#include <vector>

namespace annotation_editor {

// The points of a lasso that grows point by point: the vertices so far, the cursor position
// as the pending vertex, and the wrapping rectangle of the vertices (computed on first use).
class PolygonDataWithMutableList final
{
public:
    explicit PolygonDataWithMutableList(
        std::vector<kestrum::common::Point2d> vertices,
        std::optional<kestrum::common::Point2d> pendingVertex = std::nullopt);

    [[nodiscard]] const std::vector<kestrum::common::Point2d> &vertices() const
    {
        return *m_vertices;
    }
    [[nodiscard]] const std::optional<kestrum::common::Point2d> &pendingVertex() const
    {
        return m_pendingVertex;
    }
    // The rectangle around the vertices (the pending vertex left out); zero without vertices.
    [[nodiscard]] kestrum::common::DoubleRect wrappingRect() const;

    bool operator==(const PolygonDataWithMutableList &other) const;

private:
    std::shared_ptr<const std::vector<kestrum::common::Point2d>> m_vertices;
    std::optional<kestrum::common::Point2d> m_pendingVertex;
    // Shared by copies of this value, which hold the same vertices.
    std::shared_ptr<std::optional<kestrum::common::DoubleRect>> m_wrappingRect;
};

// The lasso of the point-selection tools; valid with more than 2 vertices.
class PolygonFigureWithMutableList final : public Figure, public FigureWithAttributes
{
public:
    PolygonFigureWithMutableList(QString uid, PolygonDataWithMutableList data,
                                 PolygonFigureAttributes attributes);

    [[nodiscard]] const PolygonDataWithMutableList &data() const { return m_data; }
    [[nodiscard]] const PolygonFigureAttributes &attributes() const { return m_attributes; }
    [[nodiscard]] const FigureAttributes &figureAttributes() const override { return m_attributes; }
    [[nodiscard]] bool equals(const Figure &other) const override;
    [[nodiscard]] bool isValid() const override { return m_data.vertices().size() > 2; }

private:
    PolygonDataWithMutableList m_data;
    PolygonFigureAttributes m_attributes;
};

} // namespace annotation_editor
