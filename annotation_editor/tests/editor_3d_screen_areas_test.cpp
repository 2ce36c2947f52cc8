// Screen outlines and the check of 3D points against them through the primary camera.

#include "annotation_editor/editor_3d/screen_areas/point_in_screen_area_checker.h"
#include "annotation_editor/editor_3d/screen_areas/polygon_screen_area.h"
#include "editor_3d_test_cameras.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

using namespace annotation_editor;
using editor_3d_test::TestCamerasProvider;

namespace {

const std::vector<QPointF> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
// A "U": the notch 4..6 x 0..8 is open at the top.
const std::vector<QPointF> kNotchedOutline = {{0, 0}, {4, 0},  {4, 8},   {6, 8},
                                              {6, 0}, {10, 0}, {10, 10}, {0, 10}};

// The whole test viewport, 0..100 x 0..100, as a lasso.
PolygonScreenArea wholeViewportArea()
{
    return PolygonScreenArea({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
}

} // namespace

TEST(PolygonScreenArea, ContainsPointsByEvenOddRule)
{
    struct Case
    {
        const char *name;
        std::vector<QPointF> vertices;
        QPointF point;
        bool inside;
    };
    const Case cases[] = {
        {"square centre", kSquare, {5, 5}, true},
        {"right of the square's box", kSquare, {15, 5}, false},
        {"above the square's box", kSquare, {5, -0.5}, false},
        {"in the notch of a concave outline", kNotchedOutline, {5, 4}, false},
        {"beside the notch", kNotchedOutline, {2, 4}, true},
        {"below the notch", kNotchedOutline, {5, 9}, true},
        {"triangle closes its third edge", {{0, 0}, {10, 0}, {0, 10}}, {2, 2}, true},
        {"beyond the triangle's closing edge", {{0, 0}, {10, 0}, {0, 10}}, {8, 8}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PolygonScreenArea area(c.vertices);
        EXPECT_EQ(area.containsXY(c.point.x(), c.point.y()), c.inside);
        EXPECT_EQ(area.containsPoint(scene::Vec3(float(c.point.x()), float(c.point.y()), 99)),
                  c.inside);
    }
}

TEST(PolygonScreenArea, ExtraVerticesOnHorizontalEdgesChangeNoAnswer)
{
    const PolygonScreenArea square(kSquare);
    const PolygonScreenArea split({{0, 0}, {3, 0}, {7, 0}, {10, 0}, {10, 10}, {5, 10}, {0, 10}});
    for (double y = -1; y <= 11; y += 0.5) {
        for (double x = -1; x <= 11; x += 0.5) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            EXPECT_EQ(split.containsXY(x, y), square.containsXY(x, y));
        }
    }
}

// Long outlines are tested through bands of edges: the answers equal the even-odd count over
// every edge, for a lasso-like ring and for a zigzag whose every edge spans the whole height.
TEST(PolygonScreenArea, LongOutlinesAnswerAsTheEvenOddRuleOverAllEdges)
{
    const auto evenOdd = [](const std::vector<QPointF> &outline, double x, double y) {
        bool inside = false;
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const QPointF &a = outline[i];
            const QPointF &b = outline[(i + 1) % outline.size()];
            if ((a.y() > y) != (b.y() > y) &&
                x <= (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y()) + a.x())
                inside = !inside;
        }
        return inside;
    };
    std::mt19937 random(3);
    std::uniform_real_distribution<double> jitter(-15, 15);
    std::vector<QPointF> ring;
    for (int i = 0; i < 700; ++i) {
        const double angle = 2 * 3.141592653589793 * i / 700;
        ring.emplace_back(200 + (120 + jitter(random)) * std::cos(angle),
                          150 + (90 + jitter(random)) * std::sin(angle));
    }
    std::vector<QPointF> zigzag;
    for (int i = 0; i < 300; ++i)
        zigzag.emplace_back(i * 1.3, (i % 2) ? 0.0 : 300.0);
    std::uniform_real_distribution<double> coordinate(-10, 410);
    for (const auto *outline : {&ring, &zigzag}) {
        const PolygonScreenArea area(*outline);
        const auto [minX, maxX] = std::minmax_element(
            outline->begin(), outline->end(), [](auto &a, auto &b) { return a.x() < b.x(); });
        const auto [minY, maxY] = std::minmax_element(
            outline->begin(), outline->end(), [](auto &a, auto &b) { return a.y() < b.y(); });
        for (int i = 0; i < 20000; ++i) {
            const double x = coordinate(random);
            const double y = coordinate(random) * 0.8;
            const bool expected = x >= minX->x() && x <= maxX->x() && y >= minY->y() &&
                                  y <= maxY->y() && evenOdd(*outline, x, y);
            ASSERT_EQ(area.containsXY(x, y), expected) << x << ", " << y;
        }
    }
}

TEST(PolygonScreenArea, RejectsAnEmptyOutline)
{
    EXPECT_THROW(PolygonScreenArea({}), std::invalid_argument);
}

TEST(PointInScreenAreaChecker, ProjectsWorldPointsIntoViewportPixels)
{
    TestCamerasProvider cameras;
    PointInScreenAreaChecker checker;
    checker.setCamerasProvider(&cameras);
    const auto key = checker.newSeriesKey();
    const PolygonScreenArea centre({{45, 45}, {55, 45}, {55, 55}, {45, 55}});

    scene::Vec3 origin(0, 0, 0);
    EXPECT_TRUE(checker.isPointInArea(origin, key, centre));
    EXPECT_NEAR(origin.x(), 50, 1e-3);
    EXPECT_NEAR(origin.y(), 50, 1e-3);

    // +y in the world is up on the screen, so it lands above the centre square.
    scene::Vec3 north(0, 2, 0);
    EXPECT_FALSE(checker.isPointInArea(north, key, centre));
    EXPECT_LT(north.y(), 45);
}

TEST(PointInScreenAreaChecker, PointsBehindTheCameraAreOutsideAnyLasso)
{
    TestCamerasProvider cameras;
    PointInScreenAreaChecker checker;
    checker.setCamerasProvider(&cameras);
    // Straight above the camera: its projection would be the viewport's centre.
    scene::Vec3 behind(0, 0, 20);
    EXPECT_FALSE(checker.isPointInArea(behind, checker.newSeriesKey(), wholeViewportArea()));
}

TEST(PointInScreenAreaChecker, KeepsTheFrustumOfASeriesUntilItEnds)
{
    TestCamerasProvider cameras;
    PointInScreenAreaChecker checker;
    checker.setCamerasProvider(&cameras);
    const auto area = wholeViewportArea();
    const auto key = checker.newSeriesKey();
    scene::Vec3 point(0, 0, 0);
    ASSERT_TRUE(checker.isPointInArea(point, key, area));

    // The camera turns away within the series: the series still sees the origin.
    cameras.primary->camera->setPosition(0, 0, -10);
    cameras.primary->camera->updateMatrixWorld();
    point = scene::Vec3(0, 0, 0);
    EXPECT_TRUE(checker.isPointInArea(point, key, area));

    checker.onPointInAreaCheckSeriesFinished(key);
    point = scene::Vec3(0, 0, 0);
    EXPECT_FALSE(checker.isPointInArea(point, key, area));
}

TEST(PointInScreenAreaChecker, SeriesKeysAreDistinctAndChecksWithoutCamerasFail)
{
    PointInScreenAreaChecker checker;
    const auto first = checker.newSeriesKey();
    EXPECT_NE(checker.newSeriesKey(), first);
    scene::Vec3 point(0, 0, 0);
    EXPECT_FALSE(checker.isPointInArea(point, first, wholeViewportArea()));
}
