#include "annotation_editor/tests/editor_test_support.h"

#include <gtest/gtest.h>

namespace annotation_editor {
namespace {

using namespace annotation_editor::test;

const HandlePtr kRoutingHandle(std::make_shared<MovableHandle>("h", QPointF(10, 10)));

// The fake tool active on figure "a" with one handle; its handler answers every call.
struct RoutingFixture : EditorFixture
{
    explicit RoutingFixture(bool withNonFigureTool = false, std::vector<ToolActionPtr> actions = {})
        : EditorFixture(makeOptions(withNonFigureTool))
    {
        tool->handles = {kRoutingHandle};
        tool->actions = std::move(actions);
        tool->handler->respond = [](const QString &, const ToolStatePtr &) {
            return OptionalToolStateStream(streamOf({}));
        };
        editor->onFigureActivated(editor->state().figures[0]);
        settle();
        reports->clear();
    }

    static Options makeOptions(bool withNonFigureTool)
    {
        Options options;
        options.figures = {fakeFigure("a")};
        options.withNonFigureTool = withNonFigureTool;
        return options;
    }
};

TEST(EditorInputRouting, GatesScreenInputByTheToolStateFlags)
{
    RoutingFixture fixture;
    EXPECT_FALSE(fixture.editor->state().toolListensScreenTap());
    fixture.editor->onTap({1, 1}, {1, 1});
    fixture.editor->onPanStart({1, 1}, {1, 1});
    fixture.editor->onHoverPointerMove({1, 1}, {1, 1});
    fixture.editor->onPointerDown(PointerType::primary, {1, 1}, {1, 1});
    EXPECT_EQ(fixture.tool->handler->calls, QStringList{"onPointerDown"});
    EXPECT_TRUE(fixture.editor->state().toolListensScreenPointerDown());
}

TEST(EditorInputRouting, WithoutAToolScreenInputIsDropped)
{
    EditorFixture fixture(EditorFixture::Options{});
    fixture.editor->onTap({1, 1}, {1, 1});
    fixture.editor->onPointerDown(PointerType::primary, {1, 1}, {1, 1});
    EXPECT_FALSE(
        fixture.editor->onHardwareKeyEvent({EditorKeyEvent::Kind::down, Qt::Key_Return}, {}));
    EXPECT_FALSE(fixture.editor->state().toolListensScreenTap());
    EXPECT_TRUE(fixture.reports->messages.isEmpty());
}

TEST(EditorInputRouting, ANonFigureToolTakesAllInputOverTheFigureTool)
{
    RoutingFixture fixture(true);
    fixture.editor->activateNonFigureTool(typeid(FakeNonFigureTool));
    EXPECT_TRUE(fixture.editor->state().toolListensScreenTap());
    EXPECT_EQ(fixture.editor->getToolForUserActionHandling(), fixture.nonFigureTool);

    fixture.editor->onTap({1, 1}, {1, 1});
    fixture.editor->onToolActionSelected(ToolActionPtr(std::make_shared<ToolActionDone>()));
    fixture.editor->onHandleTap(kRoutingHandle);
    EXPECT_EQ(fixture.nonFigureTool->taps, 1);
    EXPECT_EQ(fixture.nonFigureTool->actionSelections, 1);
    EXPECT_EQ(fixture.nonFigureTool->handleTaps, 1);
    EXPECT_TRUE(fixture.tool->handler->calls.isEmpty());
}

TEST(EditorInputRouting, HandleDragPassesTheAccumulatedDelta)
{
    RoutingFixture fixture;
    std::vector<QPointF> deltas;
    fixture.tool->handler->respond = [&](const QString &call, const ToolStatePtr &) {
        if (call == "onHandleMoved")
            deltas.push_back(fixture.tool->handler->lastDelta);
        return OptionalToolStateStream(streamOf({}));
    };
    fixture.editor->onHandleMoveStart({{10, 10}, {110, 110}}, 3);
    EXPECT_EQ(fixture.editor->handleDragPointerType(), PointerType::primary);
    EXPECT_EQ(fixture.editor->handleDragDetails()->startPoint, QPointF(10, 10));
    for (const QPointF step : {QPointF(1, 0), QPointF(2, 0), QPointF(3, 0)})
        fixture.editor->onHandleMoved(kRoutingHandle, step);
    EXPECT_EQ(deltas, (std::vector<QPointF>{{1, 0}, {3, 0}, {6, 0}}));
    EXPECT_EQ(fixture.editor->handleDragDetails()->endPoint(), QPointF(16, 10));
    fixture.editor->onHandleMoveFinished(kRoutingHandle);
    EXPECT_FALSE(fixture.editor->handleDragDetails());
    EXPECT_TRUE(fixture.reports->messages.isEmpty());

    fixture.editor->onHandleMoved(kRoutingHandle, {5, 0});
    EXPECT_EQ(deltas.size(), 3u);
    ASSERT_EQ(fixture.reports->messages.size(), 1);
    EXPECT_TRUE(fixture.reports->messages[0].startsWith(
        "Handle moved without move start. Handle: MovableHandle(uid: h"));

    fixture.editor->onHandleMoveStart({{0, 0}, {0, 0}}, 2);
    fixture.editor->onHandleMoved(kRoutingHandle, {1, 1});
    EXPECT_EQ(fixture.tool->handler->lastPointerType, PointerType::secondary);
}

TEST(EditorInputRouting, ReportsHandleAndActionInputThatNobodyTakes)
{
    EditorFixture fixture(EditorFixture::Options{});
    const ToolActionPtr done(std::make_shared<ToolActionDone>());
    struct Case
    {
        const char *prefix;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"Handle moved with no active tool. Handle: ",
         [&] {
             fixture.editor->onHandleMoveStart({}, 1);
             fixture.editor->onHandleMoved(kRoutingHandle, {1, 0});
         }},
        {"Handle move finished with no active tool. Handle: ",
         [&] { fixture.editor->onHandleMoveFinished(kRoutingHandle); }},
        {"Handle tap with no active tool. Handle: ",
         [&] { fixture.editor->onHandleTap(kRoutingHandle); }},
        {"Handle selection change with no active tool. Handle: ",
         [&] { fixture.editor->onHandleSelectionChanged(kRoutingHandle, true); }},
        {"Handle action selected with no active tool. Handle: ",
         [&] {
             fixture.editor->onHandleActionSelected(
                 kRoutingHandle, HandleActionPtr(std::make_shared<MoveHandleAction>()));
         }},
        {"Tool action selected with no active tool. Action: ToolActionDone(isAvailable: true)",
         [&] { fixture.editor->onToolActionSelected(done); }},
        {"Tool action option selected with no active tool. Action: ToolActionDone(isAvailable: "
         "true). Option: 3.",
         [&] { fixture.editor->onToolActionOptionSelected(done, 3); }},
        {"Tool action selected with no active tool. Action: ",
         [&] {
             fixture.editor->onToolActionWithConfigSelected(done,
                                                            std::make_shared<ToolActionConfig>());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.prefix);
        fixture.reports->clear();
        c.call();
        ASSERT_EQ(fixture.reports->messages.size(), 1);
        EXPECT_TRUE(fixture.reports->messages[0].startsWith(QString::fromLatin1(c.prefix)));
    }
}

TEST(EditorInputRouting, AnActionTheStateDoesNotOfferIsReportedAndStillPassed)
{
    RoutingFixture fixture;
    const ToolActionPtr complete(std::make_shared<ToolActionCompleteStep>());
    fixture.editor->onToolActionSelected(complete);
    EXPECT_TRUE(fixture.reports->hasMessageStartingWith(
        "Action is not supported by the active tool in its current state: "
        "ToolActionCompleteStep(). Tool state: "
        "FakeEditToolState"));
    EXPECT_EQ(fixture.tool->handler->lastAction, complete);
}

TEST(EditorInputRouting, UnhandledToolAnswersAreReported)
{
    RoutingFixture fixture({}, {ToolActionPtr(std::make_shared<ToolActionCompleteStep>())});
    fixture.tool->handler->respond = nullptr;
    fixture.editor->onToolActionSelected(fixture.tool->state()->toolActions[0]);
    EXPECT_EQ(fixture.reports->messages,
              QStringList{"Action not handled. Tool state type: FakeEditToolState. Action: "
                          "ToolActionCompleteStep()"});

    // A handler that keeps the base behaviour fails; the failure is reported, not thrown.
    fixture.reports->clear();
    fixture.editor->onHandleMoveStart({}, 1);
    EXPECT_NO_THROW(fixture.editor->onHandleMoved(kRoutingHandle, {1, 0}));
    EXPECT_TRUE(fixture.reports->hasErrorContaining(
        "Handle movement not handled. State: FakeEditToolState"));
}

TEST(EditorInputRouting, EnterPicksDoneOrCompleteStep)
{
    for (const auto &action : {ToolActionPtr(std::make_shared<ToolActionDone>()),
                               ToolActionPtr(std::make_shared<ToolActionCompleteStep>())}) {
        SCOPED_TRACE(action->toText().toStdString());
        RoutingFixture fixture(false, {action});
        EXPECT_TRUE(
            fixture.editor->onHardwareKeyEvent({EditorKeyEvent::Kind::down, Qt::Key_Enter}, {}));
        EXPECT_EQ(fixture.tool->handler->lastAction, action);
        EXPECT_FALSE(fixture.tool->handler->calls.contains("onKeyEvent"));
    }
    RoutingFixture fixture;
    fixture.tool->handler->respond = nullptr;
    EXPECT_FALSE(
        fixture.editor->onHardwareKeyEvent({EditorKeyEvent::Kind::down, Qt::Key_Enter}, {}));
}

TEST(EditorInputRouting, AThrowingToolIsReportedAndTheEditorGoesOn)
{
    RoutingFixture fixture;
    fixture.tool->handler->respond = [](const QString &,
                                        const ToolStatePtr &) -> OptionalToolStateStream {
        throw std::runtime_error("tool broke");
    };
    EXPECT_NO_THROW(fixture.editor->onPointerDown(PointerType::primary, {1, 1}, {1, 1}));
    EXPECT_FALSE(fixture.editor->onHardwareKeyEvent({EditorKeyEvent::Kind::down, Qt::Key_A}, {}));
    EXPECT_EQ(fixture.reports->errors.count("tool broke"), 2);
    EXPECT_TRUE(fixture.editor->state().activeFigureToolState);
}

TEST(EditorInputRouting, HandleDeselectionOnlyWhenAHandleIsSelected)
{
    RoutingFixture fixture;
    fixture.editor->onHandlesDeselectionRequested();
    const ToolStatePtr before = fixture.tool->state();
    fixture.editor->onHandleSelectionChanged(kRoutingHandle, true);
    EXPECT_TRUE(fixture.tool->state()->hasSelectedHandle());
    fixture.editor->onHandlesDeselectionRequested();
    EXPECT_FALSE(fixture.tool->state()->hasSelectedHandle());
    EXPECT_EQ(fixture.tool->state(), before);
}

TEST(EditorInputRouting, DoubleTapIsTracedAndGated)
{
    RoutingFixture fixture;
    fixture.editor->onDoubleTap({2, 3.5});
    EXPECT_EQ(fixture.reports->traces,
              (QStringList{"EditorCubit: onDoubleTap called at Offset(2.0, 3.5)",
                           "EditorCubit: toolListensScreenDoubleTap() = false"}));
    EXPECT_TRUE(fixture.tool->handler->calls.isEmpty());
}

TEST(EditorInputRouting, EditorActionsAreTriggeredByKey)
{
    FakeEditorAction submit("submit");
    EditorFixture::Options options;
    options.actions = {&submit};
    EditorFixture fixture(std::move(options));
    fixture.editor->onEditorActionTriggered("submit");
    EXPECT_EQ(submit.triggers, 1);
    EXPECT_THROW(fixture.editor->onEditorActionTriggered("missing"), std::out_of_range);
}

TEST(EditorInputRouting, AnUnavailableEditorActionIsNotTriggeredAndTheTriggerIsReported)
{
    FakeEditorAction submit("submit", false);
    EditorFixture::Options options;
    options.actions = {&submit};
    EditorFixture fixture(std::move(options));
    fixture.editor->onEditorActionTriggered("submit");
    EXPECT_EQ(submit.triggers, 0);
    EXPECT_TRUE(fixture.reports->hasMessageStartingWith(
        "Editor action triggered while unavailable: submit"));
}

} // namespace
} // namespace annotation_editor
