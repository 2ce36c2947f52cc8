// The sequence viewer's right toolbar: which tabs a user gets, and how taps open, switch and
// close the right panel.

#include "halvane/common/widgets/right_panel/right_panel_cubit.h"
#include "halvane/common/widgets/right_panel/right_toolbar_vertical_tabs.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_metrics_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/view/right_panel/editor_right_toolbar.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace halvane::sequences;
using Mode = halvane::DatasetSequenceDetailPageMode;
using kestrum::api::User;

namespace {

std::vector<QString> tabLabels(const std::vector<EditorRightToolbarTab> &tabs)
{
    std::vector<QString> labels;
    for (const auto &tab : tabs)
        labels.push_back(tab.label);
    return labels;
}

User rightToolbarUser(bool staff, std::vector<QString> groups = {})
{
    User user;
    user.isStaff = staff;
    user.groups = std::move(groups);
    return user;
}

// Metrics that are ready and hold lane metrics (never read here) with the given warnings.
SequenceMetricsState readyMetrics(bool polylineWarnings)
{
    SequenceMetricsState state;
    state.ready = true;
    static const int laneMetricsStandIn = 0;
    state.lanesMetrics = std::shared_ptr<const SequenceLanesMetrics>(
        std::shared_ptr<const void>(),
        reinterpret_cast<const SequenceLanesMetrics *>(&laneMetricsStandIn));
    state.warnings.polyline2d = polylineWarnings;
    return state;
}

TEST(EditorRightToolbarTabs, TabsFollowUserModeMetricsAndFlags)
{
    struct Case
    {
        const char *name;
        User user;
        Mode mode;
        std::optional<SequenceMetricsState> metrics;
        EditorRightToolbarFlags flags;
        std::vector<const char *> expected;
    };
    const Case cases[] = {
        {"plain user",
         rightToolbarUser(false),
         Mode::viewer,
         std::nullopt,
         {},
         {"Labels", "Metadata", "Settings"}},
        {"qc and metrics",
         rightToolbarUser(false),
         Mode::viewer,
         readyMetrics(false),
         EditorRightToolbarFlags{true, false, false, false},
         {"Labels", "Metadata", "Issues", "Metrics", "Settings"}},
        {"metrics not ready",
         rightToolbarUser(false),
         Mode::viewer,
         SequenceMetricsState{},
         {},
         {"Labels", "Metadata", "Settings"}},
        {"staff in segmentation",
         rightToolbarUser(true),
         Mode::editorSegmentation,
         std::nullopt,
         {},
         {"Labels", "Metadata", "SemSeg History", "Settings"}},
        {"non-staff in segmentation",
         rightToolbarUser(false),
         Mode::editorSegmentation,
         std::nullopt,
         {},
         {"Labels", "Metadata", "Settings"}},
        {"staff with tools, events and missing crops",
         rightToolbarUser(true),
         Mode::viewer,
         std::nullopt,
         EditorRightToolbarFlags{false, true, true, true},
         {"Labels", "Metadata", "Settings", "Convert 3D to 2D", "Calibration", "CoC",
          "Sequence Status History", "Missing Crop Data"}},
        {"tools without rights",
         rightToolbarUser(false),
         Mode::viewer,
         std::nullopt,
         EditorRightToolbarFlags{false, false, true, false},
         {"Labels", "Metadata", "Settings", "Sequence Status History"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QString> expected;
        for (const char *label : c.expected)
            expected.push_back(QString::fromLatin1(label));
        EXPECT_EQ(tabLabels(editorRightToolbarTabs(c.user, c.mode, c.metrics, c.flags)), expected);
    }
}

TEST(EditorRightToolbarTabs, MetricsWarningsAndMissingCropDataAreWarnings)
{
    const auto tabs =
        editorRightToolbarTabs(rightToolbarUser(false), Mode::viewer, readyMetrics(true),
                               EditorRightToolbarFlags{false, true, false, false});
    ASSERT_EQ(tabs.size(), 5u);
    EXPECT_EQ(tabs[2].label, QStringLiteral("Metrics"));
    EXPECT_TRUE(tabs[2].warning);
    EXPECT_FALSE(tabs[3].warning);
    EXPECT_EQ(tabs[4].label, QStringLiteral("Missing Crop Data"));
    EXPECT_TRUE(tabs[4].warning);
    EXPECT_FALSE(tabs[4].view.has_value());
    EXPECT_FALSE(
        editorRightToolbarTabs(rightToolbarUser(false), Mode::viewer, readyMetrics(false), {})[2]
            .warning);
}

struct RightToolbarFixture
{
    RightPanelSelectedViewCubit selectedView;
    halvane::RightPanelCubit panel{true, 300, 600, 200};
    SequenceDetailsPageModeCubit pageMode{Mode::viewer};
    std::optional<User> user = rightToolbarUser(false);

    EditorRightToolbarInputs inputs(EditorRightToolbarFlags flags = {})
    {
        EditorRightToolbarInputs in;
        in.selectedView = &selectedView;
        in.panel = &panel;
        in.pageMode = &pageMode;
        in.flags = flags;
        in.currentUser = [this] { return user; };
        return in;
    }
};

void clickRightToolbarTab(EditorRightToolbar &toolbar, int index)
{
    auto *tab = toolbar.tabs()->tabAt(index);
    ASSERT_NE(tab, nullptr);
    QTest::mouseClick(tab, Qt::LeftButton);
    QCoreApplication::processEvents();
}

TEST(EditorRightToolbar, TappingTheOpenViewClosesThePanelAndTappingAgainReopensIt)
{
    RightToolbarFixture f;
    EditorRightToolbar toolbar(f.inputs());
    EXPECT_EQ(toolbar.tabs()->selectedIndex(), 0);

    clickRightToolbarTab(toolbar, 1);
    EXPECT_EQ(f.selectedView.state().selectedView, RightPanelSelectedView::metadata);
    EXPECT_FALSE(f.panel.state().isClosed);
    EXPECT_EQ(toolbar.tabs()->selectedIndex(), 1);

    clickRightToolbarTab(toolbar, 1);
    EXPECT_TRUE(f.panel.state().isClosed);
    EXPECT_EQ(toolbar.tabs()->selectedIndex(), -1);

    clickRightToolbarTab(toolbar, 1);
    EXPECT_FALSE(f.panel.state().isClosed);
    EXPECT_EQ(f.selectedView.state().selectedView, RightPanelSelectedView::metadata);
    EXPECT_EQ(toolbar.tabs()->selectedIndex(), 1);

    f.panel.onClosed();
    clickRightToolbarTab(toolbar, 2);
    EXPECT_FALSE(f.panel.state().isClosed);
    EXPECT_EQ(f.selectedView.state().selectedView, RightPanelSelectedView::settings);
}

TEST(EditorRightToolbar, MissingCropDataIsNeverSelected)
{
    RightToolbarFixture f;
    EditorRightToolbar toolbar(f.inputs(EditorRightToolbarFlags{false, true, false, false}));
    clickRightToolbarTab(toolbar, 3);
    EXPECT_EQ(toolbar.tabs()->selectedIndex(), 0);
    EXPECT_EQ(f.selectedView.state().selectedView, RightPanelSelectedView::sequenceDetails);
    EXPECT_FALSE(f.panel.state().isClosed);
    ASSERT_NE(toolbar.tabs()->tabAt(3), nullptr);
    EXPECT_FALSE(toolbar.tabs()->tabAt(3)->isSelected());
}

TEST(EditorRightToolbar, ShowsNothingWithoutASignedInUser)
{
    RightToolbarFixture f;
    f.user.reset();
    EditorRightToolbar toolbar(f.inputs());
    EXPECT_EQ(toolbar.tabs()->tabAt(0), nullptr);
}

} // namespace

#include "halvane/datasets/sequences/view/toolbar/sequence_viewer_small_controls.h"

#include "sequence_view_test_support.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

TEST(SequenceViewerSmallControls, CopyChipShowsTheShortFormAndCopiesTheWholeUid)
{
    const QUuid uid = QUuid::createUuid();
    CopyTrackingUidButton chip(uid);
    EXPECT_EQ(chip.objectName(), QStringLiteral("hv-datasets-sequences-copy-tracking-uid-button-") +
                                     uid.toString(QUuid::WithoutBraces));
    EXPECT_EQ(chip.shownText(), uid.toString(QUuid::WithoutBraces).left(12));
    chip.resize(120, 20);
    QTest::mouseClick(&chip, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), uid.toString(QUuid::WithoutBraces));
}

TEST(SequenceViewerSmallControls, DetachedVersionShowsEightCharactersOrAShorterVersionWhole)
{
    sequence_view_test::LocalizedRoot localized;
    EXPECT_EQ(DetachedVersionIndicator(QStringLiteral("0123456789abcdef"), {}, &localized.root)
                  .shownText(),
              QStringLiteral("Detached version #01234567"));
    EXPECT_EQ(DetachedVersionIndicator(QStringLiteral("abc"), {}, &localized.root).shownText(),
              QStringLiteral("Detached version #abc"));
}

TEST(SequenceViewerSmallControls, IsolateBoxCardOnlyForStaffWithABox)
{
    const auto box = kestrum::common::Box3::fromCorners({0, 0, 0}, {1, 2, 3});
    QWidget host;
    std::optional<QString> opened;
    auto *staff = new IsolateSelectionBoxInfo(
        true, [&](const QString &text) { opened = text; }, &host);
    auto *other = new IsolateSelectionBoxInfo(false, {}, &host);
    host.show();
    staff->setBox(box);
    other->setBox(box);
    EXPECT_TRUE(staff->isVisible());
    EXPECT_FALSE(other->isVisible());
    auto *open =
        staff->findChild<QWidget *>(QStringLiteral("hv-datasets-sequences-isolate-box-open-chunk"));
    ASSERT_NE(open, nullptr);
    QTest::mouseClick(open, Qt::LeftButton);
    QTRY_VERIFY(opened.has_value());
    EXPECT_EQ(*opened, box.toText());
    staff->setBox(std::nullopt);
    EXPECT_FALSE(staff->isVisible());
}

} // namespace
