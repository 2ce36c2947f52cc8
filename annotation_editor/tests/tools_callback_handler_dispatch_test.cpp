#include "annotation_editor/tests/editor_test_support.h"
#include "annotation_editor/tools/common/handles_3d.h"

#include <gtest/gtest.h>

namespace annotation_editor {
namespace {

using namespace annotation_editor::test;

// The fake tool active on figure "a" (value 0) with one movable handle "h".
struct DispatchFixture : EditorFixture
{
    DispatchFixture() : EditorFixture(Options{{fakeFigure("a")}})
    {
        tool->handles = {HandlePtr(std::make_shared<MovableHandle>("h", QPointF(1, 1)))};
        editor->onFigureActivated(editor->state().figures[0]);
        settle();
        reports->clear();
    }

    [[nodiscard]] ToolStatePtr stepState(int step) const
    {
        auto next = std::static_pointer_cast<FakeEditToolState>(tool->state()->clone());
        next->step = step;
        return ToolStatePtr(next);
    }
    [[nodiscard]] int toolStep() const { return tool->state().as<FakeEditToolState>()->step; }
};

TEST(CallbackHandlerDispatch, PublishesEveryStateOfAHandlerStreamInOrder)
{
    DispatchFixture fixture;
    std::vector<int> steps;
    fixture.tool->listen(fixture.tool, [&steps](const ToolStatePtr &state) {
        if (auto edit = state.as<FakeEditToolState>())
            steps.push_back(edit->step);
    });
    fixture.tool->handler->respond = [&](const QString &, const ToolStatePtr &) {
        return OptionalToolStateStream(
            streamOf({fixture.stepState(1), fixture.stepState(2), fixture.stepState(3)}));
    };
    fixture.tool->onTap({0, 0}, {0, 0});
    fixture.settle();
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
}

TEST(CallbackHandlerDispatch, AnActionWithoutAStreamIsNotHandled)
{
    DispatchFixture fixture;
    EXPECT_FALSE(fixture.tool->onToolActionSelected(
        ToolActionPtr(std::make_shared<ToolActionCompleteStep>())));
    EXPECT_EQ(fixture.tool->handler->calls, QStringList{"onToolActionSelected"});
}

TEST(CallbackHandlerDispatch, AKeyConsumedByADelegateNeverReachesTheHandler)
{
    DispatchFixture fixture;
    FakeFigureTool delegate(typeid(FakeFigure));
    fixture.tool->addDelegate(delegate, [](const ToolStatePtr &) {});
    delegate.activate(fakeFigure("d"));
    delegate.handler->respond = [](const QString &, const ToolStatePtr &) {
        return OptionalToolStateStream(streamOf({}));
    };
    EXPECT_TRUE(fixture.tool->onKeyEvent({EditorKeyEvent::Kind::down, Qt::Key_A}, {}));
    EXPECT_EQ(delegate.handler->calls, QStringList{"onKeyEvent"});
    EXPECT_TRUE(fixture.tool->handler->calls.isEmpty());
}

TEST(CallbackHandlerDispatch, ADoubleTapReachesTheHandlerAndPublishesNothing)
{
    DispatchFixture fixture;
    const ToolStatePtr before = fixture.tool->state();
    fixture.tool->handler->respond = [&](const QString &, const ToolStatePtr &) {
        return OptionalToolStateStream(streamOf({fixture.stepState(5)}));
    };
    fixture.tool->onDoubleTap({3, 3});
    fixture.settle();
    EXPECT_EQ(fixture.tool->handler->calls, QStringList{"onDoubleTap"});
    EXPECT_TRUE(fixture.tool->state().isSameObject(before));
}

TEST(CallbackHandlerDispatch, A3dHandleTapReachesTheDelegateAndTheToolsHandler)
{
    DispatchFixture fixture;
    const HandlePtr arrow(std::make_shared<MoveObject3dHandle>(
        "arrow", QVector3D(), QVector3D(1, 0, 0), HandleStatusInSimilarHandlesGroup::noneActive,
        MoveObject3dHandleDirectionType::longitudinal));
    FakeFigureTool delegate(typeid(FakeFigure));
    delegate.handles = {arrow};
    fixture.tool->addDelegate(delegate, [](const ToolStatePtr &) {});
    delegate.activate(fakeFigure("d"));

    fixture.tool->onHandle3dTap(arrow);
    EXPECT_EQ(delegate.handler->calls, QStringList{"onHandle3dTap"});
    EXPECT_EQ(fixture.tool->handler->calls, QStringList{"onHandle3dTap"});
    EXPECT_EQ(fixture.tool->handler->lastHandle, arrow);
}

TEST(CallbackHandlerDispatch, AHandleMoveGivesTheHandlerTheStatesOwnHandle)
{
    DispatchFixture fixture;
    fixture.tool->onHandleSelectionChanged(
        HandlePtr(std::make_shared<MovableHandle>("h", QPointF(1, 1))), true);
    fixture.tool->handler->respond = [](const QString &, const ToolStatePtr &) {
        return OptionalToolStateStream(streamOf({}));
    };
    const HandlePtr stale(std::make_shared<MovableHandle>("h", QPointF(1, 1), false));
    EXPECT_TRUE(fixture.tool->onHandleMoved(stale, PointerType::secondary, {4, 0}));
    ASSERT_TRUE(fixture.tool->handler->lastHandle);
    EXPECT_TRUE(fixture.tool->handler->lastHandle->selected());
    EXPECT_EQ(fixture.tool->handler->lastDelta, QPointF(4, 0));
    EXPECT_EQ(fixture.tool->handler->lastPointerType, PointerType::secondary);
}

TEST(CallbackHandlerDispatch, BaseHandlerFailuresNameTheState)
{
    DispatchFixture fixture;
    const HandlePtr handle = fixture.tool->state()->handles[0];
    try {
        fixture.tool->onHandleMoved(handle, PointerType::primary, {1, 0});
        FAIL() << "an unhandled move passed";
    } catch (const std::logic_error &error) {
        EXPECT_TRUE(
            QString::fromUtf8(error.what())
                .startsWith("Handle movement not handled. State: FakeEditToolState. Handle: "));
    }
    try {
        fixture.tool->onToolActionOptionSelected(
            ToolActionPtr(std::make_shared<ToolActionCompleteStep>()), 3);
        FAIL() << "an unhandled option passed";
    } catch (const std::logic_error &error) {
        EXPECT_STREQ(error.what(), "Option selection not handled. State: FakeEditToolState. "
                                   "Action: ToolActionCompleteStep(). Option: 3");
    }
    // A configured action fails inside its stream: logged, and the state stays.
    const ToolStatePtr before = fixture.tool->state();
    EXPECT_TRUE(fixture.tool->onToolActionWithConfigSelected(
        ToolActionPtr(std::make_shared<ToolActionCompleteStep>()),
        std::make_shared<ToolActionConfig>()));
    fixture.settle();
    EXPECT_TRUE(
        fixture.reports->hasErrorContaining("Tool action with config not handled. State: "
                                            "FakeEditToolState. Action: ToolActionCompleteStep()"));
    EXPECT_TRUE(fixture.tool->state().isSameObject(before));
}

TEST(CallbackHandlerDispatch, AStreamThatFailsKeepsWhatItPublishedAndIsReported)
{
    DispatchFixture fixture;
    fixture.tool->handler->respond = [&](const QString &, const ToolStatePtr &) {
        return OptionalToolStateStream([](ToolStatePtr first) -> ToolStateStream {
            co_yield first;
            throw std::runtime_error("stroke lost");
        }(fixture.stepState(7)));
    };
    fixture.tool->onTap({0, 0}, {0, 0});
    fixture.settle();
    EXPECT_EQ(fixture.toolStep(), 7);
    EXPECT_TRUE(fixture.reports->hasErrorContaining("stroke lost"));
}

TEST(CallbackHandlerDispatch, AnOlderStreamNeverPublishesOverANewerState)
{
    DispatchFixture fixture;
    int calls = 0;
    fixture.tool->handler->respond = [&](const QString &, const ToolStatePtr &) {
        ++calls;
        if (calls == 1)
            return OptionalToolStateStream(delayedStreamOf(
                {fixture.stepState(1), fixture.stepState(2)}, std::chrono::milliseconds(20)));
        return OptionalToolStateStream(streamOf({fixture.stepState(10)}));
    };
    fixture.tool->onTap({0, 0}, {0, 0});
    fixture.tool->onTap({0, 0}, {0, 0});
    EXPECT_EQ(fixture.toolStep(), 10);
    testing_support::waitUntil([] { return false; }, 80);
    EXPECT_EQ(fixture.toolStep(), 10);
}

TEST(CallbackHandlerDispatch, ClosingTheToolStopsItsStreams)
{
    DispatchFixture fixture;
    fixture.tool->handler->respond = [&](const QString &, const ToolStatePtr &) {
        return OptionalToolStateStream(
            delayedStreamOf({fixture.stepState(1)}, std::chrono::milliseconds(10)));
    };
    fixture.tool->onTap({0, 0}, {0, 0});
    const ToolStatePtr before = fixture.tool->state();
    fixture.tool->close();
    testing_support::waitUntil([] { return false; }, 50);
    EXPECT_TRUE(fixture.tool->state().isSameObject(before));
    EXPECT_TRUE(fixture.reports->errors.isEmpty());
}

TEST(CallbackHandlerDispatch, AStateWithoutAHandlerOrAnUnboundToolFails)
{
    DispatchFixture fixture;
    fixture.tool->onDeactivated();
    EXPECT_EQ(fixture.tool->getCurrentStateCallbackHandler(), nullptr);
    EXPECT_THROW(fixture.tool->onTap({0, 0}, {0, 0}), std::out_of_range);

    FakeFigureTool unbound(typeid(FakeFigure));
    EXPECT_THROW(unbound.onTap({0, 0}, {0, 0}), std::logic_error);
}

TEST(CallbackHandlerDispatch, HandlersAreChosenByTheExactStateClass)
{
    DispatchFixture fixture;
    fixture.tool->publish(ToolStatePtr(
        std::make_shared<FakeOtherEditToolState>(typeid(FakeFigure), fakeFigure("a"))));
    fixture.tool->onTap({0, 0}, {0, 0});
    EXPECT_EQ(fixture.tool->otherHandler->calls, QStringList{"onTap"});
    EXPECT_TRUE(fixture.tool->handler->calls.isEmpty());
}

TEST(CallbackHandlerDispatch, HandlersProcessCoordinatesThroughTheEditor)
{
    EditorFixture fixture(EditorFixture::Options{
        {fakeFigure("a")}, false, false, {}, std::make_shared<SnapToPixelCoordinatesProcessor>()});
    fixture.editor->onFigureActivated(fixture.editor->state().figures[0]);
    fixture.tool->onTap({0, 0}, {2.5, -2.5});
    EXPECT_EQ(fixture.tool->handler->lastPosition, QPointF(3, -3));
}

} // namespace
} // namespace annotation_editor
