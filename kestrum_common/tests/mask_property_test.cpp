// Random masks checked against plain per-pixel definitions.

#include "kestrum_common/mask/segmentation_mask_2d.h"

#include <gtest/gtest.h>

#include <random>

using namespace kestrum::common;
using Runs = std::vector<std::int64_t>;

namespace {

// A raster of blobs, bars and noise, with holes now and then.
struct Raster
{
    std::int64_t width;
    std::int64_t height;
    std::vector<std::uint8_t> pixels;

    [[nodiscard]] bool at(std::int64_t x, std::int64_t y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && pixels[y * width + x];
    }
};

Raster randomRaster(std::mt19937 &random)
{
    std::uniform_int_distribution<std::int64_t> size(1, 150);
    Raster raster{size(random), size(random), {}};
    raster.pixels.assign(raster.width * raster.height, 0);
    const int shapes = std::uniform_int_distribution<int>(0, 6)(random);
    for (int s = 0; s < shapes; ++s) {
        const auto cx = std::uniform_int_distribution<std::int64_t>(0, raster.width - 1)(random);
        const auto cy = std::uniform_int_distribution<std::int64_t>(0, raster.height - 1)(random);
        const auto r = std::uniform_int_distribution<std::int64_t>(0, 40)(random);
        const bool value = std::uniform_int_distribution<int>(0, 3)(random) != 0;
        for (std::int64_t y = 0; y < raster.height; ++y)
            for (std::int64_t x = 0; x < raster.width; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                    raster.pixels[y * raster.width + x] = value;
    }
    const double noise = std::uniform_real_distribution<double>(0, 0.2)(random);
    for (auto &pixel : raster.pixels)
        if (std::uniform_real_distribution<double>(0, 1)(random) < noise)
            pixel = !pixel;
    return raster;
}

Runs encode(const Raster &raster)
{
    Runs runs{0};
    bool current = false;
    for (const auto pixel : raster.pixels) {
        if (bool(pixel) != current) {
            runs.push_back(0);
            current = !current;
        }
        ++runs.back();
    }
    return runs;
}

SegmentationMask2D expandedMask(const Raster &raster)
{
    auto mask = SegmentationMask2D::empty(raster.height, raster.width);
    mask.expandRasterToTiles(raster.pixels);
    return mask;
}

std::vector<std::uint8_t> coverage(const MaskPath &path, std::int64_t width, std::int64_t height)
{
    std::vector<std::uint8_t> covered(width * height, 0);
    for (const auto &rect : path.rects)
        for (std::int64_t y = rect.top; y < rect.bottom; ++y)
            for (std::int64_t x = rect.left; x < rect.right; ++x)
                ++covered[y * width + x];
    return covered;
}

class MaskProperties : public ::testing::Test
{
protected:
    std::mt19937 random{20261216};
};

} // namespace

TEST_F(MaskProperties, RunsSurviveTileExpansion)
{
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        const Raster raster = randomRaster(random);
        const Runs runs = encode(raster);
        auto mask = SegmentationMask2D::fromRle(raster.height, runs, raster.width);
        EXPECT_EQ(mask.toRle(), runs);
        (void)mask.isSet(0, 0);
        EXPECT_EQ(mask.toRle(), runs);
        auto fromRaster = expandedMask(raster);
        EXPECT_EQ(fromRaster.toRle(), runs);
        EXPECT_TRUE(mask.contentEquals(fromRaster));
    }
}

TEST_F(MaskProperties, RunAndTileOutlinesAgreeWithTheDefinitions)
{
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        const Raster raster = randomRaster(random);
        auto compact = SegmentationMask2D::fromRle(raster.height, encode(raster), raster.width);
        auto expanded = expandedMask(raster);
        const std::int64_t count = std::count(raster.pixels.begin(), raster.pixels.end(), 1);

        EXPECT_EQ(compact.toPath(), expanded.toPath());
        EXPECT_EQ(compact.toBoundaryPath(), expanded.toBoundaryPath());
        EXPECT_EQ(compact.tileCount(), 0u);
        EXPECT_EQ(compact.toPath().area(), count);
        EXPECT_EQ(expanded.setPixelCount(), count);
        EXPECT_EQ(compact.setPixelCount(), count);
        EXPECT_EQ(coverage(expanded.toPath(), raster.width, raster.height), raster.pixels);

        std::vector<std::uint8_t> boundary(raster.pixels.size(), 0);
        std::int64_t minX = raster.width, minY = raster.height, maxX = -1, maxY = -1;
        for (std::int64_t y = 0; y < raster.height; ++y) {
            for (std::int64_t x = 0; x < raster.width; ++x) {
                if (!raster.at(x, y))
                    continue;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
                // Outside the image counts as clear here.
                boundary[y * raster.width + x] = !raster.at(x - 1, y) || !raster.at(x + 1, y) ||
                                                 !raster.at(x, y - 1) || !raster.at(x, y + 1);
            }
        }
        EXPECT_EQ(coverage(expanded.toBoundaryPath(), raster.width, raster.height), boundary);
        if (count > 0) {
            const DoubleRect box{double(minX), double(minY), double(maxX + 1), double(maxY + 1)};
            EXPECT_EQ(compact.boundingBox(), box);
            EXPECT_EQ(expanded.boundingBox(), box);
        }
    }
}

