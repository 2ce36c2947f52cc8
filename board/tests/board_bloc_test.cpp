#include "board/bloc/board_bloc.h"

#include "platform/console/console_print.h"
#include "testing/test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace board {
namespace {

class RectBoardComponent final : public BoardComponent,
                                 public ParticipatesInWrappingViewportComputation
{
public:
    explicit RectBoardComponent(QRectF rect, double layer = 0) : BoardComponent(layer), m_rect(rect)
    {}
    [[nodiscard]] QRectF rectForViewportComputation() const override { return m_rect; }
    [[nodiscard]] bool equals(const BoardComponent &other) const override
    {
        return BoardComponent::equals(other) &&
               static_cast<const RectBoardComponent &>(other).m_rect == m_rect;
    }

private:
    QRectF m_rect;
};

WidgetAndWindowSize boardHostOfSize(double width, double height)
{
    return {QRectF(0, 0, width, height), QSizeF(1920, 1080)};
}

const BoardTransformation &readyTransformation(const BoardBloc &bloc)
{
    const BoardTransformation *transformation = transformationOf(bloc.state());
    EXPECT_NE(transformation, nullptr);
    static const BoardTransformation none;
    return transformation ? *transformation : none;
}

QPointF boardToScreen(const BoardTransformation &transformation, QPointF point)
{
    return toOffset(transformation.toScreenVector(coordinatesToVector4(point)));
}

void configureBoardHost(BoardBloc &bloc, WidgetAndWindowSize host,
                        InitialViewPort initial = BoardViewport{})
{
    bloc.add(BoardConfigurationObtained{host, initial});
    testing_support::processEvents();
}

class BoardBlocTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::setDebugPrintSink([this](const QString &line) { m_printed.append(line); });
    }
    void TearDown() override { platform::setDebugPrintSink({}); }

    QStringList m_printed;
};

TEST_F(BoardBlocTest, InitialViewportFitsWithAMarginAndCentres)
{
    BoardBloc bloc;
    configureBoardHost(bloc, boardHostOfSize(1000, 500), BoardViewport{QRectF(0, 0, 500, 500)});
    const auto &transformation = readyTransformation(bloc);
    EXPECT_DOUBLE_EQ(transformation.canvasScale(), 0.99);
    const QPointF centre = boardToScreen(transformation, QPointF(250, 250));
    EXPECT_NEAR(centre.x(), 500, 1e-9);
    EXPECT_NEAR(centre.y(), 250, 1e-9);
    EXPECT_EQ(transformation.widgetAndWindowSize, boardHostOfSize(1000, 500));
}

TEST_F(BoardBlocTest, ZeroViewportPutsTheOriginInTheCentreAtScaleOne)
{
    BoardBloc bloc;
    configureBoardHost(bloc, boardHostOfSize(800, 600), BoardViewport{QRectF()});
    EXPECT_DOUBLE_EQ(readyTransformation(bloc).canvasScale(), 1);
    EXPECT_EQ(boardToScreen(readyTransformation(bloc), QPointF(0, 0)), QPointF(400, 300));
}

TEST_F(BoardBlocTest, WrappingViewportUnitesTheParticipatingComponents)
{
    const BoardComponents components{
        std::make_shared<RectBoardComponent>(QRectF(0, 0, 100, 100)),
        std::make_shared<BoardComponent>(5),
        std::make_shared<RectBoardComponent>(QRectF(300, 100, 100, 100))};
    BoardBloc bloc(components);
    configureBoardHost(bloc, boardHostOfSize(800, 400), WrapInitialComponentsViewport{1.0});
    // The union (0, 0, 400, 200) fits 800 x 400 at 2 x 0.99, its centre at the host's centre.
    EXPECT_DOUBLE_EQ(readyTransformation(bloc).canvasScale(), 1.98);
    const QPointF centre = boardToScreen(readyTransformation(bloc), QPointF(200, 100));
    EXPECT_NEAR(centre.x(), 400, 1e-9);
    EXPECT_NEAR(centre.y(), 200, 1e-9);
}

