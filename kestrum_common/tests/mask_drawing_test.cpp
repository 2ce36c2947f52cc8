#include "kestrum_common/mask/segmentation_mask_2d.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kestrum::common;
using Runs = std::vector<std::int64_t>;

namespace {

std::vector<std::pair<int, int>> setPixels(SegmentationMask2D &mask)
{
    std::vector<std::pair<int, int>> pixels;
    for (std::int64_t y = 0; y < mask.height(); ++y) {
        for (std::int64_t x = 0; x < mask.width(); ++x) {
            if (mask.isSet(x, y))
                pixels.emplace_back(int(x), int(y));
        }
    }
    return pixels;
}

SegmentationMask2D maskWith(std::int64_t width, std::int64_t height,
                            const std::vector<std::pair<int, int>> &pixels)
{
    auto mask = SegmentationMask2D::empty(height, width);
    for (const auto &[x, y] : pixels)
        mask.setPixel(x, y, true);
    return mask;
}

} // namespace

TEST(MaskDrawing, FillPolygonTakesRowCentresAndIntegerColumns)
{
    auto mask = SegmentationMask2D::empty(10, 10);
    const Point2d square[] = {{2, 2}, {5, 2}, {5, 5}, {2, 5}};
    EXPECT_EQ(mask.fillPolygon(square), (DoubleRect{2, 2, 6, 5}));
    EXPECT_EQ(mask.setPixelCount(), 12);
    EXPECT_TRUE(mask.isSet(5, 4));
    EXPECT_FALSE(mask.isSet(2, 5));
    EXPECT_EQ(mask.boundingBox(), (DoubleRect{2, 2, 6, 5}));
}

TEST(MaskDrawing, PolygonsThatWriteNothingChangeNothing)
{
    auto mask = SegmentationMask2D::empty(10, 10);
    const Point2d two[] = {{0, 0}, {5, 5}};
    EXPECT_FALSE(mask.fillPolygon(two).has_value());
    const Point2d left[] = {{-9, 1}, {-3, 1}, {-3, 8}};
    EXPECT_FALSE(mask.fillPolygon(left).has_value());
    const Point2d broken[] = {{0, 0}, {NAN, 4}, {4, 4}};
    EXPECT_FALSE(mask.fillPolygon(broken).has_value());
    EXPECT_EQ(mask.version(), 0);
    const Point2d square[] = {{1, 1}, {4, 1}, {4, 4}};
    EXPECT_FALSE(mask.clearPolygon(square).has_value());
    EXPECT_EQ(mask.version(), 0);
}

TEST(MaskDrawing, PartlyOutsidePolygonIsClipped)
{
    auto mask = SegmentationMask2D::empty(4, 4);
    const Point2d big[] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
    EXPECT_EQ(mask.fillPolygon(big), (DoubleRect{0, 0, 4, 4}));
    EXPECT_EQ(mask.setPixelCount(), 16);
}

TEST(MaskDrawing, ClearPolygonReportsTheClearedPixelsOnly)
{
    auto mask = maskWith(10, 10, {{3, 3}, {4, 3}, {8, 8}});
    const Point2d area[] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}};
    EXPECT_EQ(mask.clearPolygon(area), (DoubleRect{3, 3, 5, 4}));
    EXPECT_EQ(setPixels(mask), (std::vector<std::pair<int, int>>{{8, 8}}));
}

TEST(MaskDrawing, Discs)
{
    auto mask = SegmentationMask2D::empty(10, 10);
    mask.fillCircle(5, 5, 0);
    EXPECT_EQ(mask.setPixelCount(), 1);
    mask.fillCircle(5, 5, 1);
    EXPECT_EQ(setPixels(mask),
              (std::vector<std::pair<int, int>>{{5, 4}, {4, 5}, {5, 5}, {6, 5}, {5, 6}}));
    const auto version = mask.version();
    mask.fillCircle(5, 5, -1);
    EXPECT_EQ(mask.version(), version);
    mask.fillCircle(100, 100, 3);
    EXPECT_EQ(mask.version(), version + 1);
    EXPECT_EQ(mask.setPixelCount(), 5);
    mask.clearCircle(5, 5, 1);
    EXPECT_EQ(mask.setPixelCount(), 0);

    // Disc area against the definition, also at the image's corner.
    auto disc = SegmentationMask2D::empty(20, 20);
    disc.fillCircle(1, 2, 6);
    std::int64_t expected = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            expected += (x - 1) * (x - 1) + (y - 2) * (y - 2) <= 36;
    EXPECT_EQ(disc.setPixelCount(), expected);
    // Extreme centres and radii neither overflow nor loop.
    disc.fillCircle(INT64_MAX, INT64_MIN, INT64_MAX);
    EXPECT_EQ(disc.setPixelCount(), expected);
    disc.fillCircle(5, 5, INT64_MAX);
    EXPECT_EQ(disc.setPixelCount(), 400);
}

