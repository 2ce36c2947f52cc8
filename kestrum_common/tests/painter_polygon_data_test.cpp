#include "kestrum_api/models/coworker_profile.h"
#include "kestrum_common/painting/annotation_painter.h"
#include "kestrum_common/polygon/polyline2d.h"

#include "platform/console/console_print.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace kestrum::common {
namespace {

namespace ap = annotation_painter;

const QColor kBackground(40, 40, 40);

CommonUser polygonUserOf(std::optional<bool> staff, bool annotator)
{
    api::User record;
    record.uid = QStringLiteral("u1");
    record.isStaff = staff;
    if (annotator)
        record.coworkerProfile = std::make_shared<api::CoworkerProfile>();
    return CommonUser(std::move(record));
}

QImage renderOnBackground(const std::function<void(QPainter &)> &paint)
{
    QImage image(96, 96, QImage::Format_ARGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    paint(painter);
    painter.end();
    return image;
}

Paint plainStroke(QColor color, double width)
{
    return Paint{color, width, PaintingStyle::stroke, false, Qt::FlatCap, Qt::MiterJoin, 4.0};
}

bool painted(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y) != kBackground;
}

TEST(PainterPolygonData, WithUserFollowsTheUserSwitches)
{
    const CommonUser staff = polygonUserOf(true, false);
    const CommonUser annotator = polygonUserOf(std::nullopt, true);
    const CommonUser plain = polygonUserOf(false, false);
    struct Case
    {
        const char *name;
        std::optional<CommonUser> user;
        bool forceHide;
        bool arrows;
        bool duplicates;
    } cases[] = {
        {"no user", std::nullopt, false, false, false},
        {"staff", staff, false, true, true},
        {"staff, direction hidden", staff, true, false, true},
        {"annotator without staff flag", annotator, false, false, true},
        {"neither", plain, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto config =
            PolygonPaintConfig::withUser(false, c.user, 12.0, std::nullopt, c.forceHide);
        EXPECT_EQ(config.showDirectionArrows, c.arrows);
        EXPECT_EQ(config.highlightDuplicatedPoints, c.duplicates);
        EXPECT_EQ(config.cropFromCameraDistance, 12.0);
        EXPECT_FALSE(config.editorMode);
    }
}

TEST(PainterPolygonData, BranchingSingleLineDrawsNothingAndLogs)
{
    const Polyline2dVertex a({10, 10}), b({50, 10}), c({50, 50}), d({10, 50});
    // b has three neighbours: not a single line.
    const Polyline2d branching({{a, b, {}, {}}, {b, c, {}, {}}, {b, d, {}, {}}},
                               Polyline2dType::singleLineOpen, {a, b, c, d});
    QStringList lines;
    const auto previous =
        platform::setDebugPrintSink([&lines](const QString &line) { lines << line; });
    const QImage image = renderOnBackground([&](QPainter &p) {
        ap::drawPolygonFromData(p, std::nullopt, branching, PolygonPaintConfig{},
                                plainStroke(Qt::white, 2));
    });
    platform::setDebugPrintSink(previous);
    EXPECT_TRUE(
        lines.join('\n').contains(QStringLiteral("Simple polylines must return vertices list")));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ASSERT_FALSE(painted(image, x, y)) << x << "," << y;
        }
    }
}

TEST(PainterPolygonData, ClosedSingleLineIsFilledOpenOneIsNot)
{
    const std::vector<Point2d> square{{10, 10}, {80, 10}, {80, 80}, {10, 80}};
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        const Polyline2d line = Polyline2d::fromVerticesPositionsList(closed, square);
        const QImage image = renderOnBackground([&](QPainter &p) {
            ap::drawPolygonFromData(p, Paint{QColor(0, 0, 255)}, line, PolygonPaintConfig{},
                                    plainStroke(QColor(255, 0, 0), 2));
        });
        EXPECT_EQ(image.pixelColor(45, 45) == QColor(0, 0, 255), closed);
        EXPECT_TRUE(painted(image, 45, 10)); // top side
        // The closing side (left) exists only on the closed ring.
        EXPECT_EQ(painted(image, 10, 45), closed);
    }
}

TEST(PainterPolygonData, ComplexGraphDrawsItsEdgesAndFilledCycle)
{
    const Polyline2dVertex a({10, 10}), b({80, 10}), c({80, 80}), tail({10, 90});
    const Polyline2d graph({{a, b, {}, {}}, {b, c, {}, {}}, {c, a, {}, {}}, {c, tail, {}, {}}},
                           Polyline2dType::complex, {a, b, c, tail});
    const QImage image = renderOnBackground([&](QPainter &p) {
        ap::drawPolygonFromData(p, Paint{QColor(0, 0, 255)}, graph, PolygonPaintConfig{},
                                plainStroke(QColor(255, 0, 0), 2));
    });
    EXPECT_EQ(image.pixelColor(70, 30), QColor(0, 0, 255)); // inside the triangle
    EXPECT_TRUE(painted(image, 45, 85));                    // the open tail c -> tail
    EXPECT_FALSE(painted(image, 20, 60));                   // outside everything
}

TEST(PainterPolygonData, SplitEdgeIsHiddenAndPreviewLinesAreDrawn)
{
    const Polyline2dVertex a({10, 10}), b({80, 10}), c({80, 80});
    const Polyline2d graph({{a, b, {}, {}}, {b, c, {}, {}}}, Polyline2dType::complex, {a, b, c});
    PendingVertexPaintConfig pending;
    pending.config.firstConnectionVertexIndex = 0;
    pending.config.secondConnectionVertexIndex = 1;
    pending.positionOf = [](const PendingVertexConfig &) { return Point2d{45, 60}; };
    PolygonPaintConfig config;
    config.pendingVertexPaintConfig = pending;
    const QImage image = renderOnBackground([&](QPainter &p) {
        ap::drawComplexPolyline(p, std::nullopt, config, graph, plainStroke(QColor(255, 0, 0), 2));
    });
    EXPECT_FALSE(painted(image, 45, 10)); // the split edge a -> b
    EXPECT_TRUE(painted(image, 80, 45));  // b -> c stays
    // Preview: a -> (45, 60) and (45, 60) -> b; their midpoints.
    EXPECT_TRUE(painted(image, 27, 35));
    EXPECT_TRUE(painted(image, 62, 35));

    // A preview path of two or more points replaces the straight line from the first vertex,
    // and its last point is the pending position.
    pending.config.secondConnectionVertexIndex.reset();
    pending.config.previewPath = std::vector<Point2d>{{10, 10}, {10, 70}, {40, 70}};
    config.pendingVertexPaintConfig = pending;
    const QImage withPath = renderOnBackground([&](QPainter &p) {
        ap::drawComplexPolyline(p, std::nullopt, config, graph, plainStroke(QColor(255, 0, 0), 2));
    });
    EXPECT_TRUE(painted(withPath, 45, 10)); // not split any more
    EXPECT_TRUE(painted(withPath, 10, 40));
    EXPECT_TRUE(painted(withPath, 25, 70));
    EXPECT_FALSE(painted(withPath, 27, 35));
}

} // namespace
} // namespace kestrum::common
