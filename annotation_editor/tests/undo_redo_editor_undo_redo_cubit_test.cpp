#include "annotation_editor/tests/editor_test_support.h"
#include "annotation_editor/undo_redo/editor_undo_redo_cubit.h"

#include <gtest/gtest.h>

namespace annotation_editor {
namespace {

using namespace annotation_editor::test;

// Adds or removes one figure and counts its calls.
class AddFigureCommand final : public EditorUndoCommand
{
public:
    explicit AddFigureCommand(QString uid) : m_uid(std::move(uid)) {}
    void undo(EditorCubit &editor) override
    {
        ++undos;
        if (fail)
            throw std::runtime_error("command failed");
        editor.removeFigureByUid(m_uid);
    }
    void redo(EditorCubit &editor) override
    {
        ++redos;
        editor.addFigure(fakeFigure(m_uid));
    }

    int undos = 0;
    int redos = 0;
    bool fail = false;

private:
    QString m_uid;
};

struct UndoFixture : EditorFixture
{
    explicit UndoFixture(std::vector<FigurePtr> figures)
        : EditorFixture(Options{std::move(figures)})
    {
        settle();
        undo = std::make_unique<EditorUndoRedoCubit>(*editor);
    }

    [[nodiscard]] std::size_t historySize() const { return undo->state().history.size(); }

    // Activates "a", drags it over `steps` intermediate states and drops it at `value`.
    void drag(int steps, int value)
    {
        for (int step = 1; step <= steps; ++step)
            tool->publishStep(step, step, false);
        tool->publishStep(steps + 1, value, true);
        settle();
    }

