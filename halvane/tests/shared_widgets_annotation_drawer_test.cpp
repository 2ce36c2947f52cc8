#include "halvane/shared_widgets/annotated_image_painters.h"
#include "halvane/shared_widgets/annotation_drawer.h"

#include "halvane/annotations/cuboid_annotation.h"
#include "kestrum_common/annotations/box_annotation.h"
#include "kestrum_common/mask/object_mask_annotation_data.h"
#include "kestrum_common/polygon/polyline2d.h"
#include "platform/console/console_print.h"

#include <QImage>

#include <gtest/gtest.h>

namespace halvane {
namespace {

const QColor kBackground(0, 0, 0);

QImage canvasImage(int w = 100, int h = 100)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(kBackground);
    return image;
}

bool painted(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y) != kBackground;
}

std::shared_ptr<const kestrum::common::AnnotationData> boxData(double l, double t, double w,
                                                               double h)
{
    // The box takes top before left.
    return std::make_shared<kestrum::common::BoxData>(t, l, w, h);
}

Edge drawerEdge(double x, double y1, double y2)
{
    return {x, {y1, y2}, std::nullopt};
}

using annotations::CuboidData;
using kestrum::common::ObjectMaskAnnotationData;

TEST(AnnotationDrawerTest, BoxOutlineFillAndMachineMadeDashes)
{
    struct Case
    {
        const char *name;
        double fillOpacity;
        bool highlight;
    } cases[] = {{"outline only", 0, false}, {"filled", 1, false}, {"highlighted", 0, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = canvasImage();
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        AnnotationDrawer::drawUsingAnnotationDataWithColor(
            painter, {boxData(20, 20, 60, 60), QColor(255, 0, 0), c.highlight, 0}, {}, 1, 4,
            c.fillOpacity);
        painter.end();
        EXPECT_EQ(image.pixelColor(50, 20).red(), 255);       // top side
        EXPECT_EQ(painted(image, 50, 50), c.fillOpacity > 0); // inside
        // The inverted colour (cyan) shows on the sides only with the highlight: dashes of
        // one stroke width every five.
        int cyan = 0;
        for (int x = 22; x < 78; ++x) {
            const QColor p = image.pixelColor(x, 20);
            cyan += (p.red() < 50 && p.green() > 200 && p.blue() > 200) ? 1 : 0;
        }
        if (c.highlight) {
            EXPECT_GT(cyan, 6);
            EXPECT_LT(cyan, 30);
        } else {
            EXPECT_EQ(cyan, 0);
        }
    }
}

TEST(AnnotationDrawerTest, HighlightOnlyForUneditedBotAnnotations)
{
    struct Case
    {
        const char *name;
        std::optional<QString> reporter;
        std::optional<bool> edited;
        bool dashed;
    } cases[] = {
        {"bot, edited absent", QStringLiteral("Kestrum Bot"), std::nullopt, false},
        {"bot, not edited", QStringLiteral("Kestrum Bot"), false, true},
        {"person, not edited", QStringLiteral("Ana"), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = canvasImage();
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        AnnotationDrawer::draw(painter, {boxData(20, 20, 60, 60), c.reporter, c.edited},
                               QColor(255, 0, 0), {}, true, {}, 1, 0, 1, 4);
        painter.end();
        bool anyCyan = false;
        for (int x = 22; x < 78; ++x) {
            anyCyan = anyCyan || image.pixelColor(x, 20).green() > 200;
        }
        EXPECT_EQ(anyCyan, c.dashed);
    }
}

TEST(AnnotationDrawerTest, StrokeWidthIsDividedByTheScale)
{
    QImage image = canvasImage(200, 200);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.scale(2, 2);
    AnnotationDrawer::drawUsingAnnotationDataWithColor(
        painter, {boxData(20, 20, 60, 60), QColor(255, 0, 0), false, 0}, {}, 2, 10);
    painter.end();
    // 10 / 2 = 5 canvas units, 10 screen pixels around y = 40 on screen.
    int thickness = 0;
    for (int y = 25; y < 55; ++y) {
        thickness += painted(image, 100, y) ? 1 : 0;
    }
    EXPECT_NEAR(thickness, 10, 1);
}

TEST(AnnotationDrawerTest, CuboidFacesBehindAreNotOutlined)
{
    // End edge between near and far: the end-far face is outlined.
    const CuboidData between(drawerEdge(10, 10, 50), drawerEdge(40, 20, 60), drawerEdge(30, 5, 45),
                             drawerEdge(60, 15, 55));
    const auto faces = AnnotationDrawer::cuboidFaces(between);
    ASSERT_EQ(faces.size(), 6u);
    EXPECT_TRUE(faces[0].outlined);
    EXPECT_FALSE(faces[1].outlined);
    EXPECT_TRUE(faces[2].outlined);
    EXPECT_EQ(faces[0].points[2], QPointF(40, 60));
    // End edge rightmost of the three: not outlined.
    const CuboidData rightmost(drawerEdge(10, 10, 50), drawerEdge(80, 20, 60),
                               drawerEdge(30, 5, 45), drawerEdge(60, 15, 55));
    EXPECT_FALSE(AnnotationDrawer::cuboidFaces(rightmost)[2].outlined);
    // Bottom face hidden when near and end are both lower than side and far.
    const CuboidData seenFromAbove(drawerEdge(10, 10, 70), drawerEdge(40, 20, 75),
                                   drawerEdge(30, 5, 45), drawerEdge(60, 15, 55));
    EXPECT_FALSE(AnnotationDrawer::cuboidFaces(seenFromAbove)[4].outlined);

    QImage image = canvasImage();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    AnnotationDrawer::drawUsingAnnotationDataWithColor(
        painter, {std::make_shared<CuboidData>(between), QColor(0, 255, 0), false, 0.8}, {}, 1, 2);
    painter.end();
    EXPECT_TRUE(painted(image, 10, 30));  // near edge
    EXPECT_FALSE(painted(image, 25, 30)); // faces are never filled
}

TEST(AnnotationDrawerTest, PolylinesMasksAndUnknownKinds)
{
    const auto polygon = std::make_shared<kestrum::common::Polyline2d>(
        kestrum::common::Polyline2d::fromVerticesPositionsList(
            true, {{10, 10}, {90, 10}, {90, 90}, {10, 90}}));
    auto mask = std::make_shared<kestrum::common::SegmentationMask2D>(
        kestrum::common::SegmentationMask2D::empty(100, 100));
    struct Case
    {
        const char *name;
        std::shared_ptr<const kestrum::common::AnnotationData> data;
        double strokeOpacity;
        bool inside;
        bool edge;
    } cases[] = {
        {"polygon", polygon, 1, true, true},
        {"empty mask", std::make_shared<ObjectMaskAnnotationData>(mask, std::nullopt), 1, false,
         false},
        {"unknown kind", std::make_shared<kestrum::common::AnnotationData>(), 1, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = canvasImage();
        QPainter painter(&image);
        AnnotationDrawer::drawUsingAnnotationDataWithColor(painter, {c.data, Qt::blue, false, 0},
                                                           {}, 1, 2, 0.5, c.strokeOpacity);
        painter.end();
        EXPECT_EQ(painted(image, 50, 50), c.inside);
        EXPECT_EQ(painted(image, 50, 10), c.edge);
    }
    // A mask with set pixels and no stroke: only its area.
    for (int y = 20; y < 40; ++y) {
        for (int x = 20; x < 40; ++x) {
            mask->setPixel(x, y, true);
        }
    }
    QImage image = canvasImage();
    QPainter painter(&image);
    AnnotationDrawer::drawUsingAnnotationDataWithColor(
        painter,
        {std::make_shared<ObjectMaskAnnotationData>(mask, std::nullopt), QColor(0, 0, 255), false,
         0},
        {}, 1, 2, 1.0, 0.0);
    painter.end();
    EXPECT_EQ(image.pixelColor(30, 30), QColor(0, 0, 255));
    EXPECT_FALSE(painted(image, 45, 45));
}

TEST(AnnotatedImagePainters, MappingArithmetic)
{
    // 4000 x 3000 item through a 400 x 300 thumbnail.
    const auto full = fullImageMapping(400, QSizeF(4000, 3000));
    EXPECT_DOUBLE_EQ(full.scale, 0.1);
    EXPECT_DOUBLE_EQ(full.strokeWidth, 35);
    const auto unknown = fullImageMapping(400, std::nullopt);
    EXPECT_DOUBLE_EQ(unknown.scale, 1);
    EXPECT_DOUBLE_EQ(unknown.strokeWidth, 10);
    const auto zeroSide = fullImageMapping(400, QSizeF(0, 3000));
    EXPECT_DOUBLE_EQ(zeroSide.scale, 0.4); // box width over the 1000 reference

    const auto center = centerMapping(QSizeF(500, 500), QRectF(30, 40, 100, 50));
    EXPECT_DOUBLE_EQ(center.scale, 4);
    EXPECT_DOUBLE_EQ(center.translation.x(), (500 - 400) / 2.0 - 30 * 4);
    EXPECT_DOUBLE_EQ(center.translation.y(), (500 - 200) / 2.0 - 40 * 4);
    EXPECT_DOUBLE_EQ(center.strokeWidth, 0.75);
}

TEST(AnnotatedImagePainters, CropDistanceFromRules)
{
    const std::vector<CropRangeConfig> rules{{{QStringLiteral("car")}, 200},
                                             {{QStringLiteral("Car"), QStringLiteral("bus")}, 150}};
    EXPECT_EQ(AnnotationCroppingUtils::cropDistanceForLabels(
                  {QStringLiteral("car"), QStringLiteral("truck")}, rules),
              200.0);
    EXPECT_EQ(AnnotationCroppingUtils::cropDistanceForLabels({QStringLiteral("BUS")}, rules),
              150.0);
    EXPECT_EQ(AnnotationCroppingUtils::cropDistanceForLabels({QStringLiteral("truck")}, rules),
              std::nullopt);
    EXPECT_EQ(AnnotationCroppingUtils::cropDistanceForLabels({QStringLiteral("car")}, {}),
              std::nullopt);
}

TEST(AnnotatedImagePainters, MissingOriginalSizeWithThumbnailsIsReportedOnce)
{
    QStringList lines;
    const auto previous =
        platform::setDebugPrintSink([&lines](const QString &line) { lines << line; });
    AnnotatedImagePaintInput input;
    input.image = QImage(40, 30, QImage::Format_ARGB32);
    input.image.fill(Qt::black);
    input.annotations.push_back({{boxData(0, 0, 20, 20), QColor(255, 0, 0), false, 0}, {}});
    FullImagePainter painter(input, QStringLiteral("https://a.test/item.jpg"), std::nullopt, true);
    for (int i = 0; i < 3; ++i) {
        QImage target = canvasImage(40, 30);
        QPainter p(&target);
        painter.paint(p, QSizeF(40, 30));
        p.end();
        EXPECT_FALSE(target.pixelColor(10, 0).red() > 100); // no annotation drawn
    }
    platform::setDebugPrintSink(previous);
    EXPECT_EQ(lines
                  .filter(QStringLiteral("Original image size not present in "
                                         "https://a.test/item.jpg. Not showing annotations"))
                  .size(),
              1);

    // Without thumbnails the annotations are drawn unscaled.
    FullImagePainter plain(input, QStringLiteral("x"), std::nullopt, false);
    QImage target = canvasImage(40, 30);
    QPainter p(&target);
    p.setRenderHint(QPainter::Antialiasing, false);
    plain.paint(p, QSizeF(40, 30));
    p.end();
    EXPECT_GT(target.pixelColor(10, 0).red(), 100);
}

} // namespace
} // namespace halvane