TEST_F(MaskProperties, FilledAreaMatchesTheSetPixels)
{
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        std::uniform_real_distribution<double> coordinate(-20, 120);
        auto mask = SegmentationMask2D::empty(100, 100);
        std::vector<Point2d> polygon;
        const int corners = std::uniform_int_distribution<int>(3, 9)(random);
        for (int i = 0; i < corners; ++i)
            polygon.push_back({coordinate(random), coordinate(random)});
        const auto area = mask.fillPolygon(polygon);
        const auto count = mask.setPixelCount();
        EXPECT_EQ(mask.toPath().area(), count);
        EXPECT_EQ(area.has_value(), count > 0);
        if (area) {
            EXPECT_EQ(mask.boundingBox(), area);
        }
        auto copy = SegmentationMask2D::fromRle(100, mask.toRle(), 100);
        EXPECT_EQ(copy.setPixelCount(), count);
    }
}

TEST_F(MaskProperties, MorphologyMatchesPerPixelDefinitions)
{
    for (int round = 0; round < 80; ++round) {
        SCOPED_TRACE(round);
        const Raster raster = randomRaster(random);
        const auto radius = std::uniform_int_distribution<std::int64_t>(1, 6)(random);
        auto mask = expandedMask(raster);
        auto grown = mask.dilated(radius);
        auto eroded = mask.copy();
        eroded.erode();
        auto holesFilled = mask.copy();
        const auto filled = holesFilled.fillHoles();

        // Clear pixels joined to the bounding box's edge within the box (4-connected).
        std::int64_t minX = raster.width, minY = raster.height, maxX = -1, maxY = -1;
        for (std::int64_t y = 0; y < raster.height; ++y)
            for (std::int64_t x = 0; x < raster.width; ++x)
                if (raster.at(x, y))
                    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
                    maxY = std::max(maxY, y);
        std::vector<std::uint8_t> outside(raster.pixels.size(), 0);
        std::vector<std::int64_t> stack;
        const auto seed = [&](std::int64_t x, std::int64_t y) {
            const auto index = y * raster.width + x;
            if (!raster.at(x, y) && !outside[index]) {
                outside[index] = 1;
                stack.push_back(index);
            }
        };
        if (maxX >= 0) {
            for (std::int64_t x = minX; x <= maxX; ++x)
                seed(x, minY), seed(x, maxY);
            for (std::int64_t y = minY; y <= maxY; ++y)
                seed(minX, y), seed(maxX, y);
            while (!stack.empty()) {
                const auto index = stack.back();
                stack.pop_back();
                const auto x = index % raster.width, y = index / raster.width;
                if (x > minX)
                    seed(x - 1, y);
                if (x < maxX)
                    seed(x + 1, y);
                if (y > minY)
                    seed(x, y - 1);
                if (y < maxY)
                    seed(x, y + 1);
            }
        }
        std::int64_t holes = 0;
        for (std::int64_t y = 0; y < raster.height; ++y) {
            for (std::int64_t x = 0; x < raster.width; ++x) {
                bool near = false;
                for (std::int64_t dy = -radius; dy <= radius && !near; ++dy)
                    for (std::int64_t dx = -radius; dx <= radius && !near; ++dx)
                        near = raster.at(x + dx, y + dy);
                ASSERT_EQ(grown.isSet(x, y), near) << x << "," << y;
                const auto inImage = [&](std::int64_t px, std::int64_t py) {
                    return px < 0 || py < 0 || px >= raster.width || py >= raster.height ||
                           raster.at(px, py);
                };
                const bool keeps = raster.at(x, y) && inImage(x - 1, y) && inImage(x + 1, y) &&
                                   inImage(x, y - 1) && inImage(x, y + 1);
                ASSERT_EQ(eroded.isSet(x, y), keeps) << x << "," << y;
                const bool hole = maxX >= 0 && x >= minX && x <= maxX && y >= minY && y <= maxY &&
                                  !raster.at(x, y) && !outside[y * raster.width + x];
                holes += hole;
                ASSERT_EQ(holesFilled.isSet(x, y), raster.at(x, y) || hole) << x << "," << y;
            }
        }
        EXPECT_EQ(filled, holes);
    }
}
