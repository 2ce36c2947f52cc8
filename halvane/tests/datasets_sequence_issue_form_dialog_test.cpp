// The issue form opened from the viewer: its box and barrier, the form made again with the
// holder and the page mode, and what a submit adds or edits.

#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/view/right_panel/sequence_issue_form_dialog.h"

#include <kestrum_ui_kit/overlay/ui_kit_overlay_barrier.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

namespace halvane::sequences {
namespace {

// The quality-control holder, recording what the form asks of it.
class RecordingIssueFormHolder final : public SequenceIssueFormHolder
{
public:
    bool busy = false;
    std::vector<SequenceNewIssue> added;
    std::vector<std::pair<QUuid, SequenceIssueUpdate>> edited;

    [[nodiscard]] bool inProgress() const override { return busy; }
    void addIssue(const SequenceNewIssue &issue) override { added.push_back(issue); }
    void editIssue(const QUuid &uid, const SequenceIssueUpdate &update) override
    {
        edited.emplace_back(uid, update);
    }
    void setBusy(bool value)
    {
        busy = value;
        Q_EMIT changed();
    }
};

// The form's view: remembers each request and the actions of the last one.
struct IssueFormViewProbe
{
    std::vector<std::pair<SequenceIssueFormRequest, bool>> made;
    SequenceIssueFormActions actions;

    SequenceIssueFormView view()
    {
        return [this](const SequenceIssueFormRequest &request, bool busy,
                      const SequenceIssueFormActions &formActions, QWidget *parent) {
            made.emplace_back(request, busy);
            actions = formActions;
            auto *form = new QLabel(request.toolName, parent);
            form->setObjectName(QStringLiteral("issue-form-probe"));
            return form;
        };
    }
};

const QUuid kFormSequenceUid(QStringLiteral("{0b8b2f5e-8a0e-4d7b-9a57-1f5a3b4c5d6e}"));
const QUuid kFormObjectUid(QStringLiteral("{1c9c3a6f-9b1f-4e8c-8b68-2a6b4c5d6e7f}"));
const QUuid kFormIssueUid(QStringLiteral("{2dad4b70-ac20-4f9d-9c79-3b7c5d6e7f80}"));

SequenceIssueFormValues formValues()
{
    SequenceIssueFormValues values;
    values.toolId = QStringLiteral("tool-1");
    values.priority = QStringLiteral("high");
    values.problemId = QStringLiteral("problem-2");
    values.wrongClass = QStringLiteral("car");
    values.description = QStringLiteral("Box too small");
    values.status = QStringLiteral("open");
    values.severity = QStringLiteral("major");
    values.framesAffected = {3, 4};
    return values;
}

struct IssueFormFixture
{
    IssueFormFixture()
    {
        window.resize(1200, 800);
        window.show();
        environment.holder = &holder;
        environment.pageMode = &pageMode;
        environment.sequenceUid = kFormSequenceUid;
        environment.firstFrameIndex = 2;
        environment.lastFrameIndex = 9;
        environment.currentFrameIndex = [] { return std::optional(5); };
        environment.currentQueryParams = [] {
            return std::map<QString, QString>{{QStringLiteral("preview"), QStringLiteral("5")}};
        };
        environment.view = probe.view();
    }

    SequenceIssueFormDialog *open(SequenceIssueFormOptions options = {})
    {
        return displayAnnotationIssueForm(&window, environment, std::move(options));
    }

