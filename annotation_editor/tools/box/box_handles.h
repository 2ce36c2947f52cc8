#pragma once

#include "annotation_editor/tools/common/handle.h"

#include "kestrum_common/annotations/box_annotation.h"
#include "kestrum_common/utils/geometry_rect.h"

#include <QPointF>

#include <memory>
#include <vector>

namespace annotation_editor {

enum class BoxCorner { topLeft, topRight, bottomLeft, bottomRight };
enum class BoxEdge { top, bottom, left, right };

// A corner of the box tool's box; drawn above the edges (order 100).
class BoxCornerHandle final : public HandleOf<BoxCornerHandle>
{
public:
    BoxCornerHandle(BoxCorner corner, bool isMoveMode, QPointF position, bool selected = false);
    // One handle per corner: top left, top right, bottom left, bottom right.
    [[nodiscard]] static std::vector<std::shared_ptr<const BoxCornerHandle>>
    createAllCorners(const kestrum::common::DoubleRect &rect, bool isMoveMode);

    [[nodiscard]] BoxCorner corner() const { return m_corner; }
    [[nodiscard]] QPointF position() const { return m_position; }
    [[nodiscard]] bool isMoveMode() const { return m_isMoveMode; }
    [[nodiscard]] int handleOrderInUi() const override { return 100; }

protected:
    [[nodiscard]] bool equalsOwnMembers(const Handle &other) const override;

private:
    BoxCorner m_corner;
    bool m_isMoveMode;
    QPointF m_position;
};

// One side of the box tool's box, dragged to move that side.
class BoxEdgeHandle final : public HandleOf<BoxEdgeHandle>
{
public:
    static constexpr double kSize = 12.0;

    BoxEdgeHandle(BoxEdge edge, kestrum::common::DoubleRect rect, bool isMoveMode,
                  bool selected = false);
    // One handle per edge: top, bottom, left, right.
    [[nodiscard]] static std::vector<std::shared_ptr<const BoxEdgeHandle>>
    createAllEdges(const kestrum::common::DoubleRect &rect, bool isMoveMode);

    [[nodiscard]] BoxEdge edge() const { return m_edge; }
    [[nodiscard]] const kestrum::common::DoubleRect &rect() const { return m_rect; }
    [[nodiscard]] bool isMoveMode() const { return m_isMoveMode; }

protected:
    [[nodiscard]] bool equalsOwnMembers(const Handle &other) const override;

private:
    BoxEdge m_edge;
    kestrum::common::DoubleRect m_rect;
    bool m_isMoveMode;
};

// The border of a box, dragged to move the whole box.
class MoveBoxHandle final : public HandleOf<MoveBoxHandle>
{
public:
    explicit MoveBoxHandle(kestrum::common::BoxData box, bool selected = false);
    [[nodiscard]] const kestrum::common::BoxData &box() const { return m_box; }

protected:
    [[nodiscard]] bool equalsOwnMembers(const Handle &other) const override;

private:
    kestrum::common::BoxData m_box;
};

} // namespace annotation_editor
