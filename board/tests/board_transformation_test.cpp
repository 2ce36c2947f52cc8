#include "board/models/board_transformation.h"
#include "board/models/zoom_pan_rotate.h"

#include "platform/console/console_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace board {
namespace {

BoardTransformation boardScaledAndTranslated(double scale, QPointF translation, QRectF widgetRect)
{
    Eigen::Matrix4d matrix = Eigen::Matrix4d::Identity();
    matrix(0, 0) = matrix(1, 1) = matrix(2, 2) = scale;
    matrix(0, 3) = translation.x();
    matrix(1, 3) = translation.y();
    return {matrix, {widgetRect, QSizeF(1920, 1080)}};
}

void expectBoardPointNear(const QPointF &actual, const QPointF &expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

TEST(BoardTransformationConversions, IdentityHostViewAnywhereInTheWindow)
{
    for (const QPointF topLeft : {QPointF(0, 0), QPointF(37, 120)}) {
        SCOPED_TRACE(topLeft.x());
        const BoardTransformation transformation{
            Eigen::Matrix4d::Identity(), {QRectF(topLeft, QSizeF(800, 600)), QSizeF(1920, 1080)}};
        EXPECT_EQ(transformation.boardViewport().rect, QRectF(0, 0, 800, 600));
        expectBoardPointNear(transformation.globalOffsetToBoard(topLeft), QPointF(0, 0));
        EXPECT_EQ(transformation.globalOffsetToBoardReturnVector4(topLeft)(3), 1.0);
    }
}

TEST(BoardTransformationConversions, ScaleAndTranslationMapPointsDirectionsAndLengths)
{
    const auto transformation =
        boardScaledAndTranslated(2, QPointF(100, 50), QRectF(0, 0, 800, 600));
    EXPECT_EQ(toOffset(transformation.toScreenVector(coordinatesToVector4(QPointF(10, 10)))),
              QPointF(120, 70));
    EXPECT_EQ(toOffset(transformation.toScreenVector(vectorToVector4(QPointF(10, 10)))),
              QPointF(20, 20));
    EXPECT_DOUBLE_EQ(transformation.screenNumVectorToBoard(10), 5);
    EXPECT_DOUBLE_EQ(transformation.canvasScale(), 2);
    // Screen (0, 0) and (800, 600) seen on the board.
    EXPECT_EQ(transformation.boardViewport().rect, QRectF(-50, -25, 400, 300));
    EXPECT_EQ(transformation.getUpdatedBoardViewport(QSizeF(200, 100)).rect,
              QRectF(-50, -25, 100, 50));
    expectBoardPointNear(
        toOffset(transformation.screenAlignmentCoordsToBoardSpace(Qt::AlignCenter)),
        QPointF(150, 125));
    expectBoardPointNear(toOffset(transformation.screenAlignmentCoordsToBoardSpace(
                             Qt::AlignRight | Qt::AlignBottom)),
                         QPointF(350, 275));
}

TEST(BoardTransformationConversions, ToOffsetDropsZAndWWithoutDividing)
{
    EXPECT_EQ(toOffset(Eigen::Vector4d(4, 6, 0, 2)), QPointF(4, 6));
}

TEST(BoardApplyTransformation, StepsMoveTheContentAsTheUserPointed)
{
    const auto start = boardScaledAndTranslated(3, QPointF(40, -20), QRectF(0, 0, 800, 600));

    EXPECT_EQ(applyTransformation(start.matrix, ZoomPanRotate()), start.matrix) << "a neutral step";

    ZoomPanRotateParams zoom;
    zoom.scale = 2;
    zoom.focalPoint = start.toBoardVector(coordinatesToVector4(QPointF(200, 100)));
    const BoardTransformation zoomed{applyTransformation(start.matrix, ZoomPanRotate(zoom)),
                                     start.widgetAndWindowSize};
    expectBoardPointNear(toOffset(zoomed.toScreenVector(zoom.focalPoint)), QPointF(200, 100));
    EXPECT_DOUBLE_EQ(zoomed.canvasScale(), 6);

    ZoomPanRotateParams pan;
    pan.translation = vectorToVector4(QPointF(10, 0));
    const BoardTransformation panned{applyTransformation(start.matrix, ZoomPanRotate(pan)),
                                     start.widgetAndWindowSize};
    const Eigen::Vector4d origin = coordinatesToVector4(QPointF(0, 0));
    expectBoardPointNear(toOffset(panned.toScreenVector(origin)) -
                             toOffset(start.toScreenVector(origin)),
                         QPointF(30, 0));
}

TEST(BoardKeepRectInViewport, CorrectsOnlyAViewportThatLeftTheRectangle)
{
    struct Case
    {
        const char *name;
        QRectF viewport;
        QPointF expected;
    };
    const Case cases[] = {
        {"overlapping", rectFromEdges(50, 50, 150, 150), QPointF(0, 0)},
        {"past the right edge", rectFromEdges(120, 10, 220, 110), QPointF(20, 0)},
        {"above the top edge", rectFromEdges(10, -130, 110, -30), QPointF(0, -30)},
        {"touching the right edge", rectFromEdges(100, 0, 200, 100), QPointF(0, 0)},
        {"left of the left edge", rectFromEdges(-300, 0, -200, 100), QPointF(-200, 0)},
        {"below the bottom edge", rectFromEdges(0, 150, 100, 250), QPointF(0, 50)},
    };
    const ViewportCorrection correction = keepRectInViewport(rectFromEdges(0, 0, 100, 100));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(correction(BoardViewport{c.viewport}), c.expected);
        EXPECT_EQ(noViewportCorrection()(BoardViewport{c.viewport}), QPointF(0, 0));
    }
}

class ZoomPanRotateScaleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::setDebugPrintSink([this](const QString &line) { m_printed.append(line); });
    }
    void TearDown() override { platform::setDebugPrintSink({}); }

    QStringList m_printed;
};

