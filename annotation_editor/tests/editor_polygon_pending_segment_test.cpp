#include "annotation_editor/editor/widgets/board_components/figure_board_components.h"
#include "annotation_editor/tools/polygon/polygon_figure.h"
#include "annotation_editor/tools/polygon/polygon_figure_with_mutable_list.h"

#include "annotation_editor/tests/editor_test_support.h"

#include "board/models/board_transformation.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace annotation_editor::test {
namespace {

using kestrum::common::PendingVertexConfig;
using kestrum::common::Point2d;
using kestrum::common::Polyline2d;

constexpr QRgb kPendingStrokeColor = 0xFFFF0000;
constexpr QRgb kPendingFillColor = 0xFF0000FF;

// Paints like the board at scale 1 in a 300 x 200 view and keeps a PNG for review.
QImage probePendingFigure(const board::BoardComponent &component, const QString &name)
{
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    board::BoardTransformation transformation;
    transformation.widgetAndWindowSize = {QRectF(0, 0, 300, 200), QSizeF(300, 200)};
    {
        QPainter painter(&image);
        component.paint(painter, board::BoardPaintContext{transformation, QSizeF(300, 200)});
    }
    static QTemporaryDir probes;
    image.save(QDir(probes.path()).filePath(name + QStringLiteral(".png")));
    return image;
}

// The aim alignment of a board point in the 300 x 200 view at scale 1.
Point2d aimAlignmentAt(QPointF point)
{
    return {point.x() / 150 - 1, point.y() / 100 - 1};
}

const std::vector<Point2d> kPendingSquare{Point2d{10, 10}, Point2d{110, 10}, Point2d{110, 60},
                                          Point2d{10, 60}};

FigurePtr pendingPolygon(const Polyline2d &polygon, PendingVertexConfig config, bool filled)
{
    PolygonFigureAttributes attributes;
    attributes.stroke = StrokeAttributes{QColor::fromRgba(kPendingStrokeColor), ScreenSize{2}};
    if (filled)
        attributes.fill = FillAttributes{QColor::fromRgba(kPendingFillColor)};
    return FigurePtr(std::make_shared<PolygonFigure>("p", polygon, attributes, std::move(config)));
}

bool isPainted(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) > 0;
}

TEST(PolygonPendingSegment, ASplitSideIsLeftOutAndTheFillRunsThroughThePendingPoint)
{
    PendingVertexConfig config;
    config.firstConnectionVertexIndex = 0;
    config.secondConnectionVertexIndex = 1;
    config.aimAlignment = aimAlignmentAt({60, 150});
    const PolygonFigureBoardComponent component(
        pendingPolygon(Polyline2d::fromVerticesPositionsList(true, kPendingSquare), config, true),
        NonSelectedStateCorrections(0.5, {}), false, nullptr);
    const QImage image = probePendingFigure(component, "split_side");
    // The top side, between vertices 0 and 1, is not drawn.
    EXPECT_FALSE(isPainted(image, 60, 9));
    // The right side is, at the corrected opacity.
    EXPECT_NEAR(qAlpha(image.pixel(110, 35)), 127, 3);
    EXPECT_EQ(qRed(image.pixel(110, 35)), qAlpha(image.pixel(110, 35)));
    // The pending segments keep the full stroke opacity (no corrections) ...
    EXPECT_EQ(qAlpha(image.pixel(35, 80)), 255);
    // ... and the filled preview reaches down to the pending point, over the strokes.
    EXPECT_NEAR(qBlue(image.pixel(60, 120)), 127, 2);
    EXPECT_FALSE(isPainted(image, 20, 120));
    // Loose vertices only: no vertex markers around the corners.
    EXPECT_FALSE(isPainted(image, 8, 8));
}

