// The ground grid: cell reads and the interpolated height lookup.

#include "kestrum_common/ground/ground_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

using kestrum::common::GroundSurface;

constexpr float kNoHeight = std::numeric_limits<float>::quiet_NaN();

std::unique_ptr<GroundSurface> groundGrid(int cols, int rows, std::vector<float> heights,
                                          double originX = 0.0, double originY = 0.0,
                                          double cellSize = 1.0)
{
    return std::make_unique<GroundSurface>(
        cols, rows, originX, originY, cellSize,
        std::make_shared<const GroundSurface::Heights>(std::move(heights)));
}

TEST(GroundSurface, EmptySurfacesHaveNoGroundAnywhere)
{
    const auto noColumns = groundGrid(0, 2, {1.0f, 2.0f});
    const auto noRows = groundGrid(2, 0, {1.0f, 2.0f});
    const auto noHeights = groundGrid(2, 1, {});
    const auto nullHeights = std::make_unique<GroundSurface>(2, 1, 0.0, 0.0, 1.0, nullptr);
    for (const GroundSurface *surface :
         {noColumns.get(), noRows.get(), noHeights.get(), nullHeights.get()}) {
        EXPECT_TRUE(surface->isEmpty());
        for (const double x : {-1.0, 0.5, 1.0, 5.0})
            EXPECT_EQ(surface->groundHeightAt(x, 0.5), std::nullopt) << x;
    }
}

TEST(GroundSurface, HeightAtCellIsNaNOutsideTheGrid)
{
    const auto surface = groundGrid(2, 2, {1.0f, 2.0f, 3.0f, kNoHeight});
    EXPECT_EQ(surface->heightAtCell(0, 1), 2.0);
    EXPECT_EQ(surface->heightAtCell(1, 0), 3.0);
    EXPECT_TRUE(std::isnan(surface->heightAtCell(1, 1)));
    for (const auto &[row, col] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}})
        EXPECT_TRUE(std::isnan(surface->heightAtCell(row, col))) << row << "," << col;
}

TEST(GroundSurface, ShortHeightArrayReadsAsUnobservedCells)
{
    const auto surface = groundGrid(2, 2, {1.0f});
    EXPECT_TRUE(std::isnan(surface->heightAtCell(1, 1)));
    EXPECT_EQ(surface->groundHeightAt(0.5, 0.5), 1.0);
}

TEST(GroundSurface, HighestHeightCountsOnlyObservedCellsOfTheGrid)
{
    struct Case
    {
        const char *name;
        int cols;
        int rows;
        std::vector<float> heights;
        std::optional<double> highest;
    };
    const Case cases[] = {
        {"highest of all", 2, 2, {1.0f, 4.5f, -3.0f, 2.0f}, 4.5},
        {"cells without height left out", 2, 2, {kNoHeight, -2.0f, kNoHeight, -7.0f}, -2.0},
        {"no observed cell", 2, 1, {kNoHeight, kNoHeight}, std::nullopt},
        {"short array", 2, 2, {1.5f}, 1.5},
        {"values beyond the grid ignored", 1, 1, {0.5f, 9.0f}, 0.5},
        {"empty surface", 0, 0, {3.0f}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(groundGrid(c.cols, c.rows, c.heights)->highestHeight(), c.highest);
    }
}

TEST(GroundSurface, GroundHeightAtInterpolatesOverObservedCells)
{
    struct Case
    {
        const char *name;
        double x, y;
        std::optional<double> expected;
    };
    // One row at origin (0, 0), cell size 1: columns 0, 1, 2 hold 1, 3 and no height.
    const auto row = groundGrid(3, 1, {1.0f, 3.0f, kNoHeight});
    const Case cases[] = {
        {"between two centres, the row above left out", 1.0, 0.5, 2.0},
        {"at a cell centre", 0.5, 0.5, 1.0},
        {"quarter way between centres", 0.75, 0.5, 1.5},
        {"next to a hole takes the observed height unchanged", 2.0, 0.5, 3.0},
        {"at the centre of a hole", 2.5, 0.5, std::nullopt},
        {"on the left edge", 0.0, 0.5, 1.0},
        {"within half a cell beyond the left edge", -0.49, 0.5, 1.0},
        {"within half a cell beyond the bottom edge", 0.5, -0.49, 1.0},
        {"within half a cell beyond the top edge", 0.5, 1.49, 1.0},
        {"exactly half a cell beyond the left edge", -0.5, 0.5, std::nullopt},
        {"more than half a cell beyond the left edge", -0.51, 0.5, std::nullopt},
        {"more than half a cell beyond the top edge", 0.5, 1.51, std::nullopt},
        {"half a cell beyond the right edge of a hole", 3.0, 0.5, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> height = row->groundHeightAt(c.x, c.y);
        EXPECT_EQ(height.has_value(), c.expected.has_value());
        if (c.expected && height) {
            EXPECT_NEAR(*height, *c.expected, 1e-12);
        }
    }
}

TEST(GroundSurface, GroundHeightAtUsesOriginAndCellSize)
{
    // 2 x 2 cells of 2 m from (10, -4): centres at x 11, 13 and y -3, -1.
    const auto surface = groundGrid(2, 2, {0.0f, 2.0f, 4.0f, 6.0f}, 10.0, -4.0, 2.0);
    EXPECT_NEAR(*surface->groundHeightAt(12.0, -2.0), 3.0, 1e-12);
    EXPECT_NEAR(*surface->groundHeightAt(11.0, -1.0), 4.0, 1e-12);
    EXPECT_NEAR(*surface->groundHeightAt(14.9, -0.1), 6.0, 1e-12);
    EXPECT_EQ(surface->groundHeightAt(15.0, -0.1), std::nullopt);
}

TEST(GroundSurface, FarAndNonFinitePositionsHaveNoHeight)
{
    const auto surface = groundGrid(1, 1, {1.0f});
    for (const double x : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()})
        EXPECT_EQ(surface->groundHeightAt(x, 0.5), std::nullopt) << x;
}

TEST(GroundSurface, SupportOfAnotherLengthCountsAsAbsent)
{
    const auto heights = std::make_shared<const GroundSurface::Heights>(
        GroundSurface::Heights{1.0f, kNoHeight, 2.0f, 3.0f});
    const auto support =
        std::make_shared<const GroundSurface::SupportCounts>(GroundSurface::SupportCounts{1, 0});
    const GroundSurface wrongLength(2, 2, 0.0, 0.0, 1.0, heights, support);
    EXPECT_EQ(wrongLength.support(), nullptr);
    EXPECT_EQ(wrongLength.supportCounts(), support);

    const auto fullSupport = std::make_shared<const GroundSurface::SupportCounts>(
        GroundSurface::SupportCounts{1, 0, 2, 0});
    const GroundSurface first(2, 2, 0.0, 0.0, 1.0, heights, fullSupport);
    const GroundSurface edited(2, 2, 0.0, 0.0, 1.0,
                               std::make_shared<const GroundSurface::Heights>(
                                   GroundSurface::Heights{1.0f, 1.0f, 2.0f, 3.0f}),
                               fullSupport);
    EXPECT_EQ(first.support(), edited.support());
    EXPECT_EQ(first.observedCellCount(), 3);
    EXPECT_EQ(edited.observedCellCount(), 4);
}

} // namespace
