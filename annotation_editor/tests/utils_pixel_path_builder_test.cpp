// Brush strokes and discs as runs of whole pixels.

#include "annotation_editor/utils/pixel_path_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

using annotation_editor::PixelRowRuns;
using annotation_editor::PixelRowSpan;
using annotation_editor::PixelRun;
namespace pixels = annotation_editor::pixel_path_builder;

// The rectangles of a path made of addRect calls (each: move, then four lines).
std::vector<QRectF> pixelRects(const QPainterPath &path)
{
    std::vector<QRectF> rects;
    for (int i = 0; i + 2 < path.elementCount(); ++i) {
        if (path.elementAt(i).type != QPainterPath::MoveToElement)
            continue;
        rects.emplace_back(QPointF(path.elementAt(i).x, path.elementAt(i).y),
                           QPointF(path.elementAt(i + 2).x, path.elementAt(i + 2).y));
    }
    return rects;
}

TEST(PixelPathBuilder, RadiusZeroPaintsTheRoundedPixel)
{
    const auto path = pixels::buildStrokePath({{3.4, 7.6}}, 0);
    ASSERT_TRUE(path);
    EXPECT_EQ(pixelRects(*path), (std::vector<QRectF>{QRectF(3, 8, 1, 1)}));
    EXPECT_EQ(pixelRects(pixels::buildCirclePath(3, 8, 0)), pixelRects(*path));
}

TEST(PixelPathBuilder, HalvesRoundAwayFromZero)
{
    const PixelRowRuns runs = pixels::strokeRowRuns({{2.5, -2.5}}, 0);
    EXPECT_EQ(runs.rows(), std::vector<int>{-3});
    EXPECT_EQ(runs.runs(-3), (std::vector<PixelRun>{{3, 3}}));
}

TEST(PixelPathBuilder, DiscRowsForRadiusOneAndFour)
{
    EXPECT_EQ(pixels::circleRowSpans(1),
              (std::vector<PixelRowSpan>{{-1, 0, 0}, {0, -1, 1}, {1, 0, 0}}));
    EXPECT_EQ(
        pixelRects(pixels::buildCirclePath(10, 10, 1)),
        (std::vector<QRectF>{QRectF(10, 9, 1, 1), QRectF(9, 10, 3, 1), QRectF(10, 11, 1, 1)}));

    const auto &four = pixels::circleRowSpans(4);
    ASSERT_EQ(four.size(), 9u);
    const int halves[] = {0, 2, 3, 3, 4, 3, 3, 2, 0}; // floor(sqrt(16 - dy*dy))
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(four[i], (PixelRowSpan{i - 4, -halves[i], halves[i]}));
    }
    EXPECT_EQ(&pixels::circleRowSpans(4), &four);
}

TEST(PixelPathBuilder, OverlappingDiscsGiveOneRunPerRow)
{
    const PixelRowRuns runs = pixels::strokeRowRuns({{10, 10}, {11, 10}}, 2);
    EXPECT_EQ(runs.rows(), (std::vector<int>{8, 9, 10, 11, 12}));
    EXPECT_EQ(runs.runs(10), (std::vector<PixelRun>{{8, 13}}));
    EXPECT_EQ(runs.runs(8), (std::vector<PixelRun>{{10, 11}}));
    for (const int row : runs.rows())
        EXPECT_EQ(runs.runs(row).size(), 1u) << row;
    EXPECT_EQ(pixelRects(*pixels::buildStrokePath({{10, 10}, {11, 10}}, 2)).size(), 5u);
}

TEST(PixelPathBuilder, RowsKeepTheirFirstTouchedOrder)
{
    const PixelRowRuns runs = pixels::strokeRowRuns({{0, 5}, {0, -3}, {0, 5}}, 0);
    EXPECT_EQ(runs.rows(), (std::vector<int>{5, -3}));
}

TEST(PixelPathBuilder, AddedPixelsJoinTouchingRuns)
{
    PixelRowRuns runs;
    runs.addPixel(0, 5);
    runs.addPixel(0, 7);
    EXPECT_EQ(runs.runs(0), (std::vector<PixelRun>{{5, 5}, {7, 7}}));
    runs.addPixel(0, 6);
    EXPECT_EQ(runs.runs(0), (std::vector<PixelRun>{{5, 7}}));
    runs.addPixel(0, 4);
    runs.addPixel(0, 6);
    runs.addPixel(0, 1);
    runs.addPixel(0, 9);
    EXPECT_EQ(runs.runs(0), (std::vector<PixelRun>{{1, 1}, {4, 7}, {9, 9}}));
}