TEST(PolygonPendingSegment, ThePendingPointFollowsThePreviewPathOnlyFromTwoPoints)
{
    const Polyline2d open = Polyline2d::fromVerticesPositionsList(false, kPendingSquare);
    struct Case
    {
        const char *name;
        std::optional<std::vector<Point2d>> previewPath;
        QPoint painted;
        QPoint empty;
    };
    const Case cases[] = {
        // One point: a straight line from vertex first (10, 60) to the aim point (210, 60).
        {"one preview point", std::vector<Point2d>{Point2d{150, 150}}, {160, 60}, {150, 150}},
        // Two points: a polyline through them; the aim point is not used.
        {"preview path",
         std::vector<Point2d>{Point2d{10, 60}, Point2d{150, 150}, Point2d{250, 150}},
         {200, 150},
         {160, 60}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PendingVertexConfig config;
        config.firstConnectionVertexIndex = 3;
        config.aimAlignment = aimAlignmentAt({210, 60});
        config.previewPath = c.previewPath;
        const PolygonFigureBoardComponent component(pendingPolygon(open, config, false), {}, false,
                                                    nullptr);
        const QImage image =
            probePendingFigure(component, QString::fromUtf8(c.name).replace(' ', '_'));
        EXPECT_TRUE(isPainted(image, c.painted.x(), c.painted.y()));
        EXPECT_FALSE(isPainted(image, c.empty.x(), c.empty.y()));
    }
}

TEST(PolygonPendingSegment, AComplexPolygonIsPaintedCompleteWithItsVertexMarkers)
{
    const Polyline2d ring = Polyline2d::fromVerticesPositionsList(true, kPendingSquare);
    const Polyline2d complex(ring.sidesList(), kestrum::common::Polyline2dType::complex,
                             ring.vertices());
    PendingVertexConfig config;
    config.firstConnectionVertexIndex = 0;
    config.secondConnectionVertexIndex = 1;
    config.aimAlignment = aimAlignmentAt({60, 150});
    const PolygonFigureBoardComponent component(pendingPolygon(complex, config, false), {}, false,
                                                nullptr);
    const QImage image = probePendingFigure(component, "complex");
    EXPECT_TRUE(isPainted(image, 8, 8));
}

TEST(PolygonPendingSegment, AStaleConnectionIndexDrawsNoSegmentInsteadOfFailing)
{
    PendingVertexConfig config;
    config.firstConnectionVertexIndex = 7;
    config.aimAlignment = aimAlignmentAt({200, 150});
    const PolygonFigureBoardComponent component(
        pendingPolygon(Polyline2d::fromVerticesPositionsList(false, kPendingSquare), config, false),
        {}, false, nullptr);
    const QImage image = probePendingFigure(component, "stale_index");
    EXPECT_TRUE(isPainted(image, 60, 10));
    EXPECT_FALSE(isPainted(image, 150, 120));
}

FigurePtr lasso(std::vector<Point2d> vertices, std::optional<Point2d> pending)
{
    PolygonFigureAttributes attributes;
    attributes.stroke = StrokeAttributes{QColor::fromRgba(kPendingStrokeColor), ScreenSize{2}};
    attributes.fill = FillAttributes{QColor::fromRgba(kPendingFillColor)};
    return FigurePtr(std::make_shared<PolygonFigureWithMutableList>(
        "lasso", PolygonDataWithMutableList(std::move(vertices), pending), attributes));
}

TEST(PolygonFigureWithMutableListBoardComponent, DrawsAnOpenUnfilledLineAndHitsInsideItsVertices)
{
    const FigurePtr figure =
        lasso({Point2d{10, 10}, Point2d{110, 10}, Point2d{110, 110}}, Point2d{10, 110});
    const auto component = FigureBoardComponentsFactory::get(figure, nullptr, {}, true);
    ASSERT_NE(dynamic_cast<const PolygonFigureWithMutableListBoardComponent *>(component.get()),
              nullptr);
    EXPECT_TRUE(component->handlesTap());
    board::BoardTransformation transformation;
    transformation.widgetAndWindowSize = {QRectF(0, 0, 300, 200), QSizeF(300, 200)};
    // The wrapping rectangle leaves the pending vertex out.
    EXPECT_EQ(component->computeObjectRect(transformation), QRectF(10, 10, 100, 100));
    EXPECT_TRUE(component->isHitAt(QPointF(100, 50), transformation));
    EXPECT_FALSE(component->isHitAt(QPointF(20, 50), transformation));

    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        component->paintOnCanvas(painter, {}, transformation);
    }
    // The line runs on to the pending vertex ...
    EXPECT_TRUE(isPainted(image, 60, 110));
    // ... is not closed back to the first vertex, and nothing is filled.
    EXPECT_FALSE(isPainted(image, 10, 60));
    EXPECT_FALSE(isPainted(image, 90, 50));
}

TEST(PolygonFigureWithMutableListBoardComponent, OnePositionIsDrawnAsASmallCircle)
{
    const PolygonFigureWithMutableListBoardComponent component(
        lasso({Point2d{50, 50}, Point2d{50, 50}}, std::nullopt), {}, false);
    board::BoardTransformation transformation;
    transformation.widgetAndWindowSize = {QRectF(0, 0, 300, 200), QSizeF(300, 200)};
    QImage image(1000, 1000, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.scale(10, 10);
        component.paintOnCanvas(painter, {}, transformation);
    }
    // A circle of radius 0.5 board units, 5 pixels at this magnification.
    EXPECT_TRUE(isPainted(image, 505, 500));
    EXPECT_FALSE(isPainted(image, 520, 500));
    EXPECT_FALSE(component.handlesTap());
}

} // namespace
} // namespace annotation_editor::test
