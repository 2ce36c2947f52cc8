#include "frame_test_support.h"

#include "halvane/common/notifications/ks_notification_bloc.h"
#include "halvane/common/notifications/notifications.h"
#include "halvane/common/widgets/toolbar/toolbar_center_cubits.h"
#include "halvane/common/widgets/toolbar/toolbar_right_project_builder_cubit.h"
#include "halvane/frame/toolbar_center_dataset_detail.h"
#include "halvane/frame/toolbar_project_builder.h"

#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_web_text_button.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest/QTest>

using namespace halvane;
using namespace halvane::frame;
using testing_support::processEvents;
using testing_support::waitUntil;

TEST(DatasetDetailFileName, KeyPartsDropEmptyPiecesAndLongNamesKeepTheirEnd)
{
    EXPECT_EQ(ToolbarCenterDatasetDetail::keyParts("a//b/"), (QStringList{"a", "b"}));
    EXPECT_TRUE(ToolbarCenterDatasetDetail::keyParts("///").isEmpty());
    const QString exact(80, QLatin1Char('x'));
    EXPECT_EQ(ToolbarCenterDatasetDetail::shortenedFileName(exact), exact);
    const QString longer = QStringLiteral("y") + exact;
    EXPECT_EQ(ToolbarCenterDatasetDetail::shortenedFileName(longer), QStringLiteral("...") + exact);

    QWidget parent;
    struct Case
    {
        const char *name;
        QString key;
        int parts;
        int separators;
    };
    // The separators: before the key, between its parts, and before the file name.
    const Case cases[] = {
        {"two parts with empty pieces", "a//b/", 2, 3},
        {"only slashes", "///", 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> row(ToolbarCenterDatasetDetail::fileNameOrKey(
            &parent, QStringLiteral("f.png"), c.key, true, true));
        const int parts = row->findChildren<QWidget *>("hv-common-dataset-detail-key-part").size();
        EXPECT_EQ(parts, c.parts);
        const int separators =
            row->findChildren<QLabel *>("hv-common-dataset-detail-separator").size();
        EXPECT_EQ(separators, c.separators);
        EXPECT_EQ(row->findChild<QLabel *>("hv-common-dataset-detail-filename")->text(), "f.png");
    }
}

class ToolbarCentresTest : public frame_test::FrameFixture
{
};

TEST_F(ToolbarCentresTest, DatasetDetailLinksArrowsAndWidth)
{
    ToolbarCenterDatasetItemDetailCubit cubit;
    int previous = 0;
    cubit.setLeftButtonHandler(IdentityCallback([&] { ++previous; }));
    struct Case
    {
        const char *name;
        int width;
        bool imageRoll;
        bool legacyOwner;
        QString datasetsText;
        QString datasetText;
        bool arrows;
        bool avatar;
    };
    const Case cases[] = {
        {"narrow window", 999, true, false, "..", "..", true, true},
        {"wide window", 1000, true, false, "Datasets", "My Data", true, true},
        {"image roll off", 1200, false, true, "Datasets", "My Data", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (debug.state().enable2DImageRoll != c.imageRoll) {
            debug.toggleEnable2DImageRoll();
        }
        QWidget window;
        window.resize(c.width, 60);
        ToolbarCenterDatasetDetail::Options options;
        options.owner =
            c.legacyOwner ? ProfilePath("jane", QStringLiteral("am9obg")) : ProfilePath("jane");
        options.datasetSlug = "my-data";
        options.datasetName = "My Data";
        auto *centre = new ToolbarCenterDatasetDetail(env, options, &cubit, &window);
        window.show();
        processEvents();
        centre->rebuild();
        const auto text = [&](const char *key) {
            for (auto *button : centre->findChildren<kestrum::ui_kit::UIKitWebTextButton *>(key))
                if (!button->isHidden())
                    return button;
            return static_cast<kestrum::ui_kit::UIKitWebTextButton *>(nullptr);
        };
        ASSERT_TRUE(text("hv-common-dataset-detail-datasets-link"));
        ASSERT_TRUE(text("hv-common-dataset-detail-dataset-link"));
        EXPECT_EQ(text("hv-common-dataset-detail-datasets-link")->shownLines().join(""),
                  c.datasetsText);
        EXPECT_EQ(text("hv-common-dataset-detail-dataset-link")->shownLines().join(""),
                  c.datasetText);
        const auto visible = [&](const char *key) {
            for (QWidget *w : centre->findChildren<QWidget *>(key))
                if (!w->isHidden())
                    return true;
            return false;
        };
        EXPECT_EQ(visible("hv-common-dataset-detail-previous"), c.arrows);
        EXPECT_EQ(visible("hv-common-dataset-detail-next"), c.arrows);
        EXPECT_EQ(visible("hv-common-owner-avatar"), c.avatar);
        EXPECT_EQ(ToolbarCenterDatasetDetail::isNarrow(c.width), c.width < 1000);
    }
    EXPECT_EQ(previous, 0);
}

TEST_F(ToolbarCentresTest, ProjectTitleIsAppliedOnce400MsAfterTheLastKeystroke)
{
    kestrum::core::ManualClock clock;
    ToolbarCenterProjectCubit cubit;
    cubit.init(true, QStringLiteral("Untitled-1"));
    ASSERT_TRUE(waitUntil(
        [&] { return std::holds_alternative<ToolbarCenterProjectInited>(cubit.state()); }));
    QWidget window;
    auto *centre =
        new ToolbarCenterProjectBuilder(env, ProfilePath("jane"), &cubit, clock, &window);
    window.show();
    processEvents();
    std::vector<QString> titles;
    cubit.listen(&window, [&](const ToolbarCenterProjectState &state) {
        if (const auto *inited = std::get_if<ToolbarCenterProjectInited>(&state))
            titles.push_back(inited->name + (inited->isTitleValid ? "" : " (invalid)"));
    });
    QLineEdit *field = centre->titleField();
    ASSERT_TRUE(field);
    EXPECT_EQ(centre->shownStatus(), kestrum::ui_kit::UIKitStatus::draft);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "my title");
    clock.advance(std::chrono::milliseconds(399));
    processEvents();
    EXPECT_TRUE(titles.empty());
    clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(waitUntil([&] { return !titles.empty(); }));
    EXPECT_EQ(titles, std::vector<QString>{"my title (invalid)"});
    EXPECT_EQ(centre->titleField(), field) << "the field survives its own edits";
    EXPECT_FALSE(field->property("titleValid").toBool());

    field->setText(QString());
    QTest::keyClicks(field, "word-2");
    clock.advance(std::chrono::milliseconds(400));
    ASSERT_TRUE(waitUntil([&] { return titles.size() == 2; }));
    EXPECT_EQ(titles.back(), "word-2");
    EXPECT_TRUE(field->property("titleValid").toBool());
}

// GCC 12 takes the optional save times of the case table below for uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
TEST_F(ToolbarCentresTest, PublishAndSaveStateFollowTheBuilderState)
{
    struct Case
    {
        const char *name;
        ToolbarRightProjectBuilderState state;
        std::optional<QString> label;
        bool publish;
    };
    const S texts = S::current();
    const QDateTime saved = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
    const Case cases[] = {
        {"before the first save", {true, false, false, std::nullopt}, std::nullopt, true},
        {"saving wins over publishing", {true, true, true, saved}, texts.projectSaving(), false},
        {"publishing", {true, false, true, saved}, texts.projectPublishing(), false},
        {"saved", {true, false, false, saved}, texts.projectSaved(), true},
        {"invalid component", {false, false, false, saved}, texts.projectSaved(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int published = 0;
        ToolbarRightProjectBuilder right(
            env, [&] { ++published; }, {}, [&] { return c.state; });
        EXPECT_EQ(ToolbarRightProjectBuilder::saveLabel(&right, c.state), c.label);
        EXPECT_EQ(ToolbarRightProjectBuilder::publishEnabled(c.state), c.publish);
        auto *button =
            right.findChild<kestrum::ui_kit::UIKitPushButton *>("hv-common-project-publish");
        ASSERT_TRUE(button);
        EXPECT_EQ(button->isInteractive(), c.publish);
    }
}
#pragma GCC diagnostic pop

TEST_F(ToolbarCentresTest, PriceEstimateShowsOnlyWhileTheSwitchIsOn)
{
    ToolbarRightProjectBuilder right(env, {}, [] {}, {});
    const auto shown = [&] {
        for (QWidget *w : right.findChildren<QWidget *>("hv-common-project-price-estimate"))
            if (!w->isHidden())
                return true;
        return false;
    };
    EXPECT_FALSE(shown());
    debug.togglePriceEstimationEnabled();
    EXPECT_TRUE(waitUntil(shown));
}

TEST(ProjectBuilderCentre, ServiceStatusWordsMapToTheKitStatus)
{
    using kestrum::ui_kit::UIKitStatus;
    const std::pair<const char *, UIKitStatus> cases[] = {
        {"active", UIKitStatus::active},
        {"pending-approval", UIKitStatus::pendingApproval},
        {"pendingApproval", UIKitStatus::pendingApproval},
        {"paused", UIKitStatus::paused},
        {"canceled", UIKitStatus::canceled},
        {"archived", UIKitStatus::archived},
        {"completed", UIKitStatus::complete},
        {"draft", UIKitStatus::draft},
        // Not a service status: shown as running.
        {"something-new", UIKitStatus::active},
        {"", UIKitStatus::active},
    };
    for (const auto &[word, status] : cases) {
        SCOPED_TRACE(word);
        EXPECT_EQ(ToolbarCenterProjectBuilder::statusFromWord(QString::fromLatin1(word)), status);
    }
}

TEST(DatasetDetailFileName, CopyingAKeyPartFillsTheClipboardAndNotifiesForFiveSeconds)
{
    kestrum::core::ManualClock clock;
    KsNotificationBloc notifications(clock);
    QWidget root;
    auto *part = new QLabel(QStringLiteral("bucket"), &root);
    Notifications::install(&root, &notifications);

    ToolbarCenterDatasetDetail::copyKeyPart(part, QStringLiteral("bucket"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "bucket");
    ASSERT_TRUE(waitUntil([&] { return notifications.state().notifications.size() == 1; }));
    const KsNotification shown = notifications.state().notifications.front();
    EXPECT_EQ(shown.title, "Copied!");
    EXPECT_EQ(shown.message, "Copied to clipboard");
    EXPECT_EQ(shown.type, KsNotificationType::success);

    clock.advance(std::chrono::seconds(5));
    EXPECT_TRUE(waitUntil([&] { return notifications.state().notifications.empty(); }));
}
