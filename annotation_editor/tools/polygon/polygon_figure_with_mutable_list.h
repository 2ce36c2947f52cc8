#pragma once

#include "annotation_editor/common/figure_attributes.h"
#include "annotation_editor/editor/figure.h"
#include "annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h"

#include "kestrum_common/utils/geometry_point.h"
#include "kestrum_common/utils/geometry_rect.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace annotation_editor {

// A value over a growable list that is changed in place: `modify` runs a function on the
// list and gives a value over the same list with the next version. Two values are equal when
// they share the list and the version, whatever the contents, so a lasso of thousands of
// points grows without copying its vertices while every step still compares unequal to the
// one before. Earlier values see the changed contents: only the latest one is meant to be read.
class MutableLongIterable final
{
public:
    using List = std::vector<kestrum::common::Point2d>;

    // A new list holding the values, at version 0.
    explicit MutableLongIterable(List values = {})
        : m_list(std::make_shared<List>(std::move(values)))
    {}

    [[nodiscard]] const List &list() const { return *m_list; }
    [[nodiscard]] int version() const { return m_version; }
    [[nodiscard]] std::size_t size() const { return m_list->size(); }
    [[nodiscard]] bool empty() const { return m_list->empty(); }
    [[nodiscard]] auto begin() const { return m_list->cbegin(); }
    [[nodiscard]] auto end() const { return m_list->cend(); }
    [[nodiscard]] const kestrum::common::Point2d &operator[](std::size_t index) const
    {
        return (*m_list)[index];
    }

    // Changes the shared list in place through `change(List &)`; the result is the value of
    // the changed list, one version further.
    template <typename Change> [[nodiscard]] MutableLongIterable modify(Change &&change) const
    {
        std::forward<Change>(change)(*m_list);
        return MutableLongIterable(m_list, m_version + 1);
    }

    bool operator==(const MutableLongIterable &other) const
    {
        return m_list == other.m_list && m_version == other.m_version;
    }

private:
    MutableLongIterable(std::shared_ptr<List> list, int version)
        : m_list(std::move(list)), m_version(version)
    {}

    std::shared_ptr<List> m_list;
    int m_version = 0;
};

// The points of a lasso that grows point by point: the vertices so far, the cursor position
// as the pending vertex, and the wrapping rectangle of the vertices (computed on first use).
class PolygonDataWithMutableList final
{
public:
    explicit PolygonDataWithMutableList(
        MutableLongIterable vertices,
        std::optional<kestrum::common::Point2d> pendingVertex = std::nullopt);
    // Vertices in a new list at version 0.
    explicit PolygonDataWithMutableList(
        std::vector<kestrum::common::Point2d> vertices,
        std::optional<kestrum::common::Point2d> pendingVertex = std::nullopt);

    [[nodiscard]] const MutableLongIterable &vertices() const { return m_vertices; }
    [[nodiscard]] const std::optional<kestrum::common::Point2d> &pendingVertex() const
    {
        return m_pendingVertex;
    }
    // The rectangle around the vertices (the pending vertex left out); zero without vertices.
    // Computed on first use and kept; a value made by copyWith computes it again.
    [[nodiscard]] kestrum::common::DoubleRect rect() const;

    // Keeps the current value of each part not given; the copy starts without a rectangle.
    [[nodiscard]] PolygonDataWithMutableList copyWith(
        std::optional<MutableLongIterable> vertices = std::nullopt,
        std::optional<std::optional<kestrum::common::Point2d>> pendingVertex = std::nullopt) const;

    bool operator==(const PolygonDataWithMutableList &other) const
    {
        return m_vertices == other.m_vertices && m_pendingVertex == other.m_pendingVertex;
    }

private:
    MutableLongIterable m_vertices;
    std::optional<kestrum::common::Point2d> m_pendingVertex;
    // Filled by the first rect(); the data is read on the UI thread only.
    mutable std::optional<kestrum::common::DoubleRect> m_rect;
};

// The look of every lasso: an opaque violet line 2 screen pixels wide, without fill.
[[nodiscard]] const PolygonFigureAttributes &lassoFigureAttributes();

// The lasso of the point-selection tools; valid with more than 2 vertices. The lidar canvas
// draws it flat over the 3D view.
class PolygonFigureWithMutableList final : public Figure,
                                           public FigureWithAttributes,
                                           public LassoPolygonFigureKind
{
public:
    PolygonFigureWithMutableList(QString uid, PolygonDataWithMutableList data,
                                 PolygonFigureAttributes attributes);

    // A new lasso (new uid, the lasso look) over the vertices, at version 0.
    [[nodiscard]] static std::shared_ptr<const PolygonFigureWithMutableList>
    createLasso(std::vector<kestrum::common::Point2d> vertices);

    [[nodiscard]] const PolygonDataWithMutableList &data() const { return m_data; }
    [[nodiscard]] const PolygonFigureAttributes &attributes() const { return m_attributes; }
    [[nodiscard]] const FigureAttributes &figureAttributes() const override { return m_attributes; }
    [[nodiscard]] bool equals(const Figure &other) const override;
    [[nodiscard]] bool isValid() const override { return m_data.vertices().size() > 2; }

    // The same figure (uid and attributes) with new data.
    [[nodiscard]] std::shared_ptr<const PolygonFigureWithMutableList>
    copyWith(PolygonDataWithMutableList data) const;

    [[nodiscard]] std::vector<QPointF> vertices() const override;
    [[nodiscard]] std::optional<QPointF> pendingVertex() const override;
    [[nodiscard]] StrokeAttributes strokeAttributes() const override { return m_attributes.stroke; }

private:
    PolygonDataWithMutableList m_data;
    PolygonFigureAttributes m_attributes;
};

using LassoFigurePtr = std::shared_ptr<const PolygonFigureWithMutableList>;

} // namespace annotation_editor
