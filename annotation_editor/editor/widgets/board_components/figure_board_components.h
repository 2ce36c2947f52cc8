#pragma once

#include "annotation_editor/editor/board_component_paint_params.h"
#include "annotation_editor/editor/coordinates_processor.h"
#include "annotation_editor/editor/figure.h"
#include "annotation_editor/editor/widgets/board_components/editor_board_component.h"

#include "board/components/painter_based_board_component.h"

namespace kestrum::common {
struct PendingVertexConfig;
}

namespace annotation_editor {

class PolygonFigure;

// Base of the components that draw one editor figure with the non-selected corrections that
// apply to it. With activate-on-tap a tap asks the editor provided above the board to
// activate the figure; without it the component takes no taps.
class PainterBasedFigureBoardComponent
    : public board::PainterBasedBoardComponent<FigurePainterBasedBoardComponentPaintParams<Figure>>,
      public EditorBoardComponent
{
public:
    PainterBasedFigureBoardComponent(const FigurePtr &figure,
                                     NonSelectedStateCorrections corrections, bool activateOnTap);

    [[nodiscard]] FigurePtr figure() const { return FigurePtr(paintParams().item); }
    [[nodiscard]] const NonSelectedStateCorrections &corrections() const
    {
        return paintParams().corrections;
    }
    [[nodiscard]] bool activatesOnTap() const { return m_activateOnTap; }

    [[nodiscard]] bool handlesTap() const override { return m_activateOnTap; }
    void tap(QWidget *board) const override;

private:
    bool m_activateOnTap;
};

// A polygon of the polygon tool: the polygon's bounds, its hit test, and its drawing with
// vertex markers, the aimed vertex and the user's arrow and duplicate switches.
class PolygonFigureBoardComponent final : public PainterBasedFigureBoardComponent,
                                          public board::ParticipatesInWrappingViewportComputation
{
public:
    PolygonFigureBoardComponent(const FigurePtr &figure, NonSelectedStateCorrections corrections,
                                bool activateOnTap, CoordinatesProcessorPtr coordinatesProcessor);

    [[nodiscard]] bool equals(const board::BoardComponent &other) const override;
    [[nodiscard]] QRectF
    computeObjectRect(const board::BoardTransformation &transformation) const override;
    [[nodiscard]] std::optional<bool>
    checkHitTest(const QPointF &boardPosition,
                 const board::BoardTransformation &transformation) const override;
    void paintOnCanvas(QPainter &painter, const QSizeF &size,
                       const board::BoardTransformation &transformation) const override;
    [[nodiscard]] QRectF rectForViewportComputation() const override;

    static void paintPolygonFigure(const PolygonFigure &figure, QPainter &painter,
                                   const board::BoardTransformation &transformation,
                                   const CoordinatesProcessor *coordinatesProcessor,
                                   const NonSelectedStateCorrections &corrections);
    // The board point under an alignment of the view (each axis -1 to 1), processed like any
    // other editor point.
    [[nodiscard]] static QPointF
    worldCoordinatesOfAimAlignment(const CoordinatesProcessor *coordinatesProcessor,
                                   const board::BoardTransformation &transformation,
                                   const kestrum::common::PendingVertexConfig &config);

private:
    CoordinatesProcessorPtr m_coordinatesProcessor;
};

// A lasso that grows while it is drawn: an open line through its vertices and the pending
// vertex, never closed or filled; hit inside the closed polygon of its vertices.
class PolygonFigureWithMutableListBoardComponent final
    : public PainterBasedFigureBoardComponent,
      public board::ParticipatesInWrappingViewportComputation
{
public:
    PolygonFigureWithMutableListBoardComponent(const FigurePtr &figure,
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
};

// A box built around a polygon: the box is stroked (and filled when its attributes say so),
// the inner polygon drawn when the attributes carry its stroke. A `BoxFigure` is hit only near
// its border; any other polygon-based box inside its polygon.
class PolygonBasedBoxFigureBoardComponent final
    : public PainterBasedFigureBoardComponent,
      public board::ParticipatesInWrappingViewportComputation
{
public:
    PolygonBasedBoxFigureBoardComponent(const FigurePtr &figure,
                                        NonSelectedStateCorrections corrections, bool activateOnTap,
                                        CoordinatesProcessorPtr coordinatesProcessor);

    [[nodiscard]] QRectF
    computeObjectRect(const board::BoardTransformation &transformation) const override;
    [[nodiscard]] std::optional<bool>
    checkHitTest(const QPointF &boardPosition,
                 const board::BoardTransformation &transformation) const override;
    void paintOnCanvas(QPainter &painter, const QSizeF &size,
                       const board::BoardTransformation &transformation) const override;
    [[nodiscard]] QRectF rectForViewportComputation() const override;

private:
    CoordinatesProcessorPtr m_coordinatesProcessor;
};

// Chooses the component of a figure by its class; a class without one throws
// std::logic_error("Figure not supported: " + the figure).
class FigureBoardComponentsFactory final
{
public:
    [[nodiscard]] static std::shared_ptr<const PainterBasedFigureBoardComponent>
    get(const FigurePtr &figure, const CoordinatesProcessorPtr &coordinatesProcessor,
        const NonSelectedStateCorrections &corrections, bool activateOnTap);
};

} // namespace annotation_editor
