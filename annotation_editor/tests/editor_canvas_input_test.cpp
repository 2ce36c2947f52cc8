#include "annotation_editor/editor/widgets/canvas/editor_canvas_content.h"
#include "annotation_editor/editor/widgets/canvas/editor_canvas_touches_sender.h"

#include "annotation_editor/tests/editor_test_support.h"

#include "board/tests/board_view_test_support.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace annotation_editor::test {
namespace {

using board::test_support::BoardTestHost;

// An editor whose fake tool edits figure "a" with the given listening flags, shown on a
// 500 x 500 board that carries the canvas sender.
struct CanvasInputFixture
{
    explicit CanvasInputFixture(std::function<void(FakeEditToolState &)> configure)
        : editorFixture(EditorFixture::Options{{fakeFigure("a")}})
    {
        editorFixture.tool->configureState = std::move(configure);
        editorFixture.editor->onFigureActivated(editorFixture.editor->state().figures[0]);
        editorFixture.settle();
        host = board::test_support::makeBoardTestHostFromBloc(bloc);
        sender = std::make_unique<UserTouchesToEditorCubitSender>(*editorFixture.editor, bloc,
                                                                  *host.view);
        bloc.add(board::BoardUpdated{{std::make_shared<CanvasTouchesSenderBoardComponent>(*sender)},
                                     std::nullopt});
        ready = board::test_support::showBoardTestHost(host, QSize(500, 500));
        editorFixture.settle();
    }

    [[nodiscard]] FakeHandler &handler() const { return *editorFixture.tool->handler; }

    void drag(Qt::MouseButton button, QPoint from, QPoint to)
    {
        QTest::mousePress(host.view, button, {}, from);
        for (int i = 1; i <= 5; ++i)
            QTest::mouseMove(host.view, from + (to - from) * i / 5);
        QTest::mouseRelease(host.view, button, {}, to);
        editorFixture.settle();
    }

    void send(QEvent::Type type, Qt::MouseButton button, QPoint position)
    {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
        QMouseEvent event(type, position, host.view->mapToGlobal(position), button, held, {});
        QApplication::sendEvent(host.view, &event);
    }

