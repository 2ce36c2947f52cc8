#pragma once

#include "annotation_editor/editor/figure.h"

#include <QColor>
#include <QPointF>

#include <memory>
#include <optional>
#include <vector>

namespace kestrum::common {
class SegmentationMask2D;
}

namespace annotation_editor {

// The look of an object mask and the stroke being painted on it.
struct V2ImageSegmentationFigureAttributes
{
    QColor maskColor;
    double maskOpacity = 0.5;
    double strokeOpacity = 0;
    std::optional<QColor> strokeColor;
    // Set when the mask is shown as occluded: only this fill is drawn.
    std::optional<QColor> occludeColor;
    // Board points of the stroke being painted.
    std::optional<std::vector<QPointF>> pendingStrokePoints;
    std::optional<int> pendingStrokeBrushSize;
    bool pendingStrokeIsErasing = false;
    // Pixels cut out of everything drawn.
    std::shared_ptr<kestrum::common::SegmentationMask2D> excludeMask;

    bool operator==(const V2ImageSegmentationFigureAttributes &other) const;
};

// A per-pixel object mask over the image. The mask is shared and keeps its own caches; a
// changed mask is told apart by its version.
class V2ImageSegmentationFigure final : public Figure
{
public:
    V2ImageSegmentationFigure(QString uid,
                              std::shared_ptr<kestrum::common::SegmentationMask2D> mask,
                              V2ImageSegmentationFigureAttributes attributes);

    [[nodiscard]] kestrum::common::SegmentationMask2D &mask() const { return *m_mask; }
    [[nodiscard]] const V2ImageSegmentationFigureAttributes &attributes() const
    {
        return m_attributes;
    }
    [[nodiscard]] bool equals(const Figure &other) const override;

private:
    std::shared_ptr<kestrum::common::SegmentationMask2D> m_mask;
    V2ImageSegmentationFigureAttributes m_attributes;
};

// The brush cursor of the mask tool.
class BrushPreviewFigure final : public Figure
{
public:
    BrushPreviewFigure(QString uid, QPointF cursorPosition, int brushSize, bool eraser)
        : Figure(std::move(uid)), cursorPosition(cursorPosition), brushSize(brushSize),
          eraser(eraser)
    {}
    [[nodiscard]] bool equals(const Figure &other) const override;

    QPointF cursorPosition;
    int brushSize;
    bool eraser;
};

// The outline drawn so far in the mask tool's polygon mode.
class PolygonPreviewFigure final : public Figure
{
public:
    PolygonPreviewFigure(QString uid, std::vector<QPointF> points,
                         std::optional<QPointF> pointerPosition, QColor color,
                         bool isHoveringClosingVertex)
        : Figure(std::move(uid)), points(std::move(points)), pointerPosition(pointerPosition),
          color(color), isHoveringClosingVertex(isHoveringClosingVertex)
    {}
    [[nodiscard]] bool equals(const Figure &other) const override;

    std::vector<QPointF> points;
    std::optional<QPointF> pointerPosition;
    QColor color;
    bool isHoveringClosingVertex;
};

// The model-assisted segmentation's figure; it draws nothing itself.
class AiSegmentationFigure final : public Figure
{
public:
    using Figure::Figure;
};

} // namespace annotation_editor
