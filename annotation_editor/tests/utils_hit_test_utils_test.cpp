// Hit tests of 2D figures: bands, interiors, single vertices and the tolerance per zoom.

#include "annotation_editor/utils/hit_test_utils.h"

#include "board/models/board_transformation.h"
#include "kestrum_common/annotations/box_annotation.h"
#include "kestrum_common/mask/image_segmentation_annotation_data.h"
#include "kestrum_common/polygon/polyline2d.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

namespace hit = annotation_editor::hit_test_utils;
using kestrum::common::BoxData;
using kestrum::common::DoubleRect;
using kestrum::common::Point2d;
using kestrum::common::Polyline2d;
using kestrum::common::Polyline2dEdge;
using kestrum::common::Polyline2dEdgeCurve;
using kestrum::common::Polyline2dType;
using kestrum::common::Polyline2dVertex;

Polyline2d hitSquare(bool closed)
{
    return Polyline2d::fromVerticesPositionsList(closed, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
}

board::BoardTransformation hitZoom(double zoom)
{
    board::BoardTransformation transformation;
    transformation.matrix(0, 0) = zoom;
    transformation.matrix(1, 1) = zoom;
    transformation.matrix(2, 2) = zoom;
    transformation.matrix(0, 3) = 250.0; // a translation does not change the width
    return transformation;
}

struct HitCase
{
    const char *name;
    QPointF position;
    bool hit;
};

void expectHits(const std::vector<HitCase> &cases, const std::function<bool(QPointF)> &test)
{
    for (const HitCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(test(c.position), c.hit);
    }
}

TEST(HitTestUtils, WidthIs32ScreenPixelsInBoardUnits)
{
    EXPECT_DOUBLE_EQ(hit::hitTestWidth(nullptr), 32.0);
    const auto zoomed = hitZoom(2.0);
    EXPECT_DOUBLE_EQ(hit::hitTestWidth(&zoomed), 16.0);
    const auto zoomedOut = hitZoom(0.5);
    EXPECT_DOUBLE_EQ(hit::hitTestWidth(&zoomedOut), 64.0);
}

TEST(HitTestUtils, GrownBoundsIncludeLeftAndTopEdgesOnly)
{
    const DoubleRect bounds{0, 0, 10, 10};
    expectHits({{"left edge", {-2, 5}, true},
                {"top edge", {5, -2}, true},
                {"right edge", {12, 5}, false},
                {"bottom edge", {5, 12}, false},
                {"just inside the right edge", {11.999, 5}, true},
                {"beyond the left edge", {-2.001, 5}, false}},
               [&](QPointF p) { return hit::withinGrownBounds(p, bounds, 2.0); });
}

TEST(HitTestUtils, PolygonHitsInsideClosedRingsAndWithinHalfWidthOfSides)
{
    const Polyline2d closed = hitSquare(true);
    const Polyline2d open = hitSquare(false);
    expectHits({{"inside", {50, 50}, true},
                {"outside, within W/2 of a side", {50, -15.9}, true},
                {"outside, beyond W/2 of a side", {50, -16.1}, false},
                {"beyond W/2 of a side end (no caps)", {-16.1, 0}, false}},
               [&](QPointF p) { return hit::hitTestPolygon(p, closed); });
    expectHits({{"inside the hull of an open line", {50, 50}, false},
                {"within W/2 of a side", {50, 15.9}, true},
                {"beyond W/2 of a side", {50, 16.1}, false},
                {"where the missing closing side would be", {0.5, 50}, false}},
               [&](QPointF p) { return hit::hitTestPolygon(p, open); });
}

TEST(HitTestUtils, PolygonWidthFollowsTheZoom)
{
    const Polyline2d open = hitSquare(false);
    const auto zoomed = hitZoom(2.0);
    expectHits({{"within 8", {50, 7.9}, true}, {"beyond 8", {50, 8.1}, false}},
               [&](QPointF p) { return hit::hitTestPolygon(p, open, &zoomed); });
}

TEST(HitTestUtils, SingleVertexIsHitWithinASquare)
{
    const Polyline2d single = Polyline2d::fromVerticesPositionsList(false, {{10, 10}});
    expectHits({{"corner of the square, beyond a circle", {41.9, 41.9}, true},
                {"on the square's side", {42, 10}, false},
                {"left of the square", {-22, 10}, false},
                {"inside", {-21.9, -21.9}, true}},
               [&](QPointF p) { return hit::hitTestPolygon(p, single); });
}

TEST(HitTestUtils, ComplexGraphHitsInsideItsRings)
{
    std::vector<Polyline2dVertex> vertices;
    for (const Point2d &p : std::vector<Point2d>{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {300, 50}})
        vertices.emplace_back(p);
    const std::vector<Polyline2dEdge> edges{{vertices[0], vertices[1], {}, std::nullopt},
                                            {vertices[1], vertices[2], {}, std::nullopt},
                                            {vertices[2], vertices[3], {}, std::nullopt},
                                            {vertices[3], vertices[0], {}, std::nullopt},
                                            {vertices[2], vertices[4], {}, std::nullopt}};
    const Polyline2d graph(edges, Polyline2dType::complex, vertices);
    expectHits({{"inside the ring", {50, 50}, true},
                {"below the branch, outside every ring", {200, 30}, false},
                {"on the branch", {200, 75}, true}},
               [&](QPointF p) { return hit::hitTestPolygon(p, graph); });
}

TEST(HitTestUtils, ClosedPathFollowsCurvedSides)
{
    std::vector<Polyline2dVertex> vertices;
    for (const Point2d &p : std::vector<Point2d>{{0, 0}, {100, 0}, {50, 100}})
        vertices.emplace_back(p);
    // The first side bulges upwards to y = -75.
    const std::vector<Polyline2dEdge> edges{
        {vertices[0], vertices[1], {}, Polyline2dEdgeCurve{{0, -100}, {100, -100}}},
        {vertices[1], vertices[2], {}, std::nullopt},
        {vertices[2], vertices[0], {}, std::nullopt}};
    const Polyline2d curved(edges, Polyline2dType::singleLineClosed, vertices);
    expectHits({{"inside the bulge, far from its outline", {50, -40}, true},
                {"near the curve", {45, -79}, true},
                {"beyond the curve", {50, -92}, false}},
               [&](QPointF p) { return hit::hitTestPolygon(p, curved); });
}

TEST(HitTestUtils, BoxIsHitInABandOfWidthWAroundItsOutline)
{
    const BoxData box(0, 0, 100, 100);
    expectHits({{"middle", {50, 50}, false},
                {"inside, within W/2", {50, 15.9}, true},
                {"inside, beyond W/2", {50, 16.1}, false},
                {"outside, within W/2", {-15.9, 50}, true},
                {"outside, beyond W/2", {-16.1, 50}, false}},
               [&](QPointF p) { return hit::hitTestBox(p, box); });
}

TEST(HitTestUtils, RectIsHitInABandOfHalfWidthWAroundItsOutline)
{
    const DoubleRect rect{0, 0, 100, 100};
    expectHits({{"middle", {50, 50}, false},
                {"inside, within W", {50, 31.9}, true},
                {"inside, beyond W", {50, 32.1}, false},
                {"outside, within W", {-31.9, 50}, true},
                {"outside, at W", {-32, 50}, false}},
               [&](QPointF p) { return hit::hitTestRect(p, rect); });
}

TEST(HitTestUtils, MaskIsHitOnSetPixelsOnly)
{
    // A 4-pixel-wide rectangle at (10, 20): row 20 sets columns 11 and 12.
    const kestrum::common::ImageSegmentationAnnotationData mask(
        kestrum::common::SegmentationMaskRle(
            100, 100, DoubleRect{10, 20, 14, 22},
            std::make_shared<const std::vector<std::int64_t>>(std::vector<std::int64_t>{1, 2})),
        std::nullopt);
    expectHits({{"set pixel", {11.5, 20.5}, true},
                {"clear pixel of the row", {10.5, 20.5}, false},
                {"clear row", {11.5, 21.5}, false},
                {"beyond the pixels", {13.0, 20.5}, false}},
               [&](QPointF p) { return hit::hitTestAnnotation(p, mask); });
}

TEST(HitTestUtils, AnnotationDispatchesOnItsClassAndOthersMiss)
{
    class UnknownHitData final : public kestrum::common::AnnotationData
    {
    };
    EXPECT_TRUE(hit::hitTestAnnotation({50, 0}, hitSquare(false)));
    EXPECT_TRUE(hit::hitTestAnnotation({50, 0}, BoxData(0, 0, 100, 100)));
    EXPECT_FALSE(hit::hitTestAnnotation({50, 0}, UnknownHitData()));
}

} // namespace
