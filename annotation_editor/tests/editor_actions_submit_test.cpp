#include "annotation_editor/editor_actions/submit_editor_action_cubit.h"
#include "annotation_editor/editor_actions/submit_editor_action_cubit_provider.h"
#include "annotation_editor/tests/editor_test_support.h"

#include "kestrum_common/utils/tree_provider.h"

#include "testing/task_runner.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace annotation_editor {
namespace {
using namespace annotation_editor::test;

struct SubmitFixture
{
    explicit SubmitFixture(std::vector<FigurePtr> figures,
                           SubmitEditorActionCubit::AvailabilityCheck check = {})
        : submit(std::move(check))
    {
        submit.listen(&submit,
                      [this](const SubmitEditorActionState &state) { published.push_back(state); });
        EditorFixture::Options options;
        options.figures = std::move(figures);
        options.actions = {&submit};
        editor = std::make_unique<EditorFixture>(std::move(options));
        editor->settle();
    }

    void trigger()
    {
        auto task = submit.onTriggered();
        testing_support::runTask(std::move(task));
        editor->settle();
    }

    SubmitEditorActionCubit submit;
    std::vector<SubmitEditorActionState> published;
    std::unique_ptr<EditorFixture> editor;
};

std::vector<SubmitEditorActionState> submissionsOf(const std::vector<SubmitEditorActionState> &all)
{
    std::vector<SubmitEditorActionState> submissions;
    for (const auto &state : all) {
        if (state.submittedFigures)
            submissions.push_back(state);
    }
    return submissions;
}

TEST(SubmitEditorAction, TwoSubmitsOfUnchangedFiguresPublishCountsOneAndTwo)
{
    SubmitFixture fixture({fakeFigure("a")});
    fixture.trigger();
    fixture.trigger();
    const auto submissions = submissionsOf(fixture.published);
    ASSERT_EQ(submissions.size(), 2u);
    EXPECT_EQ(submissions[0].submissionCount, 1);
    EXPECT_EQ(submissions[1].submissionCount, 2);
    EXPECT_EQ(*submissions[0].submittedFigures, *submissions[1].submittedFigures);
    EXPECT_EQ(submissions[1].submittedFigures->size(), 1u);
}

TEST(SubmitEditorAction, AvailabilityFollowsTheCheckOnEveryEditorState)
{
    struct Case
    {
        const char *name;
        std::vector<FigurePtr> figures;
        bool wheneverToolCanBeLeft;
        bool activateTool;
        bool expected;
    };
    const Case cases[] = {
        {"default check, figures and no tool", {fakeFigure("a")}, false, false, true},
        {"default check, no figures", {}, false, false, false},
        {"default check, figures and an active tool", {fakeFigure("a")}, false, true, false},
        {"whenever the tool can be left, no figures", {}, true, false, true},
        {"whenever the tool can be left, a complete active figure", {}, true, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SubmitFixture fixture(c.figures, c.wheneverToolCanBeLeft
                                             ? SubmitEditorActionCubit::AvailabilityCheck(
                                                   showSubmitWheneverToolCanBeDeactivated)
                                             : SubmitEditorActionCubit::AvailabilityCheck());
        if (c.activateTool) {
            fixture.editor->editor->onFigureCreateRequested(typeid(FakeFigure));
            fixture.editor->settle();
        }
        EXPECT_EQ(fixture.submit.state().isAvailable, c.expected);
        ASSERT_EQ(fixture.editor->editor->state().editorActionStates.size(), 1u);
        EXPECT_EQ(fixture.editor->editor->state().editorActionStates[0]->isAvailable, c.expected);
    }
}

TEST(SubmitEditorAction, AnIncompleteActiveFigureBlocksSubmitUntilItsToolFinishes)
{
    SubmitFixture fixture({fakeFigure("a")});
    fixture.editor->tool->newFigureValid = false;
    fixture.editor->editor->onFigureCreateRequested(typeid(FakeFigure));
    fixture.editor->settle();
    EXPECT_FALSE(fixture.submit.state().isAvailable);
    EXPECT_FALSE(showSubmitWheneverToolCanBeDeactivated(fixture.editor->editor->state()));

    auto finishing = fixture.editor->editor->onFigureToolFinished(false);
    testing_support::runTask(std::move(finishing));
    fixture.editor->settle();
    EXPECT_TRUE(fixture.submit.state().isAvailable);
}

TEST(SubmitEditorAction, SubmitFinishesAnActiveToolThatCanBeLeftAndSubmitsItsFigure)
{
    SubmitFixture fixture({fakeFigure("a")}, showSubmitWheneverToolCanBeDeactivated);
    fixture.editor->editor->onFigureCreateRequested(typeid(FakeFigure));
    fixture.editor->settle();
    ASSERT_TRUE(fixture.editor->editor->state().activeFigureToolState);

    fixture.trigger();
    const auto submissions = submissionsOf(fixture.published);
    ASSERT_EQ(submissions.size(), 1u);
    EXPECT_EQ(uidsOf(*submissions[0].submittedFigures), (QStringList{"a", "new-1"}));
    EXPECT_FALSE(fixture.editor->editor->state().activeFigureToolState);
}

TEST(SubmitEditorAction, WithNoFiguresAndTheLenientCheckAnEmptyListIsHandedOver)
{
    SubmitFixture fixture({}, showSubmitWheneverToolCanBeDeactivated);
    fixture.trigger();
    const auto submissions = submissionsOf(fixture.published);
    ASSERT_EQ(submissions.size(), 1u);
    EXPECT_TRUE(submissions[0].submittedFigures->empty());
}

TEST(SubmitEditorAction, AnUnboundActionKeepsItsInitialStateAndRefusesATrigger)
{
    SubmitEditorActionCubit submit;
    EXPECT_FALSE(submit.state().isAvailable);
    EXPECT_EQ(submit.state().actionKey, "SubmitEditorAction");
    EXPECT_EQ(submit.state().submissionCount, 0);
    auto task = submit.onTriggered();
    EXPECT_THROW(testing_support::runTask(std::move(task)), std::logic_error);
    EXPECT_FALSE(submit.state().submittedFigures);
}

TEST(SubmitEditorAction, ATriggerStillWaitingWhenTheActionClosesPublishesNothing)
{
    SubmitFixture fixture({fakeFigure("a")});
    auto task = fixture.submit.onTriggered();
    fixture.submit.close();
    testing_support::runTask(std::move(task));
    fixture.editor->settle();
    EXPECT_TRUE(submissionsOf(fixture.published).empty());
    EXPECT_FALSE(fixture.submit.state().submittedFigures);
}

TEST(SubmitEditorAction, TheEditorTriggersSubmitByItsKeyOnlyWhileAvailable)
{
    SubmitFixture fixture({});
    fixture.editor->editor->onEditorActionTriggered("SubmitEditorAction");
    fixture.editor->settle();
    EXPECT_TRUE(submissionsOf(fixture.published).empty());
    EXPECT_TRUE(fixture.editor->reports->hasMessageStartingWith(
        "Editor action triggered while unavailable: SubmitEditorAction"));
}

class SubmitProviderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EditorFixture::Options options;
        options.figures = {fakeFigure("a"), FigurePtr(std::make_shared<OtherFakeFigure>("b")),
                           fakeFigure("c")};
        fixture = std::make_unique<EditorFixture>(std::move(options));
    }