TEST_F(BoardBlocTest, WrappingViewportWithoutComponentsLeavesTheBoardWaiting)
{
    BoardBloc bloc;
    configureBoardHost(bloc, boardHostOfSize(800, 400), WrapInitialComponentsViewport{1.25});
    EXPECT_TRUE(std::holds_alternative<BoardWaitingForSize>(bloc.state()));
    EXPECT_TRUE(m_printed.join('\n').contains(
        "Initial components must be set if WrapInitialComponentsViewport is used"));
}

TEST_F(BoardBlocTest, WheelZoomsByAClampedExponentOfTheDelta)
{
    struct Case
    {
        const char *name;
        double deltaY;
        double expectedScale;
    };
    const Case cases[] = {
        {"one notch up", -100, 1.3},
        {"a large flick up is clamped", -1000, 1.3},
        {"a small step down", 10, std::exp(-0.1)},
        {"a large flick down is clamped", 1000, 1 / 1.3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BoardBloc bloc;
        configureBoardHost(bloc, {QRectF(50, 20, 800, 600), QSizeF(1920, 1080)},
                           BoardViewport{QRectF()});
        const QPointF pointedGlobal(250, 120);
        const QPointF pointedBoard = readyTransformation(bloc).globalOffsetToBoard(pointedGlobal);
        bloc.onPointerScroll(c.deltaY, pointedGlobal);
        testing_support::processEvents();
        EXPECT_NEAR(readyTransformation(bloc).canvasScale(), c.expectedScale, 1e-12);
        // The point under the pointer stays under it.
        const QPointF after = readyTransformation(bloc).globalOffsetToBoard(pointedGlobal);
        EXPECT_NEAR(after.x(), pointedBoard.x(), 1e-9);
        EXPECT_NEAR(after.y(), pointedBoard.y(), 1e-9);
    }
}

TEST_F(BoardBlocTest, WithZoomOffAPinchOnlyPansAndTheWheelDoesNothing)
{
    BoardBloc bloc({}, {}, noViewportCorrection(), false);
    configureBoardHost(bloc, boardHostOfSize(800, 600), BoardViewport{QRectF()});
    const BoardTransformation before = readyTransformation(bloc);

    bloc.onPointerScroll(-100, QPointF(100, 100));
    testing_support::processEvents();
    EXPECT_EQ(readyTransformation(bloc), before);

    bloc.onScaleStart();
    bloc.onScaleUpdate(QPointF(15, -5), QPointF(300, 300), 2.5);
    testing_support::processEvents();
    EXPECT_DOUBLE_EQ(readyTransformation(bloc).canvasScale(), 1);
    EXPECT_EQ(boardToScreen(readyTransformation(bloc), QPointF(0, 0)), QPointF(415, 295));
}

TEST_F(BoardBlocTest, PinchScalesByTheChangeOfTheCumulativeScale)
{
    BoardBloc bloc;
    configureBoardHost(bloc, boardHostOfSize(800, 600), BoardViewport{QRectF()});
    bloc.onScaleStart();
    bloc.onScaleUpdate(QPointF(), QPointF(400, 300), 2);
    testing_support::processEvents();
    bloc.onScaleUpdate(QPointF(10, 0), QPointF(410, 300), 3);
    testing_support::processEvents();
    EXPECT_DOUBLE_EQ(readyTransformation(bloc).canvasScale(), 3);
    // A new gesture starts from a cumulative scale of 1 again.
    bloc.onScaleStart();
    bloc.onScaleUpdate(QPointF(), QPointF(400, 300), 0.5);
    testing_support::processEvents();
    EXPECT_DOUBLE_EQ(readyTransformation(bloc).canvasScale(), 1.5);
}

TEST_F(BoardBlocTest, ZoomLimitsStopTheViewportAtItsMinimum)
{
    struct Case
    {
        const char *name;
        QSizeF host;
        double zoom;
        QSizeF expectedViewport;
    };
    const Case cases[] = {
        {"both sides under the minimum", QSizeF(1000, 800), 20, QSizeF(100, 80)},
        {"one side still above it", QSizeF(250, 1000), 5, QSizeF(50, 200)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScaleConfig limits;
        limits.minViewportSize = QSizeF(100, 100);
        BoardBloc bloc({}, limits);
        configureBoardHost(bloc, boardHostOfSize(c.host.width(), c.host.height()),
                           BoardViewport{QRectF()});
        ZoomPanRotateParams step;
        step.scale = c.zoom;
        bloc.add(BoardTransform{ZoomPanRotate(step)});
        testing_support::processEvents();
        const QSizeF viewport = readyTransformation(bloc).boardViewport().rect.size();
        EXPECT_NEAR(viewport.width(), c.expectedViewport.width(), 1e-9);
        EXPECT_NEAR(viewport.height(), c.expectedViewport.height(), 1e-9);
    }
}

TEST_F(BoardBlocTest, ZoomLimitsStopTheViewportAtItsMaximum)
{
    ScaleConfig limits;
    limits.maxViewportSize = QSizeF(2000, 2000);
    BoardBloc bloc({}, limits);
    configureBoardHost(bloc, boardHostOfSize(800, 400), BoardViewport{QRectF()});
    ZoomPanRotateParams step;
    step.scale = 0.1;
    bloc.add(BoardTransform{ZoomPanRotate(step)});
    testing_support::processEvents();
    // 8000 x 4000 is cut back until one side reaches its maximum.
    const QSizeF viewport = readyTransformation(bloc).boardViewport().rect.size();
    EXPECT_NEAR(viewport.width(), 4000, 1e-9);
    EXPECT_NEAR(viewport.height(), 2000, 1e-9);
}

TEST_F(BoardBlocTest, CorrectionKeepsTheRectangleJustOutOfSight)
{
    BoardBloc bloc({}, {}, keepRectInViewport(QRectF(0, 0, 100, 100)));
    configureBoardHost(bloc, boardHostOfSize(200, 200), BoardViewport{QRectF()});
    // At scale 1 the viewport is (-100, -100, 100, 100); drag the content far to the left.
    bloc.onScaleStart();
    bloc.onScaleUpdate(QPointF(-500, 0), QPointF(100, 100), 1);
    testing_support::processEvents();
    EXPECT_EQ(readyTransformation(bloc).boardViewport().rect, rectFromEdges(100, -100, 300, 100));
}

TEST_F(BoardBlocTest, PendingViewportIsAppliedOnceAtConfiguration)
{
    BoardBloc bloc;
    bloc.add(BoardViewportChangeRequested{BoardViewport{QRectF(0, 0, 10, 10)}});
    bloc.add(BoardViewportChangeRequested{BoardViewport{QRectF(0, 0, 100, 100)}});
    testing_support::processEvents();
    EXPECT_TRUE(std::holds_alternative<BoardWaitingForSize>(bloc.state()));

    configureBoardHost(bloc, boardHostOfSize(500, 500), BoardViewport{QRectF(0, 0, 500, 500)});
    EXPECT_DOUBLE_EQ(readyTransformation(bloc).canvasScale(), 5 * 0.99) << "the later request wins";

    configureBoardHost(bloc, boardHostOfSize(500, 500), BoardViewport{QRectF(0, 0, 500, 500)});
    EXPECT_DOUBLE_EQ(readyTransformation(bloc).canvasScale(), 0.99) << "the request was used up";

    bloc.add(BoardViewportChangeRequested{BoardViewport{QRectF(0, 0, 250, 250)}});
    testing_support::processEvents();
    EXPECT_DOUBLE_EQ(readyTransformation(bloc).canvasScale(), 2 * 0.99) << "ready: applied at once";
}

TEST_F(BoardBlocTest, ViewportWithOneEmptySideIsIgnoredAndLogged)
{
    BoardBloc bloc;
    configureBoardHost(bloc, boardHostOfSize(500, 500), BoardViewport{QRectF(0, 0, 500, 500)});
    const BoardTransformation before = readyTransformation(bloc);
    for (const QRectF &rect : {QRectF(0, 0, 0, 100), QRectF(10, 10, 100, 0)}) {
        m_printed.clear();
        bloc.add(BoardViewportChangeRequested{BoardViewport{rect}});
        bloc.add(BoardUpdated{{}, BoardViewport{rect}});
        testing_support::processEvents();
        EXPECT_EQ(readyTransformation(bloc), before);
        EXPECT_TRUE(m_printed.join('\n').contains("Board viewport with an empty side ignored"));
    }
    BoardBloc waiting;
    configureBoardHost(waiting, boardHostOfSize(500, 500), BoardViewport{QRectF(0, 0, 0, 50)});
    EXPECT_TRUE(readyTransformation(waiting).matrix.allFinite());
    EXPECT_DOUBLE_EQ(readyTransformation(waiting).canvasScale(), 1);
}

TEST_F(BoardBlocTest, ResizeKeepsTheMatrixAndAnEqualOneEmitsNothing)
{
    BoardBloc bloc;
    configureBoardHost(bloc, boardHostOfSize(500, 500), BoardViewport{QRectF(0, 0, 500, 500)});
    const BoardTransformation before = readyTransformation(bloc);
    int published = 0;
    bloc.listen(&bloc, [&](const BoardState &) { ++published; });

    bloc.add(BoardHostingWidgetRectChanged{QRectF(0, 0, 500, 500), QSizeF(1920, 1080)});
    testing_support::processEvents();
    EXPECT_EQ(published, 0);

    bloc.add(BoardHostingWidgetRectChanged{QRectF(10, 0, 700, 300), QSizeF(1920, 1080)});
    testing_support::processEvents();
    EXPECT_EQ(published, 1);
    EXPECT_EQ(readyTransformation(bloc).matrix, before.matrix);
    EXPECT_EQ(readyTransformation(bloc).widgetAndWindowSize.widgetRect, QRectF(10, 0, 700, 300));
}

TEST_F(BoardBlocTest, UpdatesWhileWaitingOnlyReplaceTheComponents)
{
    BoardBloc bloc;
    int published = 0;
    bloc.listen(&bloc, [&](const BoardState &) { ++published; });
    const BoardComponents later{std::make_shared<RectBoardComponent>(QRectF(0, 0, 10, 10))};
    bloc.add(BoardUpdated{later, BoardViewport{QRectF(0, 0, 10, 10)}});
    bloc.add(BoardTransform{ZoomPanRotate()});
    bloc.add(BoardHostingWidgetRectChanged{QRectF(0, 0, 1, 1), QSizeF()});
    testing_support::processEvents();
    EXPECT_EQ(published, 0);

    configureBoardHost(bloc, boardHostOfSize(500, 500), BoardViewport{QRectF(0, 0, 500, 500)});
    EXPECT_TRUE(sameBoardComponents(componentsOf(bloc.state()), later));
    EXPECT_DOUBLE_EQ(readyTransformation(bloc).canvasScale(), 0.99)
        << "the update's viewport was dropped";
}

TEST_F(BoardBlocTest, ReInitReplacesLimitsAndShowsItsViewport)
{
    BoardBloc bloc;
    configureBoardHost(bloc, boardHostOfSize(500, 500), BoardViewport{QRectF(0, 0, 500, 500)});
    const BoardComponents other{std::make_shared<RectBoardComponent>(QRectF(0, 0, 50, 50))};
    ScaleConfig limits;
    limits.minViewportSize = QSizeF(400, 400);
    bloc.add(BoardReInit{other, limits, std::nullopt, BoardViewport{QRectF(0, 0, 50, 50)}});
    testing_support::processEvents();
    EXPECT_TRUE(sameBoardComponents(componentsOf(bloc.state()), other));
    EXPECT_DOUBLE_EQ(readyTransformation(bloc).canvasScale(), 10 * 0.99);

    // The next gesture step obeys the new limits.
    bloc.add(BoardTransform{ZoomPanRotate()});
    testing_support::processEvents();
    EXPECT_NEAR(readyTransformation(bloc).boardViewport().rect.width(), 400, 1e-9);
}

} // namespace
} // namespace board
