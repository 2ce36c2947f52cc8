// Whether two drawn 2D shapes count as the same shape.

#include "annotation_editor/utils/polygon_similarity_check.h"

#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/polygon/polyline2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

namespace similarity = annotation_editor::polygon_similarity_check;
using kestrum::common::Point2d;
using kestrum::common::Polyline2d;
using kestrum::common::Polyline2dType;
using kestrum::common::Polyline2dVertex;

Polyline2d similarityShape(const std::vector<Point2d> &points, bool closed = true)
{
    return Polyline2d::fromVerticesPositionsList(closed, points);
}

Polyline2d similaritySquare(double side, Point2d offset = {})
{
    return similarityShape({offset, offset + Point2d{side, 0}, offset + Point2d{side, side},
                            offset + Point2d{0, side}});
}

Polyline2d similarityComplex(const Polyline2d &shape)
{
    return Polyline2d::withAdjacencyList(shape.adjacencyList(), Polyline2dType::complex,
                                         shape.vertices());
}

TEST(PolygonSimilarityCheck, DecidesByTheFirstRuleThatApplies)
{
    struct Case
    {
        const char *name;
        Polyline2d first;
        Polyline2d second;
        bool similar;
    };
    const std::vector<Point2d> corners{{0, 0}, {100, 0}, {100, 100}};
    const Case cases[] = {
        {"closed against open with the same vertices", similarityShape(corners, true),
         similarityShape(corners, false), false},
        {"open against closed", similarityShape(corners, false), similarityShape(corners, true),
         false},
        {"complex shapes compared by geometry", similarityComplex(similarityShape(corners)),
         similarityComplex(similarityShape(corners)), true},
        {"complex against closed", similarityComplex(similarityShape(corners)),
         similarityShape(corners), true},
        {"empty against one vertex", similarityShape({}), similarityShape({{10, 10}}), false},
        {"one vertex against empty", similarityShape({{10, 10}}), similarityShape({}), false},
        {"two empty shapes", similarityShape({}), similarityShape({}), true},
        {"vertices within 2 of the single vertex", similarityShape({{10, 10}}),
         similarityShape({{11, 11}, {11.9, 9}}), true},
        {"a vertex 2 away on one axis", similarityShape({{10, 10}}),
         similarityShape({{11, 11}, {12, 10}}), false},
        {"the single vertex second", similarityShape({{11, 11}, {11.9, 9}}),
         similarityShape({{10, 10}}), true},
        {"two single vertices 1.5 apart", similarityShape({{10, 10}}),
         similarityShape({{11.5, 8.5}}), true},
        {"squares of side 100, corners 3 apart (tolerance 4)", similaritySquare(100),
         similaritySquare(100, {3, 0}), true},
        {"squares of side 20, corners 3 apart (tolerance 2)", similaritySquare(20),
         similaritySquare(20, {3, 0}), false},
        {"a small shape on a big one's side", similaritySquare(100),
         similarityShape({{40, 0}, {60, 0}, {50, 1}}), false},
        {"the big one on the small shape", similarityShape({{40, 0}, {60, 0}, {50, 1}}),
         similaritySquare(100), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(similarity::isSimilar(c.first, c.second), c.similar);
    }
}

TEST(PolygonSimilarityCheck, SmallShapeTouchesTheBigContourButNotTheReverse)
{
    const Polyline2d big = similaritySquare(100);
    const Polyline2d small = similarityShape({{40, 0}, {60, 0}, {50, 1}});
    EXPECT_TRUE(similarity::targetTouchesContour(big, small));
    EXPECT_FALSE(similarity::targetTouchesContour(small, big));
}

TEST(PolygonSimilarityCheck, SegmentDistanceUsesTheNearestPointOfTheSegment)
{
    EXPECT_DOUBLE_EQ(similarity::distanceSquaredToSegment({0, 0}, {10, 0}, {5, 3}), 9.0);
    EXPECT_DOUBLE_EQ(similarity::distanceSquaredToSegment({0, 0}, {10, 0}, {13, 4}), 25.0);
    EXPECT_DOUBLE_EQ(similarity::distanceSquaredToSegment({0, 0}, {10, 0}, {-3, -4}), 25.0);
    EXPECT_TRUE(std::isnan(similarity::distanceSquaredToSegment({1, 1}, {1, 1}, {1, 1})));
}

TEST(PolygonSimilarityCheck, ShapeWithoutSidesFails)
{
    const Polyline2d noSides({}, Polyline2dType::complex,
                             {Polyline2dVertex({0, 0}), Polyline2dVertex({10, 0})});
    try {
        (void)similarity::isSimilar(noSides, similaritySquare(10));
        ADD_FAILURE() << "no error";
    } catch (const kestrum::common::StateError &error) {
        EXPECT_STREQ(error.what(), "Distance was not computed correctly");
    }
}

} // namespace
