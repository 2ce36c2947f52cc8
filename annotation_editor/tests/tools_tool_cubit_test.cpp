#include "annotation_editor/tests/editor_test_support.h"
#include "annotation_editor/tools/common/handles_3d.h"

#include <gtest/gtest.h>

namespace annotation_editor {
namespace {

using namespace annotation_editor::test;

HandlePtr movable(const QString &uid, bool selected = false)
{
    return HandlePtr(std::make_shared<MovableHandle>(uid, QPointF(1, 1), selected));
}

std::vector<bool> selectionOf(const ToolStatePtr &state)
{
    std::vector<bool> flags;
    for (const auto &handle : state->handles)
        flags.push_back(handle->selected());
    return flags;
}

// An editor whose fake tool is active on figure "a" with the given handles and actions.
struct ActiveToolFixture : EditorFixture
{
    ActiveToolFixture(std::vector<HandlePtr> handles, std::vector<ToolActionPtr> actions = {})
        : EditorFixture(Options{{fakeFigure("a")}})
    {
        tool->handles = std::move(handles);
        tool->actions = std::move(actions);
        editor->onFigureActivated(editor->state().figures[0]);
        settle();
        reports->clear();
    }
};

TEST(ToolCubit, SelectingAHandleDeselectsEveryOther)
{
    ActiveToolFixture fixture({movable("h1"), movable("h2"), movable("h3", true)});
    FakeFigureTool &tool = *fixture.tool;

    tool.onHandleSelectionChanged(movable("h1"), true);
    EXPECT_EQ(selectionOf(tool.state()), (std::vector<bool>{true, false, false}));
    tool.onHandleSelectionChanged(movable("h2"), true);
    EXPECT_EQ(selectionOf(tool.state()), (std::vector<bool>{false, true, false}));
    tool.onHandleSelectionChanged(movable("h2", true), false);
    EXPECT_EQ(selectionOf(tool.state()), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(fixture.reports->messages.isEmpty());

    tool.onHandleSelectionChanged(movable("h3"), true);
    ASSERT_TRUE(tool.onHandlesDeselected());
    EXPECT_EQ(selectionOf(tool.state()), (std::vector<bool>{false, false, false}));
}

TEST(ToolCubit, SelectingAnUnknownHandleReportsAndLeavesNoneSelected)
{
    ActiveToolFixture fixture({movable("h1", true), movable("h2")});
    fixture.tool->onHandleSelectionChanged(movable("zz"), true);
    EXPECT_TRUE(fixture.reports->hasMessageStartingWith(
        "Handle selection fired for an unknown handle. Handle: "));
    EXPECT_TRUE(fixture.reports->hasMessageStartingWith(
        "Trying to select handle that is not on the list. Handle uid: zz. Handles: ["));
    EXPECT_EQ(selectionOf(fixture.tool->state()), (std::vector<bool>{false, false}));
}

TEST(ToolCubit, DuplicateUidsMakeEveryUidBasedOperationReportAnUnknownHandle)
{
    const HandlePtr first = movable("twin");
    const HandlePtr second(std::make_shared<MovableHandle>("twin", QPointF(7, 7)));
    ActiveToolFixture fixture({first, second});
    FakeFigureTool &tool = *fixture.tool;
    tool.handler->respond = [](const QString &, const ToolStatePtr &) {
        return OptionalToolStateStream(streamOf({}));
    };

    struct Case
    {
        const char *text;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"onHandleMoved fired for an unknown handle. Handle: ",
         [&] {
             tool.onHandleMoved(first, PointerType::primary, {1, 0});
         }},
        {"onHandleMoveFinished fired for an unknown handle. Handle: ",
         [&] { tool.onHandleMoveFinished(first); }},
        {"onHandle3dTap fired for an unknown handle. Handle: ", [&] { tool.onHandle3dTap(first); }},
        {"onHandle3dMoveStarts fired for an unknown handle. Handle: ",
         [&] { tool.onHandle3dMoveStarts(first, {}); }},
        {"onHandle3dMoved fired for an unknown handle. Handle: ",
         [&] { tool.onHandle3dMoved(first, {}); }},
        {"onHandle3dMoveEnded fired for an unknown handle. Handle: ",
         [&] { tool.onHandle3dMoveEnded(first); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        fixture.reports->clear();
        c.call();
        ASSERT_EQ(fixture.reports->messages.size(), 1);
        EXPECT_TRUE(fixture.reports->messages[0].startsWith(QString::fromLatin1(c.text)));
    }
}

TEST(ToolCubit, EnterSelectsTheFirstCompleteStepOrDoneAction)
{
    const ToolActionPtr complete(std::make_shared<ToolActionCompleteStep>());
    const ToolActionPtr done(std::make_shared<ToolActionDone>());
    ActiveToolFixture fixture({}, {complete, done});
    FakeFigureTool &tool = *fixture.tool;
    tool.handler->respond = [](const QString &call,
                               const ToolStatePtr &) -> OptionalToolStateStream {
        if (call == "onToolActionSelected")
            return streamOf({});
        return std::nullopt;
    };

    const EditorKeyEvent enter{EditorKeyEvent::Kind::down, Qt::Key_Return};
    EXPECT_TRUE(tool.onKeyEvent(enter, {}));
    EXPECT_EQ(tool.handler->lastAction, complete);
    EXPECT_EQ(tool.handler->calls, QStringList{"onToolActionSelected"});

    // Enter up, or another key, goes to the handler, which does not consume it.
    EXPECT_FALSE(tool.onKeyEvent({EditorKeyEvent::Kind::up, Qt::Key_Return}, {}));
    EXPECT_FALSE(tool.onKeyEvent({EditorKeyEvent::Kind::down, Qt::Key_A}, {}));
    EXPECT_EQ(tool.handler->calls.count("onKeyEvent"), 2);
}

TEST(ToolCubit, EnterWithoutDoneOrCompleteStepIsNotConsumed)
{
    ActiveToolFixture fixture({});
    EXPECT_FALSE(fixture.tool->onKeyEvent({EditorKeyEvent::Kind::down, Qt::Key_Enter}, {}));
    EXPECT_EQ(fixture.tool->handler->calls, QStringList{"onKeyEvent"});
}

TEST(ToolCubit, OffersScreenInputToEveryDelegateAndSubscribesOnce)
{
    ActiveToolFixture fixture({});
    FakeFigureTool delegate(typeid(FakeFigure));
    int delivered = 0;
    fixture.tool->addDelegate(delegate, [&delivered](const ToolStatePtr &) { ++delivered; });
    fixture.tool->addDelegate(delegate, [&delivered](const ToolStatePtr &) { ++delivered; });
    EXPECT_EQ(fixture.tool->delegates().size(), 1u);
    EXPECT_EQ(&delegate.editorCubit(), fixture.editor.get());

    delegate.activate(fakeFigure("d"));
    fixture.settle();
    EXPECT_EQ(delivered, 1);

    fixture.tool->onPointerDown(PointerType::primary, {1, 1}, {2, 2});
    fixture.tool->onTap({1, 1}, {2, 2});
    fixture.tool->onPanStart({1, 1}, {2, 2});
    EXPECT_EQ(delegate.handler->calls, (QStringList{"onPointerDown", "onTap", "onPanStart"}));
    EXPECT_EQ(fixture.tool->handler->calls, (QStringList{"onPointerDown", "onTap", "onPanStart"}));

    fixture.tool->removeDelegate(delegate);
    delegate.publishStep(4);
    fixture.settle();
    EXPECT_EQ(delivered, 1);
}

TEST(ToolCubit, RemovingAnUnknownDelegateQuietlyDoesNothing)
{
    ActiveToolFixture fixture({});
    FakeFigureTool stranger(typeid(FakeFigure));
    fixture.tool->removeDelegate(stranger, false);
    EXPECT_TRUE(fixture.tool->delegates().empty());
    EXPECT_TRUE(fixture.reports->messages.isEmpty());
}

TEST(ToolCubit, RestoreWithADelegateNeedsStateExtraction)
{
    ActiveToolFixture fixture({});
    FakeFigureTool delegate(typeid(FakeFigure));
    fixture.tool->addDelegate(delegate, [](const ToolStatePtr &) {});
    const ToolStatePtr before = fixture.tool->state();
    try {
        fixture.tool->restoreState(ToolStatePtr(editState(typeid(FakeFigure), fakeFigure("a"), 9)));
        FAIL() << "restore without extraction succeeded";
    } catch (const std::logic_error &error) {
        EXPECT_STREQ(error.what(), "State extraction must be implemented for FakeFigureTool");
    }
    EXPECT_TRUE(fixture.tool->state().isSameObject(before));
}

TEST(ToolCubit, ActionsAndHandlesTheStateDoesNotOfferAreReportedAndStillHandled)
{
    ActiveToolFixture fixture({movable("h1")});
    FakeFigureTool &tool = *fixture.tool;
    tool.handler->respond = [](const QString &, const ToolStatePtr &) {
        return OptionalToolStateStream(streamOf({}));
    };

    const ToolActionPtr done(std::make_shared<ToolActionDone>());
    EXPECT_TRUE(tool.onToolActionSelected(done));
    EXPECT_TRUE(fixture.reports->hasMessageStartingWith(
        "Action not supported by state. Action: ToolActionDone(isAvailable: true). State: "
        "FakeEditToolState"));
    EXPECT_EQ(tool.handler->lastAction, done);

    EXPECT_TRUE(tool.onHandleTap(movable("nope")));
    EXPECT_TRUE(fixture.reports->hasMessageStartingWith(
        "Handle tap fired for an unknown handle. Handle: "));

    const HandlePtr withActions(
        std::make_shared<DefaultHandle>("h1", QPointF(), std::vector<HandleActionPtr>{}));
    try {
        tool.onHandleActionSelected(withActions,
                                    HandleActionPtr(std::make_shared<DeleteHandleAction>()));
    } catch (const std::logic_error &) {
        // The fake handler keeps the base behaviour for handle actions.
    }
    EXPECT_TRUE(
        fixture.reports->hasMessageStartingWith("Action not supported by handle. Action: "));
}

TEST(ToolCubit, ReadingTheEditorBeforeBindingFails)
{
    FakeFigureTool unbound(typeid(FakeFigure));
    EXPECT_THROW((void)unbound.editorCubit(), std::logic_error);
    FakeFigureTool other(typeid(FakeFigure));
    EXPECT_THROW(unbound.addDelegate(other, [](const ToolStatePtr &) {}), std::logic_error);
}

TEST(ToolCubit, NonFigureStatesListenToFixedInputs)
{
    const FakeNonFigureTool::State state("HidePointsOutsideSelectionCubit");
    EXPECT_TRUE(state.listensToScreenTap);
    EXPECT_TRUE(state.listensToScreenDoubleTap);
    EXPECT_TRUE(state.listensToScreenMousePointerMoveWithNoButtonsPressed);
    EXPECT_TRUE(state.listensToScreenPan());
    EXPECT_FALSE(state.listensToScreenPointerDown);
}

TEST(ToolCubit, PointerTypeFollowsTheButtonsMask)
{
    EXPECT_EQ(pointerTypeFromButtons(1), PointerType::primary);
    EXPECT_EQ(pointerTypeFromButtons(2), PointerType::secondary);
    EXPECT_EQ(pointerTypeFromButtons(3), PointerType::primary);
    EXPECT_EQ(pointerTypeFromButtons(4), PointerType::tertiary);
    EXPECT_EQ(pointerTypeFromButtons(6), PointerType::primary);
    EXPECT_EQ(pointerTypeText(PointerType::secondary), "PointerType.secondary");
}

} // namespace
} // namespace annotation_editor
