#include "annotation_editor/editor/board_component_paint_params.h"

#include <algorithm>

namespace annotation_editor {

const std::vector<BoardPaintKind> &boardPaintKinds()
{
    static const std::vector<BoardPaintKind> kinds = {
        {QStringLiteral("BoxEdgeHandle"), false, QStringLiteral("BoxEdgeHandleBoardComponent")},
        {QStringLiteral("BoxCornerHandle"), false, QStringLiteral("BoxCornerHandleBoardComponent")},
        {QStringLiteral("SegmentationRectCornerHandle"), false,
         QStringLiteral("SegmentationRectCornerHandleBoardComponent")},
        {QStringLiteral("SegmentationPointHandle"), false,
         QStringLiteral("SegmentationPointHandleBoardComponent")},
        {QStringLiteral("MoveBoxHandle"), false, QStringLiteral("MoveBoxHandleBoardComponent")},
        {QStringLiteral("Polyline2dVertexSelectionHandle"), false,
         QStringLiteral("Polyline2dVertexSelectionHandleBoardComponent")},
        {QStringLiteral("Polyline2dCurveHandle"), false,
         QStringLiteral("Polyline2dCurveHandleBoardComponent")},
        {QStringLiteral("Polyline2dEdgeSelectionHandle"), false,
         QStringLiteral("Polyline2dEdgeSelectionHandleBoardComponent")},
        {QStringLiteral("SplitSideHandle"), false, QStringLiteral("SplitSideHandleBoardComponent")},
        {QStringLiteral("AimingScreenSpaceHandle"), false,
         QStringLiteral("AimingHandleBoardComponent")},
        {QStringLiteral("MovableHandle"), false, QStringLiteral("MovableHandleBoardComponent")},
        {QStringLiteral("DefaultHandle"), false, QStringLiteral("DefaultHandleBoardComponent")},
        {QStringLiteral("PolygonFigure"), true, QStringLiteral("PolygonFigureBoardComponent")},
        {QStringLiteral("PolygonBasedBoxFigure"), true,
         QStringLiteral("PolygonBasedBoxFigureBoardComponent")},
        {QStringLiteral("V2ImageSegmentationFigure"), true,
         QStringLiteral("V2ImageSegmentationFigureBoardComponent")},
        {QStringLiteral("PolygonPreviewFigure"), true,
         QStringLiteral("PolygonPreviewFigureBoardComponent")},
        {QStringLiteral("BrushPreviewFigure"), true,
         QStringLiteral("BrushPreviewFigureBoardComponent")},
        {QStringLiteral("PolygonFigureWithMutableList"), true,
         QStringLiteral("PolygonFigureWithMutableListBoardComponent")},
        {QStringLiteral("AiSegmentationFigure"), true,
         QStringLiteral("AiSegmentationFigureBoardComponent")},
    };
    return kinds;
}

std::optional<BoardPaintKind> boardPaintKindFor(const QString &kind)
{
    const auto &kinds = boardPaintKinds();
    const auto found = std::find_if(kinds.begin(), kinds.end(), [&kind](const BoardPaintKind &row) {
        return row.kind == kind;
    });
    if (found == kinds.end())
        return std::nullopt;
    return *found;
}

} // namespace annotation_editor