TEST(MaskMorphology, ErodeAndDilate)
{
    auto single = maskWith(5, 5, {{2, 2}});
    single.erode();
    EXPECT_EQ(single.setPixelCount(), 0);

    auto whole = SegmentationMask2D::full(4, 4);
    const auto version = whole.version();
    whole.erode();
    EXPECT_EQ(whole.setPixelCount(), 16);
    EXPECT_EQ(whole.version(), version);

    auto plus = maskWith(5, 5, {{2, 2}});
    plus.dilate();
    EXPECT_EQ(setPixels(plus),
              (std::vector<std::pair<int, int>>{{2, 1}, {1, 2}, {2, 2}, {3, 2}, {2, 3}}));
    plus.erode();
    EXPECT_EQ(setPixels(plus), (std::vector<std::pair<int, int>>{{2, 2}}));
}

TEST(MaskMorphology, DilatedByARadius)
{
    auto single = maskWith(7, 7, {{3, 3}});
    auto square = single.dilated(1);
    EXPECT_EQ(square.setPixelCount(), 9);
    EXPECT_EQ(square.boundingBox(), (DoubleRect{2, 2, 5, 5}));
    EXPECT_EQ(single.setPixelCount(), 1);
    auto same = single.dilated(0);
    EXPECT_TRUE(same.contentEquals(single));
    auto corner = maskWith(7, 7, {{0, 6}});
    EXPECT_EQ(corner.dilated(2).boundingBox(), (DoubleRect{0, 4, 3, 7}));
    EXPECT_EQ(corner.dilated(1000000).setPixelCount(), 49);
    auto blank = SegmentationMask2D::empty(7, 7);
    EXPECT_EQ(blank.dilated(3).setPixelCount(), 0);
}

TEST(MaskMorphology, FillHoles)
{
    auto ring = maskWith(5, 5, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}});
    EXPECT_EQ(ring.fillHoles(), 1);
    EXPECT_TRUE(ring.isSet(2, 2));
    // A C shape: its inside touches the box's edge and is not a hole.
    auto open = maskWith(5, 5, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}});
    const auto version = open.version();
    EXPECT_EQ(open.fillHoles(), 0);
    EXPECT_EQ(open.version(), version);
    auto blank = SegmentationMask2D::empty(5, 5);
    EXPECT_EQ(blank.fillHoles(), 0);
}

TEST(MaskOutlines, BoundaryPaths)
{
    auto whole = SegmentationMask2D::full(4, 5);
    const auto &outline = whole.toBoundaryPath();
    EXPECT_EQ(outline.area(), 4 * 5 - 2 * 3);
    EXPECT_EQ(whole.tileCount(), 0u); // built from the runs
    auto tiny = SegmentationMask2D::full(1, 1);
    EXPECT_EQ(tiny.toBoundaryPath().rects, (std::vector<MaskPathRect>{{0, 0, 1, 1}}));
}

TEST(MaskOutlines, LabelAnchor)
{
    auto single = maskWith(10, 10, {{4, 7}});
    EXPECT_EQ(single.labelAnchor(), (Point2d{4.5, 7.5}));
    auto square =
        maskWith(10, 10, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}});
    EXPECT_EQ(square.labelAnchor(), (Point2d{1.5, 1.5}));
    auto bar = maskWith(10, 10, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    EXPECT_EQ(bar.labelAnchor(), (Point2d{4.5, 0.5}));
    auto blank = SegmentationMask2D::empty(10, 10);
    EXPECT_FALSE(blank.labelAnchor().has_value());
    // A large box is sampled with a stride and still lands inside the disc.
    auto disc = SegmentationMask2D::empty(1000, 1000);
    disc.fillCircle(500, 400, 300);
    const auto anchor = disc.labelAnchor();
    ASSERT_TRUE(anchor.has_value());
    EXPECT_LT(std::hypot(anchor->x - 500, anchor->y - 400), 20.0);
}
