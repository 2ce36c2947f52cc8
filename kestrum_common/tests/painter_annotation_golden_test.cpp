#include "kestrum_common/painting/annotation_painter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace kestrum::common {
namespace {

namespace ap = annotation_painter;

// The golden images sit next to this file; the compiler may name it relative to the build folder.
QString goldenPath(const QString &name)
{
    QString source = QStringLiteral(__FILE__);
    if (QFileInfo(source).isRelative()) {
        source = QCoreApplication::applicationDirPath() + QStringLiteral("/../") + source;
    }
    return QFileInfo(source).absolutePath() + QStringLiteral("/data/") + name;
}

QImage renderGolden(const std::function<void(QPainter &)> &paint)
{
    QImage image(96, 96, QImage::Format_ARGB32);
    image.fill(QColor(40, 40, 40));
    QPainter painter(&image);
    paint(painter);
    painter.end();
    return image;
}

// Largest per-channel difference, and how many pixels differ by more than a small amount.
void expectMatchesGolden(const QImage &image, const QString &name)
{
    const QString path = goldenPath(name);
    if (qEnvironmentVariableIsSet("HALVANE_WRITE_GOLDENS")) {
        ASSERT_TRUE(image.save(path));
    }
    QImage golden(path);
    ASSERT_FALSE(golden.isNull()) << path.toStdString();
    golden = golden.convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(golden.size(), image.size());
    int differing = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y);
            const QRgb b = golden.pixel(x, y);
            const int d =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            differing += d > 24 ? 1 : 0;
        }
    }
    EXPECT_LE(differing, 8) << name.toStdString();
}

Paint goldenStroke(QColor color, double width)
{
    return Paint{color, width, PaintingStyle::stroke, true, Qt::FlatCap, Qt::MiterJoin, 4.0};
}

TEST(PainterAnnotationGolden, ClosedCurvedPolygonWithFillAndMarkers)
{
    const std::vector<QPointF> points{{16, 16}, {80, 16}, {80, 80}, {16, 80}};
    const std::vector<std::optional<BezierControlPoints>> curves{
        std::nullopt, BezierControlPoints{{100, 40}, {100, 60}}, std::nullopt,
        BezierControlPoints{{0, 60}, {0, 20}}};
    const QImage image = renderGolden([&](QPainter &p) {
        ap::drawSingleLinePolygonFromParams(p, true, Paint{QColor(0, 160, 255, 90)},
                                            goldenStroke(QColor(0, 160, 255), 2), points, curves);
        ap::drawPolylineVertices(p, true, goldenStroke(QColor(0, 160, 255), 2), points);
    });
    expectMatchesGolden(image, QStringLiteral("painter_closed_curved.png"));
}

TEST(PainterAnnotationGolden, ComplexDashesArrowsAndMissingClassification)
{
    const std::vector<PaintVertex> vertices{
        {{10, 20}, {}}, {{86, 20}, {}}, {{86, 76}, {}}, {{10, 76}, {}}, {{48, 48}, {}}};
    const std::vector<PaintEdge> edges{
        {0, 1, std::nullopt, false, false},
        {1, 2, std::nullopt, true, false},
        {2, 3, BezierControlPoints{{60, 96}, {30, 96}}, true, false},
        {3, 0, std::nullopt, false, true},
    };
    PolygonPaintConfig config;
    config.editorMode = true;
    config.showDirectionArrows = true;
    const QImage image = renderGolden([&](QPainter &p) {
        ap::drawComplexPolyline(p, std::nullopt, config, vertices, edges, {},
                                goldenStroke(QColor(255, 200, 0), 2));
    });
    expectMatchesGolden(image, QStringLiteral("painter_complex_dashes_arrows.png"));
}

