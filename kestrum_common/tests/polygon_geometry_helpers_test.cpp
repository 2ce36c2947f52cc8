#include "kestrum_common/utils/geometry_rect.h"
#include "kestrum_common/utils/polygon_contour_inflater.h"
#include "kestrum_common/utils/polyline_bezier.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kestrum::common;

namespace {
const Point2d kP0{0, 0}, kP1{1, 0}, kP2{2, 0}, kP3{3, 0};
}

TEST(PolylineBezier, ClosestTFollowsTheSampledSearch)
{
    EXPECT_DOUBLE_EQ(polyline_bezier::closestT(kP0, kP1, kP2, kP3, {0.9, 0}), 0.2998046875);
    EXPECT_DOUBLE_EQ(polyline_bezier::closestT(kP0, kP1, kP2, kP3, {5, 0}), 1.0);
}

TEST(PolylineBezier, SplitsByDeCasteljau)
{
    const auto halves = polyline_bezier::split(kP0, kP1, kP2, kP3, 0.5);
    EXPECT_EQ(halves.point, (Point2d{1.5, 0}));
    EXPECT_EQ(halves.first.cp1, (Point2d{0.5, 0}));
    EXPECT_EQ(halves.first.cp2, (Point2d{1, 0}));
    EXPECT_EQ(halves.second.cp1, (Point2d{2, 0}));
    EXPECT_EQ(halves.second.cp2, (Point2d{2.5, 0}));
}

TEST(PolylineBezier, ExtremaInsideFindsBulgesOnly)
{
    EXPECT_TRUE(polyline_bezier::extremaInside({0, 0}, {1, 1}, {2, 2}, {3, 3}).empty());
    const auto extrema = polyline_bezier::extremaInside({0, 0}, {0, 10}, {10, 10}, {10, 0});
    ASSERT_EQ(extrema.size(), 1u);
    EXPECT_DOUBLE_EQ(extrema[0].x, 5.0);
    EXPECT_DOUBLE_EQ(extrema[0].y, 7.5);
}

TEST(GeometryRect, WrappingRectOfNothingIsInverted)
{
    const DoubleRect rect = getWrappingRect({});
    EXPECT_EQ(rect.left, INFINITY);
    EXPECT_EQ(rect.top, INFINITY);
    EXPECT_EQ(rect.right, -INFINITY);
    EXPECT_EQ(rect.bottom, -INFINITY);
    const Point2d points[] = {{3, -1}, {-2, 4}};
    EXPECT_EQ(getWrappingRect(points), (DoubleRect{-2, -1, 3, 4}));
}

TEST(PolygonContourInflater, InflatesASideIntoACentredBand)
{
    const QPainterPath band = polygon_contour_inflater::inflateSide({0, 0}, {10, 0}, 4);
    ASSERT_EQ(band.elementCount(), 5);
    const QPointF expected[] = {{0, 2}, {10, 2}, {10, -2}, {0, -2}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(QPointF(band.elementAt(i)), expected[i]) << i;
    EXPECT_TRUE(polygon_contour_inflater::inflateSide({1, 1}, {1, 1}, 4).isEmpty());
}