    void hover(QPoint position)
    {
        QMouseEvent event(QEvent::MouseMove, position, host.view->mapToGlobal(position),
                          Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(host.view, &event);
        editorFixture.settle();
    }

    EditorFixture editorFixture;
    board::BoardBloc bloc;
    BoardTestHost host;
    std::unique_ptr<UserTouchesToEditorCubitSender> sender;
    bool ready = false;
};

TEST(EditorCanvasInput, ATapOnlyToolGetsOneTapAndNoPointerCalls)
{
    CanvasInputFixture fixture([](FakeEditToolState &state) {
        state.listensToScreenTap = true;
        state.listensToScreenPointerDown = false;
    });
    ASSERT_TRUE(fixture.ready);
    fixture.handler().calls.clear();
    QTest::mouseClick(fixture.host.view, Qt::LeftButton, {}, QPoint(100, 120));
    fixture.editorFixture.settle();
    EXPECT_EQ(fixture.handler().calls, QStringList{"onTap"});
    // Local positions are board units from the top-left of the visible board rectangle.
    const auto &transformation = fixture.host.transformation();
    const QPointF expected =
        board::toOffset(transformation.toBoardVector(board::coordinatesToVector4({100, 120}))) -
        transformation.boardViewport().rect.topLeft();
    EXPECT_NEAR(fixture.handler().lastLocalPosition.x(), expected.x(), 1e-9);
    EXPECT_NEAR(fixture.handler().lastLocalPosition.y(), expected.y(), 1e-9);
}

TEST(EditorCanvasInput, ASecondaryPanToolLeavesTheBoardStillWhilePrimaryDragsPanIt)
{
    CanvasInputFixture fixture([](FakeEditToolState &state) {
        state.listensToScreenPanConfig = {false, true};
        state.listensToScreenPointerDown = false;
    });
    ASSERT_TRUE(fixture.ready);
    fixture.handler().calls.clear();
    const Eigen::Matrix4d before = fixture.host.transformation().matrix;

    fixture.drag(Qt::LeftButton, QPoint(100, 100), QPoint(160, 130));
    EXPECT_TRUE(fixture.handler().calls.isEmpty());
    const Eigen::Matrix4d panned = fixture.host.transformation().matrix;
    EXPECT_FALSE(panned.isApprox(before));

    fixture.drag(Qt::RightButton, QPoint(100, 100), QPoint(160, 130));
    ASSERT_FALSE(fixture.handler().calls.isEmpty());
    EXPECT_EQ(fixture.handler().calls.front(), "onPanStart");
    EXPECT_EQ(fixture.handler().calls.back(), "onPanEnd");
    EXPECT_TRUE(fixture.handler().calls.contains("onPanUpdate"));
    EXPECT_TRUE(fixture.host.transformation().matrix.isApprox(panned));
}

TEST(EditorCanvasInput, ADoubleTapSendsItsSecondDownAndACancelledOneSendsNothing)
{
    CanvasInputFixture fixture([](FakeEditToolState &state) {
        state.listensToScreenDoubleTap = true;
        state.listensToScreenPointerDown = false;
    });
    ASSERT_TRUE(fixture.ready);
    auto &reports = *fixture.editorFixture.reports;
    const auto doubleTaps = [&] {
        return std::count_if(reports.traces.begin(), reports.traces.end(),
                             [](const QString &t) { return t.contains("onDoubleTap"); });
    };
    reports.clear();
    fixture.handler().calls.clear();
    fixture.send(QEvent::MouseButtonPress, Qt::LeftButton, {200, 200});
    fixture.send(QEvent::MouseButtonRelease, Qt::LeftButton, {200, 200});
    fixture.send(QEvent::MouseButtonDblClick, Qt::LeftButton, {202, 201});
    fixture.send(QEvent::MouseButtonRelease, Qt::LeftButton, {202, 201});
    fixture.editorFixture.settle();
    EXPECT_EQ(fixture.handler().calls, QStringList{"onDoubleTap"});
    EXPECT_EQ(doubleTaps(), 1);

    // Moving away between the second down and its release cancels the double tap.
    fixture.handler().calls.clear();
    fixture.send(QEvent::MouseButtonPress, Qt::RightButton, {300, 300});
    fixture.send(QEvent::MouseButtonRelease, Qt::RightButton, {300, 300});
    fixture.send(QEvent::MouseButtonDblClick, Qt::RightButton, {300, 300});
    QMouseEvent move(QEvent::MouseMove, QPointF(340, 340),
                     fixture.host.view->mapToGlobal(QPoint(340, 340)), Qt::NoButton,
                     Qt::RightButton, {});
    QApplication::sendEvent(fixture.host.view, &move);
    fixture.send(QEvent::MouseButtonRelease, Qt::RightButton, {340, 340});
    fixture.editorFixture.settle();
    EXPECT_TRUE(fixture.handler().calls.isEmpty());
    EXPECT_EQ(doubleTaps(), 1);
}

TEST(EditorCanvasInput, PointerButtonsMapToPointerTypesFromDownToUp)
{
    CanvasInputFixture fixture(
        [](FakeEditToolState &state) { state.listensToScreenPointerDown = true; });
    ASSERT_TRUE(fixture.ready);
    struct Case
    {
        const char *name;
        Qt::MouseButton button;
        PointerType type;
    };
    const Case cases[] = {{"primary", Qt::LeftButton, PointerType::primary},
                          {"secondary", Qt::RightButton, PointerType::secondary},
                          {"middle", Qt::MiddleButton, PointerType::tertiary}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fixture.handler().calls.clear();
        fixture.handler().lastPointerType = PointerType::primary;
        QTest::mousePress(fixture.host.view, c.button, {}, QPoint(250, 250));
        fixture.editorFixture.settle();
        EXPECT_EQ(fixture.handler().calls, QStringList{"onPointerDown"});
        EXPECT_EQ(fixture.handler().lastPointerType, c.type);
        fixture.handler().lastPointerType = PointerType::primary;
        QTest::mouseRelease(fixture.host.view, c.button, {}, QPoint(250, 250));
        fixture.editorFixture.settle();
        EXPECT_EQ(fixture.handler().calls, (QStringList{"onPointerDown", "onPointerUp"}));
        EXPECT_EQ(fixture.handler().lastPointerType, c.type);
    }
}

TEST(EditorCanvasInput, HoverGoesToTheToolOnlyWhileItListens)
{
    bool hover = false;
    CanvasInputFixture fixture([&hover](FakeEditToolState &state) {
        state.listensToScreenPointerDown = false;
        state.listensToScreenMousePointerMoveWithNoButtonsPressed = hover;
    });
    ASSERT_TRUE(fixture.ready);
    fixture.handler().calls.clear();
    fixture.hover(QPoint(40, 40));
    fixture.editorFixture.settle();
    EXPECT_TRUE(fixture.handler().calls.isEmpty());

    hover = true;
    fixture.editorFixture.tool->activate(fixture.editorFixture.editor->state().figures[0]);
    fixture.editorFixture.settle();
    ASSERT_TRUE(fixture.editorFixture.editor->state()
                    .toolListensScreenMousePointerMoveWithNoButtonsPressed());
    ASSERT_TRUE(fixture.sender->listening().hover);
    fixture.hover(QPoint(60, 70));
    fixture.editorFixture.settle();
    EXPECT_EQ(fixture.handler().calls, QStringList{"onHoverPointerMove"});
}

TEST(EditorCanvasInput, ZoomingOrTappingTheEmptyCanvasDeselectsHandles)
{
    CanvasInputFixture fixture(
        [](FakeEditToolState &state) { state.listensToScreenPointerDown = false; });
    ASSERT_TRUE(fixture.ready);
    int deselections = 0;
    HandlesDeselectionDetector detector(fixture.bloc, *fixture.host.view,
                                        [&deselections] { ++deselections; });
    board::test_support::zoomBoardAboutOrigin(fixture.bloc, 2.0);
    EXPECT_EQ(deselections, 1);

    QTest::mouseClick(fixture.host.view, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(deselections, 2);

    // A tap that the canvas sender takes for the tool is not an empty-canvas tap.
    fixture.editorFixture.tool->configureState = [](FakeEditToolState &state) {
        state.listensToScreenTap = true;
    };
    fixture.editorFixture.tool->activate(fixture.editorFixture.editor->state().figures[0]);
    fixture.editorFixture.settle();
    QTest::mouseClick(fixture.host.view, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(deselections, 2);
}

TEST(EditorCanvasContent, TakesTheActiveToolsPartsAndSortsHandlesByDrawingOrder)
{
    EditorFixture fixture(EditorFixture::Options{{fakeFigure("a"), fakeFigure("b")}});
    const HandlePtr first(std::make_shared<MovableHandle>("h1", QPointF(1, 1)));
    const HandlePtr second(std::make_shared<MovableHandle>("h2", QPointF(2, 2)));
    const HandlePtr edge(std::make_shared<Polyline2dEdgeSelectionHandle>(
        kestrum::common::Polyline2dEdge{
            kestrum::common::Polyline2dVertex(kestrum::common::Point2d{0, 0}),
            kestrum::common::Polyline2dVertex(kestrum::common::Point2d{1, 0})},
        false));
    fixture.tool->handles = {first, second};
    fixture.tool->configureState = [](FakeEditToolState &state) {
        state.helperFigures = {fakeFigure("helper")};
    };
    fixture.editor->onFigureActivated(fixture.editor->state().figures[0]);
    fixture.settle();
    const EditorCanvasContent content = EditorCanvasContent::fromState(fixture.editor->state());
    ASSERT_TRUE(content.activeFigure);
    EXPECT_EQ(content.activeFigure->uid(), "a");
    ASSERT_EQ(content.helperFigures.size(), 1u);
    EXPECT_EQ(content.handles.size(), 2u);

    // Handles of one drawing order in another list order give equal content.
    EditorCanvasContent swapped = content;
    std::swap(swapped.handles[0], swapped.handles[1]);
    EXPECT_EQ(swapped, content);
    EditorCanvasContent other = content;
    other.handles[1] = edge;
    EXPECT_NE(other, content);
}

TEST(EditorCanvasContent, TheViewDeliversOnceAtStartThenOnlyChangesAndSurvivesThrowingCallbacks)
{
    EditorFixture fixture(EditorFixture::Options{{fakeFigure("a")}});
    std::vector<EditorCanvasContent> delivered;
    bool throwNext = false;
    EditorCanvasContentView view(*fixture.editor, [&](const EditorCanvasContent &content) {
        delivered.push_back(content);
        if (std::exchange(throwNext, false))
            throw std::runtime_error("mapper failed");
    });
    ASSERT_EQ(delivered.size(), 1u);

    // An editor state that changes nothing the canvas shows delivers nothing.
    fixture.editor->changeNonSelectedFiguresOpacity(1.0);
    fixture.settle();
    EXPECT_EQ(delivered.size(), 1u);

    throwNext = true;
    fixture.editor->onFigureActivated(fixture.editor->state().figures[0]);
    fixture.settle();
    EXPECT_EQ(delivered.size(), 2u);
    EXPECT_TRUE(fixture.reports->hasErrorContaining("mapper failed"));

    fixture.editor->changeNonSelectedFiguresOpacity(0.5);
    fixture.settle();
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered.back().nonSelectedStateCorrections.extraOpacityModifier(), 0.5);
}

TEST(EditorCanvasContent, TouchControlsAreOffWhileTheToolTakesPans)
{
    EditorFixture fixture(EditorFixture::Options{{fakeFigure("a")}});
    std::vector<bool> statuses;
    TouchBasedControlsStatusListener listener(
        *fixture.editor, [&statuses](bool enabled) { statuses.push_back(enabled); });
    fixture.tool->listensToPan = true;
    fixture.editor->onFigureActivated(fixture.editor->state().figures[0]);
    fixture.settle();
    EXPECT_EQ(statuses, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace annotation_editor::test

#include "kestrum_common/utils/image_color_transformation_cubit.h"
#include "kestrum_common/utils/tree_provider.h"

#include <QPainter>

namespace annotation_editor::test {
namespace {

TEST(TransformablePreLoadedImageComponent, GammaShadowsAndHighlightsGoThroughTheProgramOnTheCpu)
{
    QImage gray(8, 8, QImage::Format_ARGB32);
    gray.fill(QColor(128, 128, 128));
    const TransformablePreLoadedImageComponent component(gray);
    EXPECT_EQ(component.layer(), board::kBoardImageLayer);
    QWidget host;
    kestrum::common::ImageColorTransformationCubit colors;
    kestrum::common::provideToTree(host, &colors);
    const auto paintedGray = [&] {
        QImage target(8, 8, QImage::Format_ARGB32);
        target.fill(Qt::black);
        QPainter painter(&target);
        board::BoardTransformation transformation;
        component.paint(painter, board::BoardPaintContext{transformation, QSizeF(8, 8), &host,
                                                          &colors.state().rowMajorMatrix()});
        painter.end();
        return qRed(target.pixel(4, 4));
    };
    EXPECT_EQ(paintedGray(), 128);
    // A gamma below 1 brightens the mid tones; the matrix alone could not.
    colors.setGamma(0.5);
    testing_support::processEvents();
    EXPECT_GT(paintedGray(), 170);
    // The adjusted image is computed once per image and settings.
    EXPECT_EQ(component.transformedImageBuilds(), 1);
    (void)paintedGray();
    EXPECT_EQ(component.transformedImageBuilds(), 1);
    colors.setBrightness(0.2);
    testing_support::processEvents();
    (void)paintedGray();
    EXPECT_EQ(component.transformedImageBuilds(), 2);
}

} // namespace
} // namespace annotation_editor::test