TEST(PainterAnnotationGolden, MaskAndDepthCropping)
{
    const std::vector<PaintVertex> vertices{
        {{4, 48}, 5.0}, {{92, 48}, 5.0}, {{48, 4}, 2.0}, {{48, 92}, 30.0}, {{70, 70}, 50.0}};
    const std::vector<PaintEdge> edges{{0, 1}, {2, 3}};
    PolygonPaintConfig config;
    config.cropFromCameraDistance = 16.0;
    config.cropPolygonMask = std::vector<QPointF>{{20, 20}, {76, 20}, {76, 76}, {20, 76}};
    const QImage image = renderGolden([&](QPainter &p) {
        ap::drawComplexPolyline(p, std::nullopt, config, vertices, edges, {},
                                goldenStroke(QColor(80, 255, 120), 2));
    });
    expectMatchesGolden(image, QStringLiteral("painter_crop_mask_depth.png"));
    // The horizontal edge stops at the mask; the vertical edge stops at the depth limit.
    EXPECT_EQ(image.pixelColor(10, 48), QColor(40, 40, 40));
    EXPECT_NE(image.pixelColor(30, 48), QColor(40, 40, 40));
    EXPECT_EQ(image.pixelColor(48, 72), QColor(40, 40, 40));
}

TEST(PainterAnnotation, PathsAndDegenerateInput)
{
    const std::vector<QPointF> points{{0, 0}, {10, 0}, {10, 10}};
    const QPainterPath closed = ap::getPolygonPath(points, true, {});
    EXPECT_EQ(closed.elementCount(), 4);
    EXPECT_EQ(closed.elementAt(3).x, 0.0);
    // A curve on the closing edge ends with a cubic back to the first point, not a close.
    const QPainterPath curvedClose = ap::getPolygonPath(
        points, true, {std::nullopt, std::nullopt, BezierControlPoints{{5, 15}, {0, 5}}});
    EXPECT_EQ(curvedClose.elementCount(), 6);
    EXPECT_EQ(curvedClose.elementAt(5).x, 0.0);
    EXPECT_TRUE(ap::getPolygonPath({}).isEmpty());

    // Fully transparent stroke and fill: nothing at all, not even markers.
    const QImage blank = renderGolden([&](QPainter &p) {
        ap::drawComplexPolyline(p, Paint{QColor(0, 0, 0, 0)}, PolygonPaintConfig{},
                                {{{10, 10}, {}}, {{50, 50}, {}}}, {{0, 1}}, {},
                                goldenStroke(QColor(255, 0, 0, 0), 2));
    });
    EXPECT_EQ(blank, renderGolden([](QPainter &) {}));

    // A short edge has no arrow; bad indices are ignored.
    PolygonPaintConfig arrows;
    arrows.showDirectionArrows = true;
    arrows.editorMode = true;
    const auto onlyLine = renderGolden([&](QPainter &p) {
        ap::drawComplexPolyline(p, std::nullopt, arrows, {{{10, 48}, {}}, {{40, 48}, {}}},
                                {{0, 1}, {0, 7}, {-1, 0}}, {},
                                goldenStroke(QColor(255, 255, 255), 2));
    });
    EXPECT_EQ(onlyLine.pixelColor(30, 42), QColor(40, 40, 40));
}

TEST(PainterAnnotation, DepthClip)
{
    const auto cut = ap::clipSegmentXyz({0, 0, 5.0}, {10, 0, 25.0}, 15.0);
    ASSERT_TRUE(cut);
    EXPECT_DOUBLE_EQ(cut->second.x, 5.0);
    EXPECT_DOUBLE_EQ(*cut->second.z, 15.0);
    EXPECT_FALSE(ap::clipSegmentXyz({0, 0, 20.0}, {10, 0, 25.0}, 15.0));
    EXPECT_FALSE(ap::clipSegmentXyz({-1, 0, 5.0}, {10, 0, 6.0}, 15.0));
    const auto behind = ap::clipSegmentXyz({0, 0, -10.0}, {10, 0, 10.0}, 15.0);
    ASSERT_TRUE(behind);
    EXPECT_DOUBLE_EQ(behind->first.x, 5.0);
}

} // namespace
} // namespace kestrum::common
