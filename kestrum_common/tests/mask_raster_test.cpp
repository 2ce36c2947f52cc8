#include "kestrum_common/mask/segmentation_mask_2d.h"

#include <gtest/gtest.h>

using namespace kestrum::common;
using Runs = std::vector<std::int64_t>;

TEST(SegmentationMask2D, EmptyMaskStaysCompact)
{
    auto mask = SegmentationMask2D::empty(2, 3);
    EXPECT_EQ(mask.rleData(), (Runs{6}));
    EXPECT_EQ(mask.setPixelCount(), 0);
    EXPECT_FALSE(mask.boundingBox().has_value());
    EXPECT_EQ(mask.toRle(), (Runs{6}));
    EXPECT_FALSE(mask.isSet(0, 0));
    EXPECT_EQ(mask.tileCount(), 0u);
    EXPECT_TRUE(mask.rleData().has_value());
}

TEST(SegmentationMask2D, FullMaskExpandsOnFirstPixelRead)
{
    auto mask = SegmentationMask2D::full(2, 3);
    EXPECT_EQ(mask.setPixelCount(), 6);
    EXPECT_EQ(mask.boundingBox(), (DoubleRect{0, 0, 3, 2}));
    EXPECT_EQ(mask.toRle(), (Runs{0, 6}));
    EXPECT_TRUE(mask.isSet(2, 1));
    EXPECT_EQ(mask.tileCount(), 1u);
    EXPECT_FALSE(mask.rleData().has_value());
    EXPECT_EQ(mask.setPixelCount(), 6);
    EXPECT_EQ(mask.toRle(), (Runs{0, 6}));
}

TEST(SegmentationMask2D, RunsGiveTheSamePixelsBeforeAndAfterExpansion)
{
    auto mask = SegmentationMask2D::fromRle(2, Runs{1, 2, 3}, 3);
    EXPECT_EQ(mask.setPixelCount(), 2);
    EXPECT_EQ(mask.boundingBox(), (DoubleRect{1, 0, 3, 1}));
    EXPECT_EQ(mask.toRle(), (Runs{1, 2, 3}));
    EXPECT_TRUE(mask.isSet(1, 0));
    EXPECT_TRUE(mask.isSet(2, 0));
    EXPECT_FALSE(mask.isSet(0, 1));
    EXPECT_EQ(mask.toRle(), (Runs{1, 2, 3}));
    // Runs that stop short leave the rest clear.
    auto shortRuns = SegmentationMask2D::fromRle(2, Runs{0, 2}, 3);
    EXPECT_EQ(shortRuns.toRle(), (Runs{0, 2}));
    EXPECT_TRUE(shortRuns.isSet(1, 0));
    EXPECT_EQ(shortRuns.toRle(), (Runs{0, 2, 4}));
}

TEST(SegmentationMask2D, FirstPixelSetGivesALeadingZeroRun)
{
    auto mask = SegmentationMask2D::empty(3, 3);
    mask.setPixel(0, 0, true);
    EXPECT_EQ(mask.toRle(), (Runs{0, 1, 8}));
    mask.setPixel(2, 0, true);
    mask.setPixel(0, 1, true);
    // (2, 0) and (0, 1) are neighbours in row-major order: one run.
    EXPECT_EQ(mask.toRle(), (Runs{0, 1, 1, 2, 5}));
}

TEST(SegmentationMask2D, VersionCountsRealChanges)
{
    auto mask = SegmentationMask2D::empty(4, 4);
    mask.setPixel(1, 1, false);
    EXPECT_EQ(mask.version(), 0);
    mask.setPixel(1, 1, true);
    EXPECT_EQ(mask.version(), 1);
    mask.setPixel(1, 1, true);
    mask.setPixel(9, 9, true);
    EXPECT_EQ(mask.version(), 1);
    auto clearMask = SegmentationMask2D::empty(4, 4);
    clearMask.clear();
    EXPECT_EQ(clearMask.version(), 1);
    EXPECT_EQ(clearMask.toRle(), (Runs{16}));
}

TEST(SegmentationMask2D, CopiesAreEqualUntilOneChanges)
{
    auto mask = SegmentationMask2D::empty(4, 4);
    mask.setPixel(1, 1, true);
    mask.setPixel(2, 1, true);
    auto copy = mask.copy();
    EXPECT_EQ(copy.version(), mask.version());
    EXPECT_TRUE(copy == mask);
    EXPECT_EQ(copy.hash(), mask.hash());
    copy.setPixel(3, 3, true);
    EXPECT_FALSE(copy == mask);
    EXPECT_FALSE(mask.isSet(3, 3));

    auto cleared = SegmentationMask2D::empty(4, 4);
    cleared.setPixel(0, 0, true);
    cleared.clear();
    EXPECT_EQ(cleared.copy().version(), 0);
}

TEST(SegmentationMask2D, ContentEquality)
{
    auto compact = SegmentationMask2D::empty(4, 70);
    auto expanded = SegmentationMask2D::empty(4, 70);
    expanded.setPixel(65, 2, true);
    expanded.setPixel(65, 2, false);
    EXPECT_EQ(expanded.tileCount(), 1u);
    EXPECT_TRUE(compact.contentEquals(expanded));
    EXPECT_TRUE(expanded.contentEquals(compact));
    expanded.setPixel(0, 0, true);
    EXPECT_FALSE(compact.contentEquals(expanded));
    auto other = SegmentationMask2D::empty(5, 70);
    EXPECT_FALSE(compact.contentEquals(other));
}