TEST(PixelPathBuilder, AddedRunsMergeWhenTheyOverlapOrTouch)
{
    struct Case
    {
        const char *name;
        std::vector<PixelRun> existing;
        PixelRun added;
        std::vector<PixelRun> expected;
    };
    const Case cases[] = {
        {"one free pixel before", {{5, 6}}, {1, 3}, {{1, 3}, {5, 6}}},
        {"touching before", {{5, 6}}, {1, 4}, {{1, 6}}},
        {"touching after", {{5, 6}}, {7, 9}, {{5, 9}}},
        {"after with a gap", {{5, 6}}, {8, 9}, {{5, 6}, {8, 9}}},
        {"bridging two runs", {{1, 2}, {6, 7}, {20, 21}}, {3, 5}, {{1, 7}, {20, 21}}},
        {"swallowing several runs", {{1, 2}, {4, 5}, {8, 9}}, {0, 12}, {{0, 12}}},
        {"inside a run", {{1, 9}}, {3, 4}, {{1, 9}}},
        {"reversed run adds nothing", {{5, 6}}, {4, 2}, {{5, 6}}},
        {"negative columns", {{-3, -2}}, {-7, -4}, {{-7, -2}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PixelRowRuns runs;
        for (const PixelRun &run : c.existing)
            runs.addRun(-4, run.first, run.last);
        runs.addRun(-4, c.added.first, c.added.last);
        EXPECT_EQ(runs.runs(-4), c.expected);
    }
}

TEST(PixelPathBuilder, NegativePositionsPaintLikeAnyOther)
{
    const PixelRowRuns runs = pixels::strokeRowRuns({{-10.2, -20.7}}, 1);
    EXPECT_EQ(runs.rows(), (std::vector<int>{-22, -21, -20}));
    EXPECT_EQ(runs.runs(-21), (std::vector<PixelRun>{{-11, -9}}));
    EXPECT_EQ(runs.runs(-22), (std::vector<PixelRun>{{-10, -10}}));
}

TEST(PixelPathBuilder, FarApartRowsKeepTheirRuns)
{
    const PixelRowRuns runs = pixels::strokeRowRuns({{0, 0}, {3, 100000000}, {1, 0}}, 0);
    EXPECT_EQ(runs.rows(), (std::vector<int>{0, 100000000}));
    EXPECT_EQ(runs.runs(0), (std::vector<PixelRun>{{0, 1}}));
    EXPECT_EQ(runs.runs(100000000), (std::vector<PixelRun>{{3, 3}}));
    EXPECT_TRUE(runs.runs(5).empty());
}

TEST(PixelPathBuilder, NothingPaintedGivesNoPath)
{
    EXPECT_FALSE(pixels::buildStrokePath({}, 4));
    EXPECT_FALSE(pixels::buildStrokePath({{std::nan(""), 1.0}, {1e300, 1.0}}, 4));
    EXPECT_FALSE(pixels::buildCirclePath(0, 0, 4).isEmpty());
}

// Every pixel of every disc, gathered one by one into runs: the reference for strokes.
std::map<int, std::vector<PixelRun>> referenceStrokeRuns(const std::vector<QPointF> &points,
                                                         int radius)
{
    std::map<int, std::set<int>> pixelsByRow;
    for (const QPointF &point : points) {
        const int cx = int(std::round(point.x()));
        const int cy = int(std::round(point.y()));
        for (int dy = -radius; dy <= radius; ++dy) {
            const int half = int(std::floor(std::sqrt(double(radius) * radius - double(dy) * dy)));
            for (int dx = -half; dx <= half; ++dx)
                pixelsByRow[cy + dy].insert(cx + dx);
        }
    }
    std::map<int, std::vector<PixelRun>> runsByRow;
    for (const auto &[row, columns] : pixelsByRow) {
        auto &runs = runsByRow[row];
        for (const int column : columns) {
            if (!runs.empty() && runs.back().last + 1 == column)
                runs.back().last = column;
            else
                runs.push_back({column, column});
        }
    }
    return runsByRow;
}

TEST(PixelPathBuilder, StrokesMatchTheirDiscsPixelByPixel)
{
    struct Case
    {
        const char *name;
        std::vector<QPointF> points;
        int radius;
    };
    std::vector<QPointF> zigzag;
    for (int i = 0; i < 60; ++i)
        zigzag.emplace_back(i * 1.7, (i / 10) % 2 == 0 ? (i % 10) * 3.1 : 28 - (i % 10) * 3.1);
    // A U whose arms share rows with a gap between them, then a line across that joins them.
    std::vector<QPointF> letterU;
    for (int i = 0; i <= 20; ++i)
        letterU.emplace_back(0, -i);
    for (int i = 0; i <= 20; ++i)
        letterU.emplace_back(i, 0);
    for (int i = 0; i <= 20; ++i)
        letterU.emplace_back(20, -i);
    std::vector<QPointF> joinedU = letterU;
    for (int i = 0; i <= 20; ++i)
        joinedU.emplace_back(i, -15);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> jump(-40, 40);
    std::vector<QPointF> scattered;
    for (int i = 0; i < 80; ++i)
        scattered.emplace_back(jump(random), jump(random));
    const Case cases[] = {
        {"zigzag radius 4", zigzag, 4},
        {"zigzag radius 0", zigzag, 0},
        {"rows with two runs", letterU, 3},
        {"two runs joined later", joinedU, 3},
        {"scattered discs", scattered, 5},
        {"rows far apart", {{0, 0}, {2, 200000}, {1, 1}, {3, 200001}}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PixelRowRuns runs = pixels::strokeRowRuns(c.points, c.radius);
        const auto expected = referenceStrokeRuns(c.points, c.radius);
        ASSERT_EQ(runs.rows().size(), expected.size());
        for (const auto &[row, rowRuns] : expected)
            EXPECT_EQ(runs.runs(row), rowRuns) << "row " << row;
    }
}

} // namespace