    std::unique_ptr<EditorFixture> fixture;
    std::shared_ptr<CaptureReportSink> reports = std::make_shared<CaptureReportSink>();
};

TEST_F(SubmitProviderTest, FiguresOfAnotherClassAreReportedAndNeverHandedToTheCallback)
{
    QWidget host;
    std::vector<std::vector<QString>> received;
    auto options = SubmitEditorActionCubitProvider::forFigures<FakeFigure>(
        [&](const std::vector<std::shared_ptr<const FakeFigure>> &figures) {
            std::vector<QString> uids;
            for (const auto &figure : figures) {
                EXPECT_TRUE(figure);
                uids.push_back(figure->uid());
            }
            received.push_back(uids);
        });
    options.reports = reports;
    auto *provider = new SubmitEditorActionCubitProvider(host, std::move(options));
    EXPECT_EQ(kestrum::common::findProvided<SubmitEditorActionCubit>(&host), &provider->cubit());

    provider->cubit().bindTo(*fixture->editor);
    auto first = provider->cubit().onTriggered();
    testing_support::runTask(std::move(first));
    auto second = provider->cubit().onTriggered();
    testing_support::runTask(std::move(second));
    fixture->settle();

    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], (std::vector<QString>{"a", "c"}));
    EXPECT_EQ(received[1], received[0]);
    EXPECT_EQ(reports->messages.value(0),
              "There are unexpected figures in callback. Expected: FakeFigure. Got: "
              "{FakeFigure, OtherFakeFigure}");
}

TEST_F(SubmitProviderTest, ClosesTheActionItCreatedButNotAnExistingOne)
{
    SubmitEditorActionCubit existing;
    QPointer<SubmitEditorActionCubit> created;
    {
        QWidget host;
        SubmitEditorActionCubitProvider::Options withExisting;
        withExisting.existing = &existing;
        auto *reused = new SubmitEditorActionCubitProvider(host, withExisting);
        EXPECT_EQ(&reused->cubit(), &existing);

        QWidget otherHost;
        auto *owning = new SubmitEditorActionCubitProvider(otherHost, {});
        created = &owning->cubit();
        EXPECT_NE(created.data(), &existing);
        delete owning;
        EXPECT_TRUE(!created || created->isClosed());
    }
    EXPECT_FALSE(existing.isClosed());
}

TEST(CommonSubmitButtonConfig, BothButtonsCarryTheKeyAndTheActionKey)
{
    SubmitEditorActionCubit submit;
    const auto icon = CommonSubmitButtonConfig::buildSubmitButtonConfig(submit);
    const auto text = CommonSubmitButtonConfig::buildSubmitButtonConfigTextBase(submit);
    EXPECT_EQ(icon.cubit, &submit);

    const auto iconElement = icon.builder(submit.state());
    ASSERT_TRUE(iconElement);
    EXPECT_EQ(iconElement->key(), "SubmitEditorAction");
    IconButtonPresentation expectedIcon(EditorIcon{0xF1D8});
    expectedIcon.key = QStringLiteral("CommonSubmitButtonConfig");
    EXPECT_EQ(iconElement->presentation(), makePresentation<IconButtonPresentation>(expectedIcon));

    const auto textElement = text.builder(submit.state());
    TextButtonPresentation expectedText(QStringLiteral("Save and submit"));
    expectedText.key = QStringLiteral("CommonSubmitButtonConfig");
    expectedText.expandInRow = true;
    EXPECT_EQ(textElement->presentation(), makePresentation<TextButtonPresentation>(expectedText));

    EXPECT_THROW((void)icon.builder(PlainEditorActionState(QStringLiteral("x"), true)),
                 std::logic_error);
}

} // namespace
} // namespace annotation_editor