    QWidget window;
    RecordingIssueFormHolder holder;
    SequenceDetailsPageModeCubit pageMode{DatasetSequenceDetailPageMode::viewer};
    IssueFormViewProbe probe;
    SequenceIssueFormEnvironment environment;
};

TEST(SequenceIssueForm, BoxSitsWhereAskedAndOnlyCancelClosesIt)
{
    IssueFormFixture fixture;
    SequenceIssueFormOptions options;
    options.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QPointer<SequenceIssueFormDialog> dialog = fixture.open(options);
    ASSERT_NE(dialog, nullptr);
    auto *box =
        fixture.window.findChild<QWidget *>(QStringLiteral("hv-datasets-sequences-issue-form"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(),
              QSize(SequenceIssueFormDialog::kWidth, SequenceIssueFormDialog::kHeight));
    EXPECT_LT(box->x(), 100);
    EXPECT_EQ(box->geometry().center().y(), QRect(0, 0, 1200, 800).center().y());

    // The barrier is clear and a tap on it keeps the form.
    auto *barrier = qobject_cast<kestrum::ui_kit::UIKitOverlayBarrier *>(dialog->barrier());
    ASSERT_NE(barrier, nullptr);
    EXPECT_TRUE(barrier->isVisible());
    QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(1100, 50));
    EXPECT_TRUE(dialog->isOpen());

    // The window shrinks: the box stays inside it.
    fixture.window.resize(700, 500);
    QCoreApplication::processEvents();
    EXPECT_TRUE(QRect(0, 0, 700, 500).contains(box->geometry()));

    fixture.probe.actions.cancel();
    EXPECT_FALSE(dialog->isOpen());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(
        fixture.window.findChild<QWidget *>(QStringLiteral("hv-datasets-sequences-issue-form")),
        nullptr);
}

TEST(SequenceIssueForm, FormFollowsTheHolderAndThePageMode)
{
    IssueFormFixture fixture;
    SequenceIssueFormOptions options;
    options.objectUid = kFormObjectUid;
    options.toolNameFilter = QStringList{QStringLiteral("poly")};
    options.defaultDescription = QStringLiteral("Check the lane");
    auto *dialog = fixture.open(options);
    ASSERT_EQ(fixture.probe.made.size(), 1u);
    const auto &[first, firstBusy] = fixture.probe.made.back();
    EXPECT_FALSE(firstBusy);
    EXPECT_FALSE(first.editing);
    EXPECT_EQ(first.toolName, QStringLiteral("segmentation"));
    EXPECT_EQ(first.objectUid, kFormObjectUid);
    EXPECT_EQ(first.toolNameFilter, options.toolNameFilter);
    EXPECT_EQ(first.defaultDescription, options.defaultDescription);
    EXPECT_EQ(first.firstFrameIndex, 2);
    EXPECT_EQ(first.lastFrameIndex, 9);
    EXPECT_EQ(first.currentFrameIndex, 5);

    // The polyline editor proposes the polyline tool.
    fixture.pageMode.changeMode(DatasetSequenceDetailPageMode::polylinesEditor);
    ASSERT_EQ(fixture.probe.made.size(), 2u);
    EXPECT_EQ(fixture.probe.made.back().first.toolName, QStringLiteral("polyline"));
    // Busy while the holder works; the old form is gone.
    fixture.holder.setBusy(true);
    ASSERT_EQ(fixture.probe.made.size(), 3u);
    EXPECT_TRUE(fixture.probe.made.back().second);
    EXPECT_EQ(dialog->box()->findChildren<QLabel *>(QStringLiteral("issue-form-probe")).size(), 1);
    dialog->close();
}

TEST(SequenceIssueForm, SubmitAddsOrEditsAndWaitsWhileInProgress)
{
    IssueFormFixture fixture;
    SequenceIssueFormOptions options;
    options.objectUid = kFormObjectUid;
    options.objectPosition = std::array<double, 3>{1.5, -2, 3};
    auto *creating = fixture.open(options);

    fixture.holder.busy = true;
    fixture.probe.actions.submit(formValues());
    EXPECT_TRUE(fixture.holder.added.empty());
    fixture.holder.busy = false;
    fixture.probe.actions.submit(formValues());
    ASSERT_EQ(fixture.holder.added.size(), 1u);
    SequenceNewIssue expected;
    expected.sequenceUid = kFormSequenceUid;
    expected.toolId = QStringLiteral("tool-1");
    expected.problemId = QStringLiteral("problem-2");
    expected.objectUid = kFormObjectUid;
    expected.wrongClass = QStringLiteral("car");
    expected.description = QStringLiteral("Box too small");
    expected.priority = QStringLiteral("high");
    expected.severity = QStringLiteral("major");
    expected.coordinates = std::array<double, 3>{1.5, -2, 3};
    expected.queryParams =
        std::map<QString, QString>{{QStringLiteral("preview"), QStringLiteral("5")}};
    expected.framesAffected = {3, 4};
    EXPECT_EQ(fixture.holder.added.front(), expected);
    creating->close();

    // Without a query-parameter source the issue carries none.
    fixture.environment.currentQueryParams = {};
    auto *plain = fixture.open();
    fixture.probe.actions.submit(formValues());
    ASSERT_EQ(fixture.holder.added.size(), 2u);
    EXPECT_FALSE(fixture.holder.added.back().queryParams.has_value());
    EXPECT_FALSE(fixture.holder.added.back().coordinates.has_value());
    plain->close();

    SequenceIssueFormOptions editing;
    editing.editing = true;
    editing.issueUid = kFormIssueUid;
    editing.objectUid = kFormObjectUid;
    auto *editor = fixture.open(editing);
    EXPECT_TRUE(fixture.probe.made.back().first.editing);
    fixture.probe.actions.submit(formValues());
    ASSERT_EQ(fixture.holder.edited.size(), 1u);
    EXPECT_EQ(fixture.holder.edited.front().first, kFormIssueUid);
    EXPECT_EQ(fixture.holder.edited.front().second,
              issueUpdateFromForm(formValues(), kFormObjectUid));
    EXPECT_EQ(fixture.holder.edited.front().second.status, QStringLiteral("open"));
    EXPECT_EQ(fixture.holder.added.size(), 2u);
    editor->close();
}

} // namespace
} // namespace halvane::sequences