TEST_F(ZoomPanRotateScaleTest, DefaultsEqualTheExplicitNeutralStep)
{
    ZoomPanRotateParams neutral;
    neutral.scale = 1;
    neutral.focalPoint = Eigen::Vector4d::Zero();
    neutral.translation = Eigen::Vector4d::Zero();
    EXPECT_EQ(ZoomPanRotate(), ZoomPanRotate(neutral));
    EXPECT_EQ(ZoomPanRotate().rotation(), 0.0);

    ZoomPanRotateParams other = neutral;
    other.translation = Eigen::Vector4d(1, 0, 0, 0);
    EXPECT_FALSE(ZoomPanRotate() == ZoomPanRotate(other));
    other = neutral;
    other.focalPoint = Eigen::Vector4d(0, 1, 0, 1);
    EXPECT_FALSE(ZoomPanRotate() == ZoomPanRotate(other));
    EXPECT_TRUE(m_printed.isEmpty());
}

TEST_F(ZoomPanRotateScaleTest, UnusableScalesFallBackToOneWithALogLine)
{
    struct Case
    {
        const char *name;
        double scale;
        const char *shown;
    };
    const Case cases[] = {
        {"zero", 0.0, "0.0"},
        {"negative", -2.0, "-2.0"},
        {"fractional negative", -0.5, "-0.5"},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), "nan"},
        {"infinite", std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_printed.clear();
        ZoomPanRotateParams params;
        params.scale = c.scale;
        const ZoomPanRotate step(params);
        EXPECT_EQ(step.scale(), 1.0);
        ASSERT_FALSE(m_printed.isEmpty());
        EXPECT_EQ(m_printed.front(), QStringLiteral("Scale is 0 or less: %1. Setting it to 1.0")
                                         .arg(QLatin1String(c.shown)));
        // The board matrix stays finite.
        EXPECT_TRUE(applyTransformation(Eigen::Matrix4d::Identity(), step).allFinite());
    }
    m_printed.clear();
    ZoomPanRotateParams usable;
    usable.scale = 0.25;
    EXPECT_EQ(ZoomPanRotate(usable).scale(), 0.25);
    EXPECT_TRUE(m_printed.isEmpty());
}

} // namespace
} // namespace board
