#pragma once

#include "annotation_editor/editor/widgets/board_components/figure_board_components.h"

#include <QPainterPath>

#include <optional>

namespace annotation_editor {

// An object mask in image pixels (pixel (x, y) covers (x, y) to (x + 1, y + 1)). It composes
// in an image of its own: the mask, its boundary and a pending stroke, where an erasing stroke
// and the exclude mask cut with destination-out, so they erase only inside that image and never
// the board below. An occluded mask is only filled with its occlusion colour.
class V2ImageSegmentationFigureBoardComponent final
    : public PainterBasedFigureBoardComponent,
      public board::ParticipatesInWrappingViewportComputation
{
public:
    V2ImageSegmentationFigureBoardComponent(const FigurePtr &figure,
                                            NonSelectedStateCorrections corrections,
                                            bool activateOnTap);

    [[nodiscard]] QRectF
    computeObjectRect(const board::BoardTransformation &transformation) const override;
    [[nodiscard]] std::optional<bool>
    checkHitTest(const QPointF &boardPosition,
                 const board::BoardTransformation &transformation) const override;
    void paintOnCanvas(QPainter &painter, const QSizeF &size,
                       const board::BoardTransformation &transformation) const override;
    [[nodiscard]] QRectF rectForViewportComputation() const override;

    // The radius of a pending stroke: (brush size, 10 without one, minus 1) / 2, rounded down.
    [[nodiscard]] static int pendingStrokeRadius(std::optional<int> brushSize);
};

// The model-assisted segmentation's figure: no area, no hit, nothing drawn.
class AiSegmentationFigureBoardComponent final
    : public PainterBasedFigureBoardComponent,
      public board::ParticipatesInWrappingViewportComputation
{
public:
    AiSegmentationFigureBoardComponent(const FigurePtr &figure,
                                       NonSelectedStateCorrections corrections);
    [[nodiscard]] QRectF computeObjectRect(const board::BoardTransformation &) const override
    {
        return {};
    }
    [[nodiscard]] std::optional<bool>
    checkHitTest(const QPointF &, const board::BoardTransformation &) const override
    {
        return false;
    }
    void paintOnCanvas(QPainter &, const QSizeF &,
                       const board::BoardTransformation &) const override
    {}
    [[nodiscard]] QRectF rectForViewportComputation() const override { return {}; }
};

// The brush cursor: the brush's pixels, half transparent (red for the eraser, green
// otherwise), with a one-pixel outline for brushes wider than a pixel. The pixel path of the
// last rounded centre and size is kept, so moving within one pixel does not rebuild it.
class BrushPreviewFigureBoardComponent final : public PainterBasedFigureBoardComponent
{
public:
    BrushPreviewFigureBoardComponent(const FigurePtr &figure,
                                     NonSelectedStateCorrections corrections);
    [[nodiscard]] QRectF
    computeObjectRect(const board::BoardTransformation &transformation) const override;
    [[nodiscard]] std::optional<bool>
    checkHitTest(const QPointF &, const board::BoardTransformation &) const override
    {
        return false;
    }
    void paintOnCanvas(QPainter &painter, const QSizeF &size,
                       const board::BoardTransformation &transformation) const override;

    // How many times the brush path was built (the cache holds one path).
    [[nodiscard]] int pathBuilds() const { return m_pathBuilds; }

private:
    struct CacheKey
    {
        int x = 0;
        int y = 0;
        int size = 0;
        bool operator==(const CacheKey &) const = default;
    };
    mutable std::optional<std::pair<CacheKey, QPainterPath>> m_cache;
    mutable int m_pathBuilds = 0;
};

// The outline of the mask tool's polygon mode: the path so far, a dashed line to the pointer
// and the vertex dots, the closing vertex enlarged while the pointer hovers it.
class PolygonPreviewFigureBoardComponent final : public PainterBasedFigureBoardComponent
{
public:
    PolygonPreviewFigureBoardComponent(const FigurePtr &figure,
                                       NonSelectedStateCorrections corrections);
    [[nodiscard]] QRectF
    computeObjectRect(const board::BoardTransformation &transformation) const override;
    [[nodiscard]] std::optional<bool>
    checkHitTest(const QPointF &, const board::BoardTransformation &) const override
    {
        return false;
    }
    void paintOnCanvas(QPainter &painter, const QSizeF &size,
                       const board::BoardTransformation &transformation) const override;

    // Dashes of 6 screen pixels with 4-pixel gaps from start to end, the last ending at `end`.
    static void drawDashedLine(QPainter &painter, QPointF start, QPointF end, double scale);
};

} // namespace annotation_editor