    std::unique_ptr<EditorUndoRedoCubit> undo;
};

TEST(EditorUndoRedo, StartsWithOneSnapshotThatCannotBeUndone)
{
    UndoFixture fixture({fakeFigure("a")});
    EXPECT_EQ(fixture.editor->undoRedoCubit(), fixture.undo.get());
    EXPECT_FALSE(fixture.undo->state().canUndo());
    EXPECT_FALSE(fixture.undo->state().canRedo());
    fixture.undo->undo();
    EXPECT_EQ(fixture.historySize(), 1u);
}

TEST(EditorUndoRedo, ActivatingAndFinishingRecordsTwoSnapshotsThatUndoBack)
{
    UndoFixture fixture({fakeFigure("a"), fakeFigure("b")});
    const auto initial = fixture.editor->state();
    fixture.editor->onFigureActivated(fakeFigure("a"));
    fixture.settle();
    auto finish = fixture.editor->onFigureToolFinished(true);
    fixture.settle();
    EXPECT_EQ(fixture.historySize(), 3u);
    EXPECT_EQ(uidsOf(fixture.editor->state().figures), (QStringList{"b", "a"}));

    fixture.undo->undo();
    fixture.settle();
    EXPECT_EQ(fixture.editor->state().activeFigureToolState->figure->uid(), "a");
    fixture.undo->undo();
    fixture.settle();
    EXPECT_EQ(fixture.editor->state().figures, initial.figures);
    EXPECT_EQ(fixture.historySize(), 1u);
    EXPECT_EQ(fixture.undo->state().redos.size(), 2u);
    fixture.undo->undo();
    EXPECT_EQ(fixture.undo->state().redos.size(), 2u);

    fixture.undo->redo();
    fixture.settle();
    EXPECT_EQ(fixture.historySize(), 2u);
    EXPECT_EQ(fixture.editor->state().activeFigureToolState->figure->uid(), "a");
}

TEST(EditorUndoRedo, ADragIsOneSnapshotWhileTheEditorMirrorsEveryStep)
{
    UndoFixture fixture({fakeFigure("a")});
    fixture.editor->onFigureActivated(fakeFigure("a"));
    fixture.settle();
    fixture.published.clear();
    fixture.drag(5, 42);
    EXPECT_EQ(fixture.published.size(), 6u);
    EXPECT_EQ(fixture.historySize(), 3u);
    EXPECT_EQ(
        fakeValue(fixture.undo->state().history.back().snapshot->activeFigureToolState->figure),
        42);

    fixture.undo->undo();
    fixture.settle();
    EXPECT_EQ(fakeValue(fixture.editor->state().activeFigureToolState->figure), 0);
    EXPECT_EQ(fakeValue(fixture.tool->state().as<FakeEditToolState>()->figure), 0);
    EXPECT_EQ(fixture.historySize(), 2u);
    fixture.undo->redo();
    fixture.settle();
    EXPECT_EQ(fakeValue(fixture.editor->state().activeFigureToolState->figure), 42);
    EXPECT_EQ(fixture.historySize(), 3u);
    EXPECT_TRUE(fixture.undo->state().redos.empty());
}

TEST(EditorUndoRedo, RecordsNothingForSelectionOnlyOrToolFreeChanges)
{
    UndoFixture fixture({fakeFigure("a")});
    fixture.editor->addFigure(fakeFigure("b"));
    fixture.editor->changeNonSelectedFiguresOpacity(0.5);
    fixture.settle();
    EXPECT_EQ(fixture.historySize(), 1u);

    fixture.tool->handles = {HandlePtr(std::make_shared<MovableHandle>("h", QPointF()))};
    fixture.editor->onFigureActivated(fakeFigure("a"));
    fixture.settle();
    const auto recorded = fixture.historySize();
    fixture.editor->onHandleSelectionChanged(fixture.tool->state()->handles[0], true);
    fixture.settle();
    EXPECT_TRUE(fixture.editor->state().activeFigureToolState->hasSelectedHandle());
    EXPECT_EQ(fixture.historySize(), recorded);
}

TEST(EditorUndoRedo, NewEntriesEmptyTheRedos)
{
    UndoFixture fixture({fakeFigure("a")});
    fixture.editor->onFigureActivated(fakeFigure("a"));
    fixture.settle();
    fixture.drag(1, 7);
    fixture.undo->undo();
    fixture.settle();
    ASSERT_TRUE(fixture.undo->state().canRedo());
    fixture.drag(1, 8);
    EXPECT_FALSE(fixture.undo->state().canRedo());

    fixture.undo->undo();
    fixture.settle();
    ASSERT_TRUE(fixture.undo->state().canRedo());
    fixture.undo->pushCommand(std::make_shared<AddFigureCommand>("c"));
    EXPECT_FALSE(fixture.undo->state().canRedo());
}

TEST(EditorUndoRedo, UndoingACommandRestoresNoSnapshot)
{
    UndoFixture fixture({fakeFigure("a")});
    fixture.editor->onFigureActivated(fakeFigure("a"));
    fixture.settle();
    fixture.drag(1, 5);
    auto command = std::make_shared<AddFigureCommand>("c");
    fixture.editor->addFigure(fakeFigure("c"));
    fixture.undo->pushCommand(command);
    fixture.tool->publishStep(20, 6);
    fixture.settle();

    // The snapshot entry restores the snapshot before the command (taken before "c" existed).
    fixture.undo->undo();
    fixture.settle();
    EXPECT_EQ(fakeValue(fixture.editor->state().activeFigureToolState->figure), 5);
    EXPECT_FALSE(fixture.editor->state().figures.containsUid("c"));
    EXPECT_EQ(command->undos, 0);

    fixture.undo->undo();
    fixture.settle();
    EXPECT_EQ(command->undos, 1);
    EXPECT_FALSE(fixture.editor->state().figures.containsUid("c"));
    EXPECT_EQ(fakeValue(fixture.editor->state().activeFigureToolState->figure), 5);

    fixture.undo->redo();
    fixture.undo->redo();
    fixture.settle();
    EXPECT_EQ(command->redos, 1);
    EXPECT_EQ(fakeValue(fixture.editor->state().activeFigureToolState->figure), 6);
    EXPECT_TRUE(fixture.editor->state().figures.containsUid("c"));
    fixture.undo->undo();
    fixture.settle();
    EXPECT_EQ(fakeValue(fixture.editor->state().activeFigureToolState->figure), 5);
    EXPECT_EQ(command->undos, 1);
}

TEST(EditorUndoRedo, AFailingCommandIsReportedAndLeavesTheHistory)
{
    UndoFixture fixture({});
    auto command = std::make_shared<AddFigureCommand>("c");
    command->fail = true;
    fixture.undo->pushCommand(command);
    const auto before = fixture.undo->state();
    EXPECT_NO_THROW(fixture.undo->undo());
    EXPECT_EQ(fixture.undo->state(), before);
    EXPECT_TRUE(fixture.reports->hasErrorContaining("command failed"));

    // The subscription is back: a tool change is still recorded.
    fixture.editor->onFigureCreateRequested(typeid(FakeFigure));
    fixture.settle();
    EXPECT_EQ(fixture.historySize(), 3u);
}

TEST(EditorUndoRedo, SnapshotsShareTheFiguresThatDidNotChange)
{
    std::vector<FigurePtr> figures;
    for (int index = 0; index < 100; ++index)
        figures.push_back(fakeFigure(QStringLiteral("f%1").arg(index)));
    UndoFixture fixture(figures);
    fixture.editor->onFigureActivated(figures[0]);
    fixture.settle();
    for (int drag = 0; drag < 3; ++drag)
        fixture.drag(2, drag + 10);

    const auto &history = fixture.undo->state().history;
    ASSERT_EQ(history.size(), 5u);
    for (const auto &entry : history) {
        const auto &snapshotFigures = entry.snapshot->figures;
        for (const auto &figure : snapshotFigures)
            EXPECT_TRUE(figure.isSameObject(
                figures[static_cast<std::size_t>(figure->uid().mid(1).toInt())]));
    }
    // Snapshots taken while the same figures were stored share one list.
    EXPECT_TRUE(history[2].snapshot->figures.isSameList(history[4].snapshot->figures));
}

TEST(EditorUndoRedo, ClosingDetachesFromTheEditor)
{
    UndoFixture fixture({fakeFigure("a")});
    fixture.undo->close();
    EXPECT_EQ(fixture.editor->undoRedoCubit(), nullptr);
    fixture.editor->onFigureActivated(fakeFigure("a"));
    fixture.settle();
    EXPECT_EQ(fixture.historySize(), 1u);
}

TEST(EditorUndoRedo, TrackingRules)
{
    const auto type = std::type_index(typeid(FakeFigure));
    EditorCubitState idle;
    EditorCubitState active = idle;
    active.activeFigureToolState = FigureToolStatePtr(editState(type, fakeFigure("a")));
    auto draggedState = editState(type, fakeFigure("a", 3), 1);
    EditorCubitState dragged = active;
    dragged.activeFigureToolState = FigureToolStatePtr(draggedState);
    auto intermediateState = editState(type, fakeFigure("a", 3), 1);
    intermediateState->storeToUndoRedo = false;
    EditorCubitState intermediate = active;
    intermediate.activeFigureToolState = FigureToolStatePtr(intermediateState);
    EditorCubitState moreFigures = idle;
    moreFigures.figures = FigureList({fakeFigure("z")});

    struct Case
    {
        const char *name;
        const EditorCubitState &next;
        const EditorCubitState &previous;
        bool tracked;
    };
    const Case cases[] = {
        {"equal states", active, active, false},
        {"tool activated", active, idle, true},
        {"tool finished", idle, active, true},
        {"no tool on either side", moreFigures, idle, false},
        {"tool change marked for undo", dragged, active, true},
        {"intermediate drag step", intermediate, active, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shouldTrackNewEditorState(c.next, c.previous), c.tracked);
    }
}

} // namespace
} // namespace annotation_editor
