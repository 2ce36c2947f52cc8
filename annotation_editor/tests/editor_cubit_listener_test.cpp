// Editor listeners (the listen-when protocol, the figures tracker, the touched-frames
// listener) and the common editor view that provides the editor and stacks chrome over canvas.

#include "annotation_editor/common/annotation_editor_common_ui.h"
#include "annotation_editor/editor/editor_cubit_listener.h"
#include "annotation_editor/tests/editor_test_support.h"
#include "annotation_editor/tools/common/handles_2d.h"

#include "kestrum_common/utils/tree_provider.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace annotation_editor;
using namespace annotation_editor::test;
using kestrum::common::LidarFrameKey;

// Records the states a listener heard, gated by an optional listen-when callback.
struct HeardStates
{
    std::vector<EditorCubitState> states;

    std::shared_ptr<CallbackBasedEditorCubitListener>
    listener(CallbackBasedEditorCubitListener::ListenWhen listenWhen = {})
    {
        return std::make_shared<CallbackBasedEditorCubitListener>(
            [this](QObject &, const EditorCubitState &state) { states.push_back(state); },
            std::move(listenWhen));
    }
};

EditorFixture::Options listenerFixtureOptions(std::vector<FigurePtr> figures)
{
    EditorFixture::Options options;
    options.figures = std::move(figures);
    return options;
}

TEST(EditorCubitListener, ListenWhenSeesEachPreviousAndNewState)
{
    EditorFixture fixture(listenerFixtureOptions({fakeFigure("a")}));
    QObject context;
    std::vector<std::pair<std::size_t, std::size_t>> asked;
    HeardStates heard;
    attachEditorCubitListener(
        *fixture.editor, context,
        heard.listener([&asked](const EditorCubitState &previous, const EditorCubitState &next) {
            asked.emplace_back(previous.figures.size(), next.figures.size());
            return next.figures.size() != 2;
        }));
    fixture.editor->addFigure(fakeFigure("b"));
    fixture.editor->addFigure(fakeFigure("c"));
    fixture.settle();

    EXPECT_EQ(asked, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 2}, {2, 3}}));
    ASSERT_EQ(heard.states.size(), 1u);
    EXPECT_EQ(uidsOf(heard.states[0].figures), (QStringList{"a", "b", "c"}));
}

TEST(EditorCubitListener, WithoutListenWhenEveryStateIsHeard)
{
    EditorFixture fixture(listenerFixtureOptions({}));
    QObject context;
    HeardStates heard;
    attachEditorCubitListener(*fixture.editor, context, heard.listener());
    fixture.editor->addFigure(fakeFigure("a"));
    fixture.editor->addFigure(fakeFigure("b"));
    fixture.editor->removeFigureByUid("a");
    fixture.settle();
    EXPECT_EQ(heard.states.size(), 3u);

    const auto noOp = CallbackBasedEditorCubitListener::noOp();
    EXPECT_TRUE(noOp->listenWhen(fixture.editor->state(), fixture.editor->state()));
    EXPECT_NO_THROW(noOp->listen(context, fixture.editor->state()));
}

TEST(EditorCubitListener, AThrowingListenerIsReportedAndKeepsListening)
{
    EditorFixture fixture(listenerFixtureOptions({}));
    QObject context;
    int calls = 0;
    attachEditorCubitListener(*fixture.editor, context,
                              std::make_shared<CallbackBasedEditorCubitListener>(
                                  [&calls](QObject &, const EditorCubitState &) {
                                      ++calls;
                                      throw std::runtime_error("listener broke");
                                  }));
    fixture.editor->addFigure(fakeFigure("a"));
    fixture.editor->addFigure(fakeFigure("b"));
    fixture.settle();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(fixture.reports->errors.count("listener broke"), 2);
}

TEST(CurrentFiguresTrackingEditorCubitListener, ListsStoredFiguresThenTheActiveOne)
{
    auto reports = std::make_shared<CaptureReportSink>();
    CurrentFiguresTrackingEditorCubitListener tracker(reports);
    EXPECT_TRUE(tracker.currentFigures().empty());
    QObject context;

    EditorCubitState state;
    state.figures = FigureList({fakeFigure("a"), fakeFigure("b")});
    tracker.listen(context, state);
    ASSERT_EQ(tracker.currentFigures().size(), 2u);
    EXPECT_EQ(reports->traces.back(),
              "FIGURES WATCHER: listen called - figures=2 fromState=2 fromActiveTool=false");

    // The active figure may also be in the stored list: it is listed twice.
    state.activeFigureToolState = editState(typeid(FakeFigure), fakeFigure("a", 7));
    tracker.listen(context, state);
    QStringList uids;
    for (const auto &figure : tracker.currentFigures())
        uids << figure->uid();
    EXPECT_EQ(uids, (QStringList{"a", "b", "a"}));
    EXPECT_EQ(fakeValue(tracker.currentFigures().back()), 7);
    EXPECT_EQ(reports->traces.back(),
              "FIGURES WATCHER: listen called - figures=3 fromState=2 fromActiveTool=true");

    // A tool state without a figure adds nothing.
    state.activeFigureToolState = editState(typeid(FakeFigure), FigurePtr());
    tracker.listen(context, state);
    EXPECT_EQ(tracker.currentFigures().size(), 2u);
}

