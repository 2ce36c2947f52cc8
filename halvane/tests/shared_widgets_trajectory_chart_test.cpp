#include "halvane/shared_widgets/trajectory_chart.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace halvane {
namespace {

TrajectoryData::Samples rampSamples(int count, int dimensions = 2)
{
    TrajectoryData::Samples samples;
    for (int i = 0; i < count; ++i)
        samples.push_back(std::vector<double>(static_cast<std::size_t>(dimensions), i * 0.5));
    return samples;
}

TEST(TrajectoryChart, MarkerSitsAtProgressTimesLastIndexClamped)
{
    TrajectoryChart chart(rampSamples(101), "Joint position", nullptr);
    chart.setProgress(0.5);
    EXPECT_DOUBLE_EQ(*chart.markerX(), 50.0);
    chart.setProgress(1.3);
    EXPECT_DOUBLE_EQ(*chart.markerX(), 100.0);
    chart.setProgress(std::numeric_limits<double>::quiet_NaN()); // ignored
    EXPECT_DOUBLE_EQ(*chart.markerX(), 100.0);

    TrajectoryChart empty({}, "Empty", nullptr);
    EXPECT_EQ(empty.markerX(), std::nullopt);
    EXPECT_EQ(empty.lineCount(), 0);
}

TEST(TrajectoryChart, TapsMapTheLabelStripToZeroAndTheRightMarginToOne)
{
    std::vector<double> seeks;
    TrajectoryChart chart(rampSamples(11), "Gripper", [&](double f) { seeks.push_back(f); });
    chart.resize(448, 150);
    chart.show();
    const int w = chart.width();
    const int y = 100;
    for (const int x : {0, 40, 240, w - 8, w - 1})
        QTest::mousePress(&chart, Qt::LeftButton, {}, QPoint(x, y));
    ASSERT_EQ(seeks.size(), 5u);
    EXPECT_DOUBLE_EQ(seeks[0], 0.0);
    EXPECT_DOUBLE_EQ(seeks[1], 0.0);
    EXPECT_DOUBLE_EQ(seeks[2], 0.5); // (240 - 40) / (448 - 48)
    EXPECT_DOUBLE_EQ(seeks[3], 1.0);
    EXPECT_DOUBLE_EQ(seeks[4], 1.0);
    EXPECT_EQ(chart.plotRect().left(), 40);
    EXPECT_EQ(chart.plotRect().right(), w - 8);

    std::vector<double> none;
    TrajectoryChart empty({}, "Empty", [&](double f) { none.push_back(f); });
    empty.resize(300, 100);
    empty.show();
    QTest::mousePress(&empty, Qt::LeftButton, {}, QPoint(150, 50));
    EXPECT_TRUE(none.empty());
}

TEST(TrajectoryChart, RaggedRowsDrawTheFirstRowsDimensionsWithoutReadingPastShortRows)
{
    const TrajectoryData::Samples ragged = {{1, 2, 3}, {4}, {}, {7, 8, 9, 10}};
    TrajectoryChart chart(ragged, "Ragged", nullptr);
    EXPECT_EQ(chart.lineCount(), 3);
    EXPECT_DOUBLE_EQ(chart.yMinimum(), 1);
    EXPECT_DOUBLE_EQ(chart.yMaximum(), 9); // the fourth value of the last row is not drawn
    chart.resize(300, 120);
    const QImage image = chart.grab().toImage();
    EXPECT_FALSE(image.isNull());
}

} // namespace
} // namespace halvane
