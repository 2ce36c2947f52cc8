#include "annotation_editor/editor/widgets/board_components/mask_figure_board_components.h"
#include "annotation_editor/tools/v2_image_segmentation/image_segmentation_figures.h"

#include "board/models/board_transformation.h"

#include "kestrum_common/mask/segmentation_mask_2d.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace annotation_editor {
namespace {

using kestrum::common::SegmentationMask2D;

board::BoardTransformation maskTestTransformation()
{
    board::BoardTransformation transformation;
    transformation.widgetAndWindowSize = {QRectF(0, 0, 64, 48), QSizeF(64, 48)};
    return transformation;
}

// The component painted at scale 1 over an image filled with `below`.
QImage paintMaskOver(const board::BoardComponent &component, QColor below)
{
    QImage image(64, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(below);
    QPainter painter(&image);
    const auto transformation = maskTestTransformation();
    component.paint(painter, board::BoardPaintContext{transformation, QSizeF(64, 48)});
    return image;
}

FigurePtr maskFigure(std::shared_ptr<SegmentationMask2D> mask,
                     V2ImageSegmentationFigureAttributes attributes)
{
    return FigurePtr(
        std::make_shared<V2ImageSegmentationFigure>("m", std::move(mask), std::move(attributes)));
}

V2ImageSegmentationFigureAttributes redMask()
{
    V2ImageSegmentationFigureAttributes attributes;
    attributes.maskColor = QColor(255, 0, 0);
    attributes.maskOpacity = 1.0;
    return attributes;
}

TEST(MaskFigureBoardComponent, HitsTheNearestPixelAndReportsTheMasksBounds)
{
    auto mask = std::make_shared<SegmentationMask2D>(SegmentationMask2D::empty(48, 64));
    mask->setPixel(10, 4, true);
    const V2ImageSegmentationFigureBoardComponent component(maskFigure(mask, redMask()), {}, true);
    const auto transformation = maskTestTransformation();
    // The hit test rounds to the nearest pixel; the board asks it only inside the object
    // rectangle.
    EXPECT_EQ(component.checkHitTest(QPointF(10.4, 3.6), transformation), true);
    EXPECT_EQ(component.checkHitTest(QPointF(10.4, 3.4), transformation), false);
    EXPECT_EQ(component.checkHitTest(QPointF(-3, 200), transformation), false);
    EXPECT_TRUE(component.isHitAt(QPointF(10.3, 4.4), transformation));
    EXPECT_EQ(component.computeObjectRect(transformation), QRectF(10, 4, 1, 1));
}

TEST(MaskFigureBoardComponent, AnErasingStrokeCutsTheMaskButNotTheImageBelow)
{
    auto mask = std::make_shared<SegmentationMask2D>(SegmentationMask2D::empty(48, 64));
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 30; ++y)
            mask->setPixel(x, y, true);
    auto attributes = redMask();
    attributes.pendingStrokePoints = std::vector<QPointF>{QPointF(20, 15)};
    attributes.pendingStrokeIsErasing = true;
    const V2ImageSegmentationFigureBoardComponent erasing(maskFigure(mask, attributes), {}, false);
    const QImage erased = paintMaskOver(erasing, Qt::blue);
    EXPECT_EQ(QColor(erased.pixel(20, 15)), QColor(Qt::blue));
    EXPECT_EQ(QColor(erased.pixel(5, 5)), QColor(Qt::red));
    // Outside the mask and the stroke the image shows as it was.
    EXPECT_EQ(QColor(erased.pixel(50, 40)), QColor(Qt::blue));

    attributes.pendingStrokeIsErasing = false;
    auto emptyMask = std::make_shared<SegmentationMask2D>(SegmentationMask2D::empty(48, 64));
    const V2ImageSegmentationFigureBoardComponent painting(maskFigure(emptyMask, attributes), {},
                                                           false);
    // No set pixel: the zero rectangle, but the pending stroke still shows with radius 4.
    EXPECT_TRUE(painting.computeObjectRect(maskTestTransformation()).isNull());
    EXPECT_EQ(V2ImageSegmentationFigureBoardComponent::pendingStrokeRadius(std::nullopt), 4);
    const QImage painted = paintMaskOver(painting, Qt::blue);
    EXPECT_EQ(QColor(painted.pixel(24, 15)), QColor(Qt::red));
    EXPECT_EQ(QColor(painted.pixel(25, 15)), QColor(Qt::blue));
}

TEST(MaskFigureBoardComponent, AnOccludedMaskDrawsOnlyItsOcclusionFill)
{
    auto attributes = redMask();
    attributes.occludeColor = QColor(Qt::black);
    attributes.pendingStrokePoints = std::vector<QPointF>{QPointF(20, 15)};
    auto emptyMask = std::make_shared<SegmentationMask2D>(SegmentationMask2D::empty(48, 64));
    const V2ImageSegmentationFigureBoardComponent nothing(maskFigure(emptyMask, attributes), {},
                                                          false);
    EXPECT_EQ(QColor(paintMaskOver(nothing, Qt::blue).pixel(20, 15)), QColor(Qt::blue));

    auto mask = std::make_shared<SegmentationMask2D>(SegmentationMask2D::empty(48, 64));
    mask->setPixel(3, 3, true);
    const V2ImageSegmentationFigureBoardComponent occluded(maskFigure(mask, attributes), {}, false);
    const QImage image = paintMaskOver(occluded, Qt::blue);
    EXPECT_EQ(QColor(image.pixel(3, 3)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(20, 15)), QColor(Qt::blue));
}

TEST(BrushPreviewFigureBoardComponent, KeepsThePathOfOnePixelAndDrawsTheBrushSize)
{
    const BrushPreviewFigureBoardComponent brush(
        FigurePtr(std::make_shared<BrushPreviewFigure>("b", QPointF(10.2, 9.8), 5, false)), {});
    const QImage first = paintMaskOver(brush, Qt::black);
    (void)paintMaskOver(brush, Qt::black);
    EXPECT_EQ(brush.pathBuilds(), 1);
    // Radius 2 around pixel (10, 10): pixel (12, 10) is green, (14, 10) is not.
    EXPECT_GT(qGreen(first.pixel(12, 10)), 100);
    EXPECT_EQ(qGreen(first.pixel(14, 10)), 0);
    EXPECT_DOUBLE_EQ(brush.computeObjectRect(maskTestTransformation()).width(), 6);

    const BrushPreviewFigureBoardComponent single(
        FigurePtr(std::make_shared<BrushPreviewFigure>("s", QPointF(30, 30), 1, true)), {});
    const QImage dot = paintMaskOver(single, Qt::black);
    EXPECT_GT(qRed(dot.pixel(30, 30)), 100);
    EXPECT_EQ(qRed(dot.pixel(31, 30)), 0);
}

TEST(PolygonPreviewFigureBoardComponent, DashesEndAtThePointerAndAreaGrowsBySixteen)
{
    const PolygonPreviewFigureBoardComponent preview(
        FigurePtr(std::make_shared<PolygonPreviewFigure>(
            "p", std::vector<QPointF>{QPointF(20, 20)}, QPointF(40, 20), QColor(Qt::yellow), true)),
        {});
    EXPECT_EQ(preview.computeObjectRect(maskTestTransformation()), QRectF(4, 4, 52, 32));
    EXPECT_FALSE(preview.handlesTap());
    const QImage image = paintMaskOver(preview, Qt::black);
    // The first dash covers 6 pixels, then a 4-pixel gap.
    EXPECT_GT(qRed(image.pixel(25, 20)), 50);
    EXPECT_EQ(qRed(image.pixel(28, 20)), 0);
}

} // namespace
} // namespace annotation_editor