// The lasso editing state of the segmentation tool, with the frames its selection touched.
class FakeLassoEditingState final : public ToolStateOf<FakeLassoEditingState, FigureToolCubitState>,
                                    public LassoSegmentationEditingStateKind
{
public:
    FakeLassoEditingState(std::optional<std::vector<LidarFrameKey>> keys, int step = 0)
        : ToolStateOf(typeid(FakeFigure), {}, fakeFigure("segmentation"), {}),
          keys(std::move(keys)), step(step)
    {}
    [[nodiscard]] std::optional<std::vector<LidarFrameKey>> touchedFrameKeys() const override
    {
        return keys;
    }

    std::optional<std::vector<LidarFrameKey>> keys;
    int step;

protected:
    [[nodiscard]] bool equalsOwnMembers(const ToolCubitState &other) const override
    {
        const auto &lasso = static_cast<const FakeLassoEditingState &>(other);
        return FigureToolCubitState::equalsOwnMembers(other) && lasso.keys == keys &&
               lasso.step == step;
    }
};

class RecordingFrameKeysReceiver final : public UpdatedFrameKeysReceiver
{
public:
    void updateFrameKeys(const std::vector<LidarFrameKey> &keys) override
    {
        received.push_back(keys);
    }
    std::vector<std::vector<LidarFrameKey>> received;
};

EditorCubitState stateWithTool(FigureToolStatePtr toolState)
{
    EditorCubitState state;
    state.activeFigureToolState = std::move(toolState);
    return state;
}

TEST(UpdatedFrameKeysListener, FiresOnlyWhenTheLassoEditingStateChanges)
{
    const std::vector<LidarFrameKey> keys{{QStringLiteral("f1"), 1}, {QStringLiteral("f3"), 3}};
    const EditorCubitState none;
    const auto lasso = stateWithTool(std::make_shared<FakeLassoEditingState>(keys));
    const auto equalLasso = stateWithTool(std::make_shared<FakeLassoEditingState>(keys));
    const auto nextLasso = stateWithTool(std::make_shared<FakeLassoEditingState>(keys, 1));
    const auto otherTool = stateWithTool(editState(typeid(FakeFigure), fakeFigure("a")));
    struct Case
    {
        const char *name;
        const EditorCubitState &previous;
        const EditorCubitState &next;
        bool fires;
    };
    const Case cases[] = {
        {"lasso starts", none, lasso, true},
        {"lasso changes", lasso, nextLasso, true},
        {"equal lasso state", lasso, equalLasso, false},
        {"another tool state", lasso, otherTool, false},
        {"no tool", lasso, none, false},
    };
    UpdatedFrameKeysListener listener;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listener.listenWhen(c.previous, c.next), c.fires);
    }
}

TEST(UpdatedFrameKeysListener, HandsTheTouchedFramesToTheProvidedReceiver)
{
    const std::vector<LidarFrameKey> keys{{QStringLiteral("f1"), 1}, {QStringLiteral("f3"), 3}};
    RecordingFrameKeysReceiver receiver;
    QObject provider;
    kestrum::common::provideToTree<UpdatedFrameKeysReceiver>(provider, &receiver);
    QObject context(&provider);
    UpdatedFrameKeysListener listener;

    listener.listen(context, stateWithTool(std::make_shared<FakeLassoEditingState>(keys)));
    listener.listen(context, stateWithTool(std::make_shared<FakeLassoEditingState>(std::nullopt)));
    listener.listen(context, stateWithTool(editState(typeid(FakeFigure), fakeFigure("a"))));
    ASSERT_EQ(receiver.received.size(), 1u);
    EXPECT_EQ(receiver.received[0], keys);
}

const HandlePtr kCommonUiHandle(std::make_shared<MovableHandle>("h", QPointF(10, 10)));

// An editor whose figure "a" is being edited by a tool that offers one handle.
struct CommonUiEditor : EditorFixture
{
    CommonUiEditor() : EditorFixture(listenerFixtureOptions({fakeFigure("a")}))
    {
        tool->handles = {kCommonUiHandle};
        tool->handler->respond = [](const QString &, const ToolStatePtr &) {
            return OptionalToolStateStream(streamOf({}));
        };
        editor->onFigureActivated(editor->state().figures[0]);
        settle();
    }
};

