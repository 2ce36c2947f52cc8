#pragma once

#include "annotation_editor/editor/widgets/board_components/painter_based_handle_board_component.h"

#include "board/models/board_transformation.h"

#include <QPainterPath>

#include <optional>

namespace annotation_editor {

// The clickable area along one polygon edge: a pointed hexagon around a straight edge or a
// band of 17 samples a side around a curved one, min(24 px, 44) wide. Its outline shows in the
// handle colour when selected, faintly in edge-selection mode, and not at all otherwise. The
// area depends on the zoom, so it is kept for the last transformation and rebuilt only when
// the transformation changes.
class Polyline2dEdgeSelectionHandleBoardComponent final : public PainterBasedHandleBoardComponent
{
public:
    explicit Polyline2dEdgeSelectionHandleBoardComponent(const HandlePtr &handle);

    [[nodiscard]] QRectF
    computeObjectRect(const board::BoardTransformation &transformation) const override;
    [[nodiscard]] std::optional<bool>
    checkHitTest(const QPointF &boardPosition,
                 const board::BoardTransformation &transformation) const override;
    void paintOnCanvas(QPainter &painter, const QSizeF &size,
                       const board::BoardTransformation &transformation) const override;

    [[nodiscard]] static QPainterPath chordHexagon(const QPointF &a, const QPointF &b,
                                                   double width);
    // How many times the area was built (for checking the cache).
    [[nodiscard]] int pathBuilds() const { return m_pathBuilds; }

private:
    const QPainterPath &pathFor(const board::BoardTransformation &transformation) const;

    mutable std::optional<board::BoardTransformation> m_transformation;
    mutable std::optional<QPainterPath> m_path;
    mutable std::optional<QRectF> m_rect;
    mutable int m_pathBuilds = 0;
};

} // namespace annotation_editor
