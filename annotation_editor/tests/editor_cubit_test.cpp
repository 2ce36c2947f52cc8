#include "annotation_editor/tests/editor_test_support.h"

#include <QCoroTask>

#include <gtest/gtest.h>

namespace annotation_editor {
namespace {

using namespace annotation_editor::test;

EditorFixture::Options figuresOptions(std::vector<FigurePtr> figures)
{
    EditorFixture::Options options;
    options.figures = std::move(figures);
    return options;
}

// Makes the active tool's state answer the deactivation question as given.
void answerDeactivation(EditorFixture &fixture, ToolDeactivationResult result)
{
    auto next = std::static_pointer_cast<FakeEditToolState>(fixture.tool->state()->clone());
    next->deactivation = result;
    next->step += 100;
    fixture.tool->publish(ToolStatePtr(next));
    fixture.settle();
}

void finishTool(EditorFixture &fixture, bool saveFigure)
{
    auto task = fixture.editor->onFigureToolFinished(saveFigure);
    fixture.settle();
}

TEST(EditorCubit, ConstructionBindsToolsAndActionsAndReadsTheirStatus)
{
    FakeEditorAction submit("submit");
    EditorFixture::Options options;
    options.actions = {&submit};
    options.withOtherFigureTool = true;
    EditorFixture fixture(std::move(options));

    EXPECT_EQ(&fixture.tool->editorCubit(), fixture.editor.get());
    EXPECT_EQ(submit.boundTo, fixture.editor.get());
    const SupportedFigureTypes expected{{typeid(FakeFigure), IdleFigureToolState{true}},
                                        {typeid(OtherFakeFigure), IdleFigureToolState{true}}};
    EXPECT_EQ(fixture.editor->state().supportedFigureTypes, expected);

    submit.setAvailable(false);
    fixture.settle();
    EXPECT_EQ(fixture.editor->state().editorActionStates,
              (std::vector<EditorActionStatePtr>{
                  std::make_shared<PlainEditorActionState>("submit", false)}));
    EXPECT_TRUE(fixture.editor->state().availableEditorActions().empty());
}

TEST(EditorCubit, AnActionStateWithAnUnknownKeyIsReportedAndChangesNothing)
{
    FakeEditorAction submit("submit");
    EditorFixture::Options options;
    options.actions = {&submit};
    EditorFixture fixture(std::move(options));
    const auto before = fixture.editor->state();
    submit.publishState({"renamed", true});
    fixture.settle();
    EXPECT_TRUE(fixture.reports->hasErrorContaining("Action not found: renamed"));
    EXPECT_EQ(fixture.editor->state(), before);
}

TEST(EditorCubit, ActivatingAStoredFigureMovesItIntoTheToolState)
{
    EditorFixture fixture(figuresOptions({fakeFigure("a"), fakeFigure("b")}));
    fixture.editor->onFigureActivated(fakeFigure("a"));
    const auto &state = fixture.editor->state();
    EXPECT_EQ(uidsOf(state.figures), QStringList{"b"});
    ASSERT_TRUE(state.activeFigureToolState);
    EXPECT_EQ(state.activeFigureToolState->figure->uid(), "a");
    EXPECT_EQ(state.supportedFigureTypes[0].second, FigureToolState(ActiveFigureToolState{}));
    QStringList editable;
    for (const auto &figure : state.editableAndActiveFigures())
        editable << figure->uid();
    EXPECT_EQ(editable, (QStringList{"b", "a"}));
}

TEST(EditorCubit, ActivatingASecondFigureReturnsTheFirstToTheEnd)
{
    EditorFixture fixture(figuresOptions({fakeFigure("a"), fakeFigure("b"), fakeFigure("c")}));
    fixture.editor->onFigureActivated(fakeFigure("a"));
    fixture.editor->onFigureActivated(fakeFigure("b"));
    EXPECT_EQ(uidsOf(fixture.editor->state().figures), (QStringList{"c", "a"}));
    EXPECT_EQ(fixture.editor->state().activeFigureToolState->figure->uid(), "b");
    EXPECT_EQ(fixture.tool->deactivations, 1);
}

TEST(EditorCubit, AnIncompleteFigureKeepsItsToolActive)
{
    EditorFixture fixture(figuresOptions({fakeFigure("a"), fakeFigure("b")}));
    fixture.editor->onFigureActivated(fakeFigure("a"));
    answerDeactivation(fixture, ToolDeactivationResult::figureIsNotComplete());
    const auto before = fixture.editor->state();
    fixture.editor->onFigureActivated(fakeFigure("b"));
    EXPECT_EQ(fixture.editor->state(), before);
    EXPECT_EQ(fixture.tool->deactivations, 0);
}

TEST(EditorCubit, ADeactivationWithoutAFigureAddsNothing)
{
    EditorFixture fixture(figuresOptions({fakeFigure("a"), fakeFigure("b")}));
    fixture.editor->onFigureActivated(fakeFigure("a"));
    answerDeactivation(fixture, ToolDeactivationResult::canDeactivate());
    fixture.editor->onFigureActivated(fakeFigure("b"));
    EXPECT_TRUE(fixture.editor->state().figures.empty());
}

TEST(EditorCubit, ActivatingUnknownOrToollessFigures)
{
    EditorFixture fixture(
        figuresOptions({fakeFigure("a", 1), FigurePtr(std::make_shared<OtherFakeFigure>("o"))}));
    const auto before = fixture.editor->state();

    fixture.editor->onFigureActivated(fakeFigure("a", 2), true);
    EXPECT_EQ(fixture.editor->state(), before);
    ASSERT_EQ(fixture.reports->messages.size(), 1);
    EXPECT_TRUE(fixture.reports->messages[0].startsWith(
        "Tried to activate an unknown figure. Figure: FakeFigure"));
    EXPECT_TRUE(fixture.reports->messages[0].endsWith("."));

    fixture.reports->clear();
    fixture.editor->onFigureActivated(FigurePtr(std::make_shared<OtherFakeFigure>("o")));
    EXPECT_EQ(fixture.editor->state(), before);
    EXPECT_TRUE(fixture.reports->messages.isEmpty());

    fixture.editor->onFigureActivated(fakeFigure("n"), true);
    EXPECT_EQ(fixture.editor->state().activeFigureToolState->figure->uid(), "n");
    EXPECT_FALSE(fixture.editor->state().figures.containsUid("n"));
}

TEST(EditorCubit, ASwitchRefusedByTheToolStateDoesNothing)
{
    EditorFixture fixture(figuresOptions({fakeFigure("a"), fakeFigure("b")}));
    fixture.editor->onFigureActivated(fakeFigure("a"));
    auto next = std::static_pointer_cast<FakeEditToolState>(fixture.tool->state()->clone());
    next->canSwitch = false;
    next->step = 3;
    fixture.tool->publish(ToolStatePtr(next));
    fixture.settle();
    fixture.editor->onFigureActivated(fakeFigure("b"));
    EXPECT_EQ(fixture.editor->state().activeFigureToolState->figure->uid(), "a");
}

TEST(EditorCubit, MirrorsEveryStateTheActiveToolPublishes)
{
    EditorFixture fixture(figuresOptions({fakeFigure("a")}));
    fixture.editor->onFigureActivated(fakeFigure("a"));
    fixture.settle();
    fixture.published.clear();
    for (int step = 1; step <= 3; ++step)
        fixture.tool->publishStep(step, step * 10);
    fixture.settle();
    std::vector<int> mirrored;
    for (const auto &state : fixture.published)
        mirrored.push_back(fakeValue(state.activeFigureToolState->figure));
    EXPECT_EQ(mirrored, (std::vector<int>{10, 20, 30}));
}

TEST(EditorCubit, FinishingTheToolKeepsOrDropsTheFigure)
{
    struct Case
    {
        const char *name;
        bool save;
        QStringList figures;
    };
    const Case cases[] = {{"saved", true, {"b", "a"}}, {"discarded", false, {"b"}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture fixture(figuresOptions({fakeFigure("a"), fakeFigure("b")}));
        fixture.editor->onFigureActivated(fakeFigure("a"));
        finishTool(fixture, c.save);
        EXPECT_EQ(uidsOf(fixture.editor->state().figures), c.figures);
        EXPECT_FALSE(fixture.editor->state().activeFigureToolState);
        EXPECT_EQ(fixture.editor->state().supportedFigureTypes[0].second,
                  FigureToolState(IdleFigureToolState{true}));
        EXPECT_EQ(fixture.tool->deactivations, 1);
    }
}

TEST(EditorCubit, FinishingWithAnIncompleteFigure)
{
    EditorFixture fixture(figuresOptions({}));
    fixture.tool->newFigureValid = false;
    fixture.editor->onFigureCreateRequested(typeid(FakeFigure));
    finishTool(fixture, true);
    EXPECT_TRUE(
        fixture.reports->hasErrorContaining("onFigureToolFinished with intention to save figure "
                                            "must be called with the complete figure only"));

    fixture.editor->onFigureCreateRequested(typeid(FakeFigure));
    finishTool(fixture, false);
    EXPECT_FALSE(fixture.editor->state().activeFigureToolState);
    EXPECT_TRUE(fixture.editor->state().figures.empty());

    fixture.reports->clear();
    finishTool(fixture, false);
    EXPECT_TRUE(fixture.reports->hasErrorContaining(
        "onFigureToolFinished must be called by the tool, but there is no tool active"));
}

TEST(EditorCubit, ACloseDuringTheFinishDelayPublishesNothing)
{
    EditorFixture fixture(figuresOptions({fakeFigure("a")}));
    fixture.editor->onFigureActivated(fakeFigure("a"));
    fixture.settle();
    fixture.published.clear();
    auto task = fixture.editor->onFigureToolFinished(true);
    const auto before = fixture.editor->state();
    fixture.editor->close();
    fixture.settle();
    EXPECT_EQ(fixture.editor->state(), before);
    EXPECT_TRUE(fixture.published.empty());
    EXPECT_EQ(fixture.tool->deactivations, 0);
    EXPECT_TRUE(fixture.tool->isClosed());
}

TEST(EditorCubit, CreatingAFigureAsksTheTool)
{
    EditorFixture fixture(figuresOptions({}));
    fixture.tool->canAddMore = false;
    fixture.editor->onFigureCreateRequested(typeid(FakeFigure));
    EXPECT_FALSE(fixture.editor->state().activeFigureToolState);
    EXPECT_TRUE(fixture.reports->hasErrorContaining(
        "Figure creation is not allowed by tool. Make sure that UI prevents such flow"));

    fixture.tool->canAddMore = true;
    fixture.editor->onFigureCreateRequested(typeid(FakeFigure));
    ASSERT_TRUE(fixture.editor->state().activeFigureToolState);
    EXPECT_EQ(fixture.tool->activations.back(), FigurePtr());
}

TEST(EditorCubit, FigureListOperations)
{
    EditorFixture fixture(figuresOptions({fakeFigure("a", 1), fakeFigure("b", 1)}));
    EditorCubit &editor = *fixture.editor;

    editor.addFigure(fakeFigure("a", 5));
    editor.addFigure(fakeFigure("c"));
    EXPECT_EQ(uidsOf(editor.state().figures), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(fakeValue(editor.state().figures[0]), 1);

    const auto beforeRemove = editor.state().figures;
    editor.removeFigureByUid("zz");
    EXPECT_TRUE(editor.state().figures.isSameList(beforeRemove));
    editor.removeFigureByUid("b");
    EXPECT_EQ(uidsOf(editor.state().figures), (QStringList{"a", "c"}));

    editor.replaceFigureByUid("a", fakeFigure("a", 9));
    EXPECT_EQ(fakeValue(editor.state().figures[0]), 9);

    editor.onFigureActivated(fakeFigure("c"));
    editor.onExternalFiguresUpdated(
        FigureList({fakeFigure("a", 100), fakeFigure("c", 100), fakeFigure("d")}));
    EXPECT_EQ(uidsOf(editor.state().figures), (QStringList{"a", "d"}));
    EXPECT_EQ(fakeValue(editor.state().figures[0]), 9);
}

TEST(EditorCubit, ListSettersTakeNewListsAndSkipTheOnesAlreadyHeld)
{
    EditorFixture fixture(figuresOptions({fakeFigure("a")}));
    EditorCubit &editor = *fixture.editor;
    fixture.settle();
    fixture.published.clear();

    editor.onToolUpdatedOtherFigures(editor.state().figures);
    editor.setNonEditableFigures(editor.state().nonEditableFigures);
    editor.setOverlayFigures(editor.state().overlayFigures.freshCopy());
    fixture.settle();
    EXPECT_TRUE(fixture.published.empty());

    const FigureList replaced({fakeFigure("x")});
    editor.onToolUpdatedOtherFigures(
        replaced, FigureToolStatePtr(editState(typeid(FakeFigure), fakeFigure("t"))));
    EXPECT_TRUE(editor.state().figures.isSameList(replaced));
    EXPECT_EQ(editor.state().activeFigureToolState->figure->uid(), "t");

    const FigureList nonEditable({fakeFigure("n")});
    editor.setNonEditableFigures(nonEditable);
    EXPECT_TRUE(editor.state().nonEditableFigures.isSameList(nonEditable));
    const FigureList overlay({fakeFigure("o")});
    editor.setOverlayFigures(overlay);
    EXPECT_TRUE(editor.state().overlayFigures.isSameList(overlay));
    fixture.settle();
    EXPECT_EQ(fixture.published.size(), 3u);
}

TEST(EditorCubit, BulkUpdateOfNonEditableFigures)
{
    EditorFixture fixture(figuresOptions({}));
    EditorCubit &editor = *fixture.editor;
    editor.setNonEditableFigures(
        FigureList({fakeFigure("a", 1), fakeFigure("b", 1), fakeFigure("b", 2)}));

    editor.bulkUpdateNonEditableFigure(fakeFigure("a", 7), fakeFigure("a", 1));
    EXPECT_EQ(uidsOf(editor.state().nonEditableFigures), (QStringList{"a", "b", "b"}));
    EXPECT_EQ(fakeValue(editor.state().nonEditableFigures[0]), 7);

    editor.bulkUpdateNonEditableFigure(fakeFigure("c"), fakeFigure("b"));
    EXPECT_EQ(uidsOf(editor.state().nonEditableFigures), (QStringList{"a", "c"}));
}

TEST(EditorCubit, NonSelectedCorrections)
{
    EditorFixture fixture(figuresOptions({}));
    EditorCubit &editor = *fixture.editor;
    editor.toggleNonSelectedFigureTypeVisibility(typeid(FakeFigure));
    EXPECT_FALSE(
        editor.state().nonSelectedStateCorrections.isFigureTypeVisible(typeid(FakeFigure)));
    editor.setNonSelectedFigureTypesVisible({typeid(OtherFakeFigure)}, false);
    EXPECT_EQ(editor.state().nonSelectedStateCorrections.hiddenFigureTypes(),
              (std::set<FigureType>{typeid(OtherFakeFigure)}));
    editor.toggleNonSelectedFigureTypeVisibility(typeid(FakeFigure));
    editor.setNonSelectedFigureTypesVisible({typeid(OtherFakeFigure)}, true);
    EXPECT_TRUE(editor.state().nonSelectedStateCorrections.hiddenFigureTypes().empty());
    editor.changeNonSelectedFiguresOpacity(0.25);
    EXPECT_EQ(editor.state().nonSelectedStateCorrections.extraOpacityModifier(), 0.25);
}

TEST(EditorCubit, NonFigureToolRunsOverTheFigureTool)
{
    EditorFixture::Options options = figuresOptions({fakeFigure("a")});
    options.withNonFigureTool = true;
    EditorFixture fixture(std::move(options));
    fixture.editor->onFigureActivated(fakeFigure("a"));
    fixture.editor->activateNonFigureTool(typeid(FakeNonFigureTool));
    EXPECT_EQ(fixture.tool->nonFigureToolNotices, 1);
    EXPECT_EQ(fixture.nonFigureTool->activations, 1);
    ASSERT_TRUE(fixture.editor->state().activeNonFigureToolState);
    EXPECT_TRUE(fixture.editor->state().activeFigureToolState);
    EXPECT_EQ(fixture.editor->getActiveNonFigureToolForCurrentStateSafe(), fixture.nonFigureTool);

    fixture.editor->deActivateNonFigureTool();
    EXPECT_EQ(fixture.nonFigureTool->deactivations, 1);
    EXPECT_FALSE(fixture.editor->state().activeNonFigureToolState);
    EXPECT_TRUE(fixture.editor->state().activeFigureToolState);

    EXPECT_THROW(fixture.editor->activateNonFigureTool(typeid(FakeFigureTool)), std::logic_error);
}

TEST(EditorCubit, CloseClosesTheToolsAndStopsFigureOperations)
{
    EditorFixture fixture(figuresOptions({fakeFigure("a")}));
    fixture.editor->close();
    EXPECT_TRUE(fixture.tool->isClosed());
    fixture.editor->addFigure(fakeFigure("b"));
    fixture.editor->onFigureActivated(fakeFigure("a"));
    EXPECT_EQ(uidsOf(fixture.editor->state().figures), QStringList{"a"});
    EXPECT_TRUE(fixture.tool->activations.empty());
}

} // namespace
} // namespace annotation_editor