// Builds the common view around a fixture's editor, with a labelled canvas inside a chrome
// widget that keeps the deselection callback.
struct CommonUiFixture
{
    explicit CommonUiFixture(std::optional<std::vector<EditorCubitListenerPtr>> listeners)
    {
        AnnotationEditorCommonUi::Setup setup;
        setup.editorCubitListeners = std::move(listeners);
        setup.editorCubitGetter = [this](QWidget &) -> EditorCubit & { return *editor.editor; };
        setup.canvasBuilder = [this](QWidget &) {
            canvas = new QLabel(QStringLiteral("canvas"));
            canvas->setObjectName(QStringLiteral("canvas"));
            return canvas;
        };
        setup.nonCanvasViewBuilder = [this](QWidget &, std::function<void()> onDeselect,
                                            QWidget *child) {
            deselect = std::move(onDeselect);
            auto *chrome = new QWidget;
            chrome->setObjectName(QStringLiteral("chrome"));
            auto *layout = new QVBoxLayout(chrome);
            layout->addWidget(child);
            return chrome;
        };
        view = std::make_unique<AnnotationEditorCommonUi>(std::move(setup));
    }

    CommonUiEditor editor;
    QLabel *canvas = nullptr;
    std::function<void()> deselect;
    std::unique_ptr<AnnotationEditorCommonUi> view;
};

TEST(AnnotationEditorCommonUi, WithoutListenersBuildsChromeAroundTheCanvas)
{
    CommonUiFixture fixture(std::nullopt);
    ASSERT_EQ(fixture.view->listeners().size(), 1u);
    EXPECT_TRUE(fixture.view->listeners()[0]->listenWhen(fixture.editor.editor->state(),
                                                         fixture.editor.editor->state()));

    auto *chrome = fixture.view->findChild<QWidget *>(QStringLiteral("chrome"));
    ASSERT_NE(chrome, nullptr);
    EXPECT_EQ(chrome->parentWidget(), fixture.view.get());
    EXPECT_EQ(fixture.canvas->parentWidget(), chrome);
    EXPECT_EQ(kestrum::common::findProvided<EditorCubit>(fixture.canvas),
              fixture.editor.editor.get());
    EXPECT_EQ(&fixture.view->editorCubit(), fixture.editor.editor.get());

    // The view leaves the editor open when it goes away.
    fixture.view.reset();
    EXPECT_FALSE(fixture.editor.editor->isClosed());
}

TEST(AnnotationEditorCommonUi, DeselectionFromTheChromeReachesTheEditor)
{
    CommonUiFixture fixture(std::nullopt);
    EditorCubit &editor = *fixture.editor.editor;
    editor.onHandleSelectionChanged(kCommonUiHandle, true);
    ASSERT_TRUE(fixture.editor.tool->state()->hasSelectedHandle());
    ASSERT_TRUE(fixture.deselect);
    fixture.deselect();
    EXPECT_FALSE(fixture.editor.tool->state()->hasSelectedHandle());

    // A callback kept past the view does nothing.
    editor.onHandleSelectionChanged(kCommonUiHandle, true);
    auto deselect = fixture.deselect;
    fixture.view.reset();
    deselect();
    EXPECT_TRUE(fixture.editor.tool->state()->hasSelectedHandle());
}

TEST(AnnotationEditorCommonUi, GivenListenersHearTheEditorWithTheViewAsContext)
{
    std::vector<QObject *> contexts;
    auto listener = std::make_shared<CallbackBasedEditorCubitListener>(
        [&contexts](QObject &context, const EditorCubitState &) { contexts.push_back(&context); });
    auto tracker = std::make_shared<CurrentFiguresTrackingEditorCubitListener>(
        std::make_shared<CaptureReportSink>());
    CommonUiFixture fixture(std::vector<EditorCubitListenerPtr>{listener, tracker});
    ASSERT_EQ(fixture.view->listeners().size(), 2u);

    fixture.editor.editor->addFigure(fakeFigure("b"));
    fixture.editor.settle();
    ASSERT_EQ(contexts.size(), 1u);
    EXPECT_EQ(contexts[0], fixture.view.get());
    // "b" stored, "a" being edited.
    ASSERT_EQ(tracker->currentFigures().size(), 2u);
    EXPECT_EQ(tracker->currentFigures()[0]->uid(), "b");
    EXPECT_EQ(tracker->currentFigures()[1]->uid(), "a");

    fixture.view.reset();
    fixture.editor.editor->addFigure(fakeFigure("c"));
    fixture.editor.settle();
    EXPECT_EQ(contexts.size(), 1u);
}

} // namespace
