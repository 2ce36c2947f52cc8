#pragma once

#include "annotation_editor/common/annotation_editor_theme.h"
#include "annotation_editor/editor/coordinates_processor.h"
#include "annotation_editor/editor/widgets/board_components/painter_based_handle_board_component.h"

#include <QPainterPath>

namespace annotation_editor {

// A handle drawn in a square centred on its position whose side is min(pixels px, cap).
class SquareHandleBoardComponent : public PainterBasedHandleBoardComponent
{
public:
    SquareHandleBoardComponent(const HandlePtr &handle, Behaviour behaviour, QPointF position,
                               double pixels, double cap);

    [[nodiscard]] QRectF
    computeObjectRect(const board::BoardTransformation &transformation) const override;

protected:
    [[nodiscard]] QPointF position() const { return m_position; }

private:
    QPointF m_position;
    double m_pixels;
    double m_cap;
};

// A polygon vertex with actions: a square of min(16 px, 40), filled when selected.
class DefaultHandleBoardComponent final : public SquareHandleBoardComponent
{
public:
    explicit DefaultHandleBoardComponent(const HandlePtr &handle);
    void paintOnCanvas(QPainter &painter, const QSizeF &size,
                       const board::BoardTransformation &transformation) const override;
};

// A vertex to pick: a circle of min(24 px, 40), filled when it shows filled; taps only.
class Polyline2dVertexSelectionHandleBoardComponent final : public SquareHandleBoardComponent
{
public:
    explicit Polyline2dVertexSelectionHandleBoardComponent(const HandlePtr &handle);
    void paintOnCanvas(QPainter &painter, const QSizeF &size,
                       const board::BoardTransformation &transformation) const override;
};

// A curve control point of min(14 px, 24), with a line to its anchor vertex; drags only.
class Polyline2dCurveHandleBoardComponent final : public SquareHandleBoardComponent
{
public:
    explicit Polyline2dCurveHandleBoardComponent(const HandlePtr &handle);
    [[nodiscard]] QRectF
    computeObjectRect(const board::BoardTransformation &transformation) const override;
    [[nodiscard]] std::optional<bool>
    checkHitTest(const QPointF &boardPosition,
                 const board::BoardTransformation &transformation) const override;
    void paintOnCanvas(QPainter &painter, const QSizeF &size,
                       const board::BoardTransformation &transformation) const override;

private:
    [[nodiscard]] QPointF anchor() const;
};

// The middle of a polygon side: a disc with a plus, min(16 px, 40); taps only.
class SplitSideHandleBoardComponent final : public SquareHandleBoardComponent
{
public:
    explicit SplitSideHandleBoardComponent(const HandlePtr &handle);
    void paintOnCanvas(QPainter &painter, const QSizeF &size,
                       const board::BoardTransformation &transformation) const override;
};

// A prompt point of model-assisted segmentation: a green plus or a red minus; taps only.
class SegmentationPointHandleBoardComponent final : public SquareHandleBoardComponent
{
public:
    explicit SegmentationPointHandleBoardComponent(const HandlePtr &handle);
    void paintOnCanvas(QPainter &painter, const QSizeF &size,
                       const board::BoardTransformation &transformation) const override;
};

// A corner of the segmentation prompt rectangle, min(12 px, 30); drags only.
class SegmentationRectCornerHandleBoardComponent final : public SquareHandleBoardComponent
{
public:
    explicit SegmentationRectCornerHandleBoardComponent(const HandlePtr &handle);
    void paintOnCanvas(QPainter &painter, const QSizeF &size,
                       const board::BoardTransformation &transformation) const override;
};

// A vertex dragged by a knob below and right of it; the knob keeps a tenth of the visible
// board's shorter side, and only the knob takes the pointer.
class MovableHandleBoardComponent final : public PainterBasedHandleBoardComponent
{
public:
    MovableHandleBoardComponent(const HandlePtr &handle, AnnotationEditorTheme theme,
                                CoordinatesProcessorPtr coordinatesProcessor);
    [[nodiscard]] QRectF
    computeObjectRect(const board::BoardTransformation &transformation) const override;
    [[nodiscard]] std::optional<bool>
    checkHitTest(const QPointF &boardPosition,
                 const board::BoardTransformation &transformation) const override;
    void paintOnCanvas(QPainter &painter, const QSizeF &size,
                       const board::BoardTransformation &transformation) const override;

    // The four open arrow heads around the knob centre for a knob of side s.
    [[nodiscard]] static QPainterPath arrowPath(const QPointF &centre, double side);

private:
    struct Knob
    {
        QPointF focus;
        QPointF centre;
        double side = 0;
    };
    [[nodiscard]] Knob knob(const board::BoardTransformation &transformation) const;

    AnnotationEditorTheme m_theme;
    CoordinatesProcessorPtr m_coordinatesProcessor;
};

// The polygon tool's crosshair at a fixed place of the view; no input.
class AimingHandleBoardComponent final : public PainterBasedHandleBoardComponent
{
public:
    AimingHandleBoardComponent(const HandlePtr &handle, AimingHandlesTheme theme,
                               CoordinatesProcessorPtr coordinatesProcessor);
    [[nodiscard]] bool equals(const board::BoardComponent &other) const override;
    [[nodiscard]] QRectF
    computeObjectRect(const board::BoardTransformation &transformation) const override;
    void paintOnCanvas(QPainter &painter, const QSizeF &size,
                       const board::BoardTransformation &transformation) const override;

private:
    [[nodiscard]] QPointF centre(const board::BoardTransformation &transformation) const;

    AimingHandlesTheme m_theme;
    CoordinatesProcessorPtr m_coordinatesProcessor;
};

// The board point under an alignment of the view, passed through the coordinates processor.
[[nodiscard]] QPointF worldCoordinatesOfAlignment(const CoordinatesProcessor *processor,
                                                  const board::BoardTransformation &transformation,
                                                  Qt::Alignment alignment);

} // namespace annotation_editor
