#include "annotation_editor/tools/v2_image_segmentation/image_segmentation_figures.h"

#include "kestrum_common/mask/segmentation_mask_2d.h"

namespace annotation_editor {
namespace {

bool sameSegmentationMask(const std::shared_ptr<kestrum::common::SegmentationMask2D> &a,
                          const std::shared_ptr<kestrum::common::SegmentationMask2D> &b)
{
    if (a == b)
        return true;
    return a && b && *a == *b;
}

} // namespace

bool V2ImageSegmentationFigureAttributes::operator==(
    const V2ImageSegmentationFigureAttributes &other) const
{
    return maskColor == other.maskColor && maskOpacity == other.maskOpacity &&
           strokeOpacity == other.strokeOpacity && strokeColor == other.strokeColor &&
           occludeColor == other.occludeColor && pendingStrokePoints == other.pendingStrokePoints &&
           pendingStrokeBrushSize == other.pendingStrokeBrushSize &&
           pendingStrokeIsErasing == other.pendingStrokeIsErasing &&
           sameSegmentationMask(excludeMask, other.excludeMask);
}

V2ImageSegmentationFigure::V2ImageSegmentationFigure(
    QString uid, std::shared_ptr<kestrum::common::SegmentationMask2D> mask,
    V2ImageSegmentationFigureAttributes attributes)
    : Figure(std::move(uid)), m_mask(std::move(mask)), m_attributes(std::move(attributes))
{}

bool V2ImageSegmentationFigure::equals(const Figure &other) const
{
    if (!Figure::equals(other))
        return false;
    const auto &mask = static_cast<const V2ImageSegmentationFigure &>(other);
    return sameSegmentationMask(m_mask, mask.m_mask) && m_attributes == mask.m_attributes;
}

bool BrushPreviewFigure::equals(const Figure &other) const
{
    if (!Figure::equals(other))
        return false;
    const auto &brush = static_cast<const BrushPreviewFigure &>(other);
    return brush.cursorPosition == cursorPosition && brush.brushSize == brushSize &&
           brush.eraser == eraser;
}

bool PolygonPreviewFigure::equals(const Figure &other) const
{
    if (!Figure::equals(other))
        return false;
    const auto &preview = static_cast<const PolygonPreviewFigure &>(other);
    return preview.points == points && preview.pointerPosition == pointerPosition &&
           preview.color == color && preview.isHoveringClosingVertex == isHoveringClosingVertex;
}

} // namespace annotation_editor
