#include "kestrum_common/camera/polygon_mask_clip.h"

#include <gtest/gtest.h>

namespace kestrum::common {
namespace {

const std::vector<P> kCameraPolygonMaskClipSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const std::vector<P> kLShape{{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}};
const std::vector<P> kDiamond{{5, 0}, {10, 5}, {5, 10}, {0, 5}};

TEST(PolygonMaskClip, PointTestOnSquareOpenAndClosed)
{
    std::vector<P> closed = kCameraPolygonMaskClipSquare;
    closed.push_back(kCameraPolygonMaskClipSquare.front());
    for (const std::vector<P> *polygon :
         {&kCameraPolygonMaskClipSquare, static_cast<const std::vector<P> *>(&closed)}) {
        EXPECT_TRUE(pointInPolygonMask({10, 5}, *polygon, true));
        EXPECT_FALSE(pointInPolygonMask({10, 5}, *polygon, false));
        EXPECT_TRUE(pointInPolygonMask({5, 5}, *polygon, true));
        EXPECT_TRUE(pointInPolygonMask({5, 5}, *polygon, false));
        EXPECT_FALSE(pointInPolygonMask({10.5, 5}, *polygon));
    }
}

TEST(PolygonMaskClip, DiamondIsClippedAsItselfNotAsItsBox)
{
    EXPECT_FALSE(pointInPolygonMask({1, 1}, kDiamond));
    EXPECT_TRUE(pointInPolygonMask({5, 5}, kDiamond));
    EXPECT_TRUE(pointInPolygonMask({7.5, 2.5}, kDiamond)); // on an edge
    const auto pieces = clipSegmentWithPolygonMask({{-1, 5}, {11, 5}}, kDiamond);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].first, (P{0, 5}));
    EXPECT_EQ(pieces[0].second, (P{10, 5}));
    // Across a corner region: cut at the diamond's edges.
    const auto corner = clipSegmentWithPolygonMask({{0, 2}, {4, 2}}, kDiamond);
    ASSERT_EQ(corner.size(), 1u);
    EXPECT_EQ(corner[0].first, (P{3, 2}));
    EXPECT_EQ(corner[0].second, (P{4, 2}));
    // A triangle touching its box on every side is not its box either.
    const std::vector<P> triangle{{0, 0}, {10, 5}, {0, 10}};
    EXPECT_FALSE(pointInPolygonMask({9, 1}, triangle));
}

TEST(PolygonMaskClip, LShapeCutsAtInnerCorner)
{
    const auto cut = clipSegmentWithPolygonMask({{-2, 7}, {12, 7}}, kLShape);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].first, (P{0, 7}));
    EXPECT_EQ(cut[0].second, (P{5, 7}));
    const auto inside = clipSegmentWithPolygonMask({{2.004, 2}, {8, 2.006}}, kLShape);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0].first, (P{2.0, 2}));
    EXPECT_EQ(inside[0].second, (P{8, 2.01}));
    // Enters, leaves through the notch, enters again: two pieces in order.
    const auto twice = clipSegmentWithPolygonMask({{7, 12}, {7, -2}}, kLShape);
    ASSERT_EQ(twice.size(), 1u);
    EXPECT_EQ(twice[0].first, (P{7, 5}));
    const auto two = clipSegmentWithPolygonMask({{-1, 11}, {11, -1}}, kLShape);
    ASSERT_FALSE(two.empty());
    EXPECT_LT(two.front().first.x, two.back().second.x);
}

TEST(PolygonMaskClip, BoundaryOutsideAndDegenerateCases)
{
    const auto onEdge = clipSegmentWithPolygonMask({{2, 10}, {4, 10}}, kLShape);
    ASSERT_EQ(onEdge.size(), 1u);
    EXPECT_EQ(onEdge[0].first, (P{2, 10}));
    EXPECT_TRUE(clipSegmentWithPolygonMask({{20, 20}, {30, 30}}, kLShape).empty());
    EXPECT_TRUE(
        clipSegmentWithPolygonMask({{20, 20}, {30, 30}}, kCameraPolygonMaskClipSquare).empty());

    const P point{1.234567, 1.5};
    const auto zero = clipSegmentWithPolygonMask({point, point}, kLShape);
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(zero[0].first, point); // not rounded

    // Fewer than 3 distinct points contain nothing.
    const std::vector<P> degenerate{{0, 0}, {0, 0}, {5, 5}, {5, 5}, {0, 0}};
    EXPECT_FALSE(pointInPolygonMask({2.5, 2.5}, degenerate));
    EXPECT_FALSE(pointInPolygonMask({1, 1}, std::vector<P>{{0, 0}, {4, 4}}));

    // Touching the square in one point gives a zero-length piece.
    const auto touch =
        clipSegmentWithPolygonMask({{10, -5}, {10, 0}}, kCameraPolygonMaskClipSquare);
    ASSERT_EQ(touch.size(), 1u);
    EXPECT_EQ(touch[0].first, (P{10, 0}));
    EXPECT_EQ(touch[0].second, (P{10, 0}));
}

TEST(PolygonMaskClip, DepthIsInterpolatedAndRounded)
{
    const std::vector<P> window{{2.5, -1}, {5, -1}, {5, 1}, {2.5, 1}};
    const auto withZ = clipSegmentWithPolygonMask({{0, 0, 0.0}, {10, 0, 10.0}}, window);
    ASSERT_EQ(withZ.size(), 1u);
    EXPECT_EQ(withZ[0].first, (P{2.5, 0, 2.5}));
    EXPECT_EQ(withZ[0].second, (P{5, 0, 5.0}));
    const auto oneZ = clipSegmentWithPolygonMask({{0, 0, 0.0}, {10, 0}}, window);
    ASSERT_EQ(oneZ.size(), 1u);
    EXPECT_FALSE(oneZ[0].first.z);
    const auto general = clipSegmentWithPolygonMask({{-2, 7, 0.0}, {12, 7, 14.0}}, kLShape);
    ASSERT_EQ(general.size(), 1u);
    EXPECT_EQ(general[0].first.z, 2.0);
    EXPECT_EQ(general[0].second.z, 7.0);
}

TEST(PolygonMaskClip, TextForm)
{
    EXPECT_EQ((P{1, 2.5}).toString(), "(1.0, 2.5)");
    EXPECT_EQ((P{0.1, -3, 7.0}).toString(), "(0.1, -3.0, 7.0)");
}

} // namespace
} // namespace kestrum::common