TEST(SegmentationMask2D, SetOperations)
{
    auto a = SegmentationMask2D::fromRle(1, Runs{0, 3, 3}, 6);
    auto b = SegmentationMask2D::fromRle(1, Runs{2, 3, 1}, 6);
    auto united = a.copy();
    united.union_(b);
    EXPECT_EQ(united.toRle(), (Runs{0, 5, 1}));
    auto common = a.copy();
    common.intersect(b);
    EXPECT_EQ(common.toRle(), (Runs{2, 1, 3}));
    auto difference = a.copy();
    difference.subtract(b);
    EXPECT_EQ(difference.toRle(), (Runs{0, 2, 4}));
    EXPECT_EQ(b.toRle(), (Runs{2, 3, 1}));

    // A tile of zeros creates nothing; intersecting with a clear mask removes every tile.
    auto zeros = SegmentationMask2D::empty(1, 6);
    zeros.setPixel(0, 0, true);
    zeros.setPixel(0, 0, false);
    auto blank = SegmentationMask2D::empty(1, 6);
    const auto before = blank.version();
    blank.union_(zeros);
    EXPECT_EQ(blank.tileCount(), 0u);
    EXPECT_EQ(blank.version(), before + 1);
    auto cut = a.copy();
    auto clearMask = SegmentationMask2D::empty(1, 6);
    cut.intersect(clearMask);
    EXPECT_EQ(cut.tileCount(), 0u);
    EXPECT_EQ(cut.setPixelCount(), 0);
}

TEST(SegmentationMask2D, SetOperationsRefuseMasksOfAnotherSize)
{
    auto mask = SegmentationMask2D::full(4, 4);
    auto wider = SegmentationMask2D::full(4, 5);
    EXPECT_THROW(mask.union_(wider), std::invalid_argument);
    EXPECT_THROW(mask.intersect(wider), std::invalid_argument);
    EXPECT_THROW(mask.subtract(wider), std::invalid_argument);
    EXPECT_EQ(mask.version(), 0);
    EXPECT_EQ(mask.setPixelCount(), 16);
}

TEST(SegmentationMask2D, RunListsAreValidated)
{
    struct Case
    {
        const char *name;
        std::int64_t height;
        std::int64_t width;
        Runs runs;
    };
    const Case cases[] = {
        {"negative run", 2, 3, {2, -1, 5}},
        {"past the pixels", 2, 3, {2, 5}},
        {"overflowing sum", 2, 3, {INT64_MAX, INT64_MAX}},
        {"zero width", 2, 0, {0}},
        {"zero height", 0, 3, {0}},
        {"negative size", -2, 3, {}},
        {"too large", SegmentationMask2D::kMaxExtent * 2, 3, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW((void)SegmentationMask2D::fromRle(c.height, c.runs, c.width),
                     std::invalid_argument);
    }
    EXPECT_THROW((void)SegmentationMask2D::empty(0, 5), std::invalid_argument);
    EXPECT_THROW((void)SegmentationMask2D::full(1 << 20, 1 << 20), std::invalid_argument);
    EXPECT_NO_THROW((void)SegmentationMask2D::fromRle(2, Runs{}, 3));
}

TEST(SegmentationMask2D, EdgeTilesCountOnlyInImagePixels)
{
    auto mask = SegmentationMask2D::full(65, 70);
    EXPECT_TRUE(mask.isSet(69, 64));
    EXPECT_EQ(mask.tileCount(), 4u);
    EXPECT_EQ(mask.setPixelCount(), 70 * 65);
    EXPECT_EQ(mask.boundingBox(), (DoubleRect{0, 0, 70, 65}));
    auto other = SegmentationMask2D::full(65, 70);
    EXPECT_TRUE(mask.contentEquals(other));
}

TEST(SegmentationMask2D, FillWithoutCachedBoxKeepsTheWholeContentBoxed)
{
    // A set pixel far from the fill; no box is cached when the fill runs.
    auto mask = SegmentationMask2D::empty(100, 100);
    mask.setPixel(90, 90, true);
    mask.fillCircle(10, 10, 2);
    EXPECT_EQ(mask.boundingBox(), (DoubleRect{8, 8, 91, 91}));
    // Everything scanned within the box still sees the far pixel.
    EXPECT_EQ(mask.toPath().area(), mask.setPixelCount());
    // With a cached box, fills grow it.
    const Point2d square[] = {{50, 0}, {52, 0}, {52, 2}, {50, 2}};
    mask.fillPolygon(square);
    EXPECT_EQ(mask.boundingBox(), (DoubleRect{8, 0, 91, 91}));
}

TEST(SegmentationMask2D, FrozenPathCacheKeepsThePathsOfTheFreeze)
{
    auto mask = SegmentationMask2D::empty(10, 10);
    mask.setPixel(1, 1, true);
    const MaskPath before = mask.toPath();
    mask.freezePathCache();
    mask.fillCircle(5, 5, 2);
    EXPECT_EQ(mask.toPath(), before);
    EXPECT_GT(mask.setPixelCount(), 1);
    mask.unfreezePathCache();
    EXPECT_EQ(mask.toPath().area(), mask.setPixelCount());
}

TEST(SegmentationMask2D, RasterExpansionSetsNonZeroBytes)
{
    auto mask = SegmentationMask2D::empty(2, 3);
    const std::uint8_t raster[] = {0, 7, 0, 1, 0, 0};
    mask.expandRasterToTiles(raster);
    EXPECT_EQ(mask.toRle(), (Runs{1, 1, 1, 1, 2}));
    EXPECT_EQ(mask.version(), 0);
    const std::uint8_t wrong[] = {1, 2};
    EXPECT_THROW(mask.expandRasterToTiles(wrong), std::invalid_argument);
}
