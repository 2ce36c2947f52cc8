// The right panel's quality-issue flows: going to an issue, metrics warnings, the frame wait
// and copying a link.

#include "halvane/datasets/sequences/view/right_panel/sequence_issue_form_request.h"
#include "halvane/datasets/sequences/view/right_panel/sequence_issue_navigator.h"
#include "halvane/datasets/sequences/view/right_panel/sequence_right_panel_stack.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "sequence_view_test_support.h"

#include "kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h"
#include "kestrum_common/multi_windows/multi_window_layout_controller.h"

#include "kestrum_ui_kit/buttons/ui_kit_button.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace halvane::sequences;
using halvane::DatasetSequenceQueryParam;
using halvane::DatasetSequenceQueryParams;

namespace {

// Records what the flows ask of the viewer.
class RecordingIssueHost final : public SequenceIssueNavigationHost
{
public:
    std::optional<std::pair<int, int>> range = std::make_pair(0, 5);
    bool allowed = true;
    std::set<QUuid> polylines;
    std::set<QUuid> cuboids;
    QUrl baseUrl = QUrl(QStringLiteral("https://app.example.com/datasets/x"));
    QStringList calls;

    [[nodiscard]] std::optional<std::pair<int, int>> loadedFrameRange() const override
    {
        return range;
    }
    [[nodiscard]] bool navigationAllowed() override { return allowed; }
    [[nodiscard]] bool viewerShown() const override { return true; }
    void showErrorNotification(const QString &title, const QString &message,
                               std::chrono::milliseconds removeAfter) override
    {
        calls
            << QStringLiteral("error %1: %2 (%3 ms)").arg(title, message).arg(removeAfter.count());
    }
    void showSuccessNotification(const QString &title, const QString &message) override
    {
        calls << QStringLiteral("success %1: %2").arg(title, message);
    }
    void setCameraPosition(std::optional<double> x, std::optional<double> y,
                           std::optional<double> z) override
    {
        calls << QStringLiteral("position %1 %2 %3").arg(text(x), text(y), text(z));
    }
    void setCameraRotation(std::optional<double> pitch, std::optional<double> roll,
                           std::optional<double> yaw) override
    {
        calls << QStringLiteral("rotation %1 %2 %3").arg(text(pitch), text(roll), text(yaw));
    }
    void
    applyVisualizationMode(const kestrum::common::VisualizationModeQueryParamsDefinition &) override
    {
        calls << QStringLiteral("mode");
    }
    void replaceCameraViewports(const halvane::CameraViewports &viewports) override
    {
        calls << QStringLiteral("viewports %1").arg(viewports.size());
    }
    [[nodiscard]] bool knowsPolyline(const QUuid &uid) const override
    {
        return polylines.contains(uid);
    }
    void isolateAndActivatePolyline(const QUuid &) override { calls << QStringLiteral("polyline"); }
    [[nodiscard]] bool hasCuboidFigure(const QUuid &uid) const override
    {
        return cuboids.contains(uid);
    }
    void activateCuboidFigure(const QUuid &) override { calls << QStringLiteral("cuboid"); }
    void enterCuboidGridLayout() override { calls << QStringLiteral("grid layout"); }
    void deleteIssue(const QUuid &uid) override
    {
        calls << QStringLiteral("delete ") + uid.toString(QUuid::WithoutBraces);
    }
    [[nodiscard]] QUrl appBaseUrl() const override { return baseUrl; }
    [[nodiscard]] QString issueNavigationPath(const SequenceIssueRecord &issue) const override
    {
        return QStringLiteral("/issues/") + issue.uid.toString(QUuid::WithoutBraces);
    }

private:
    static QString text(std::optional<double> value)
    {
        return value ? QString::number(*value) : QStringLiteral("-");
    }
};

struct IssueFixture
{
    IssueFixture()
    {
        frames.onLoadedFramesChanged(sequence_view_test::lidarSequenceOf({0, 1, 2, 3, 4, 5}),
                                     sequence_view_test::frameKeyAt(0));
        frames.goToFrameWithIndexInSequence(0);
    }
    [[nodiscard]] int selectedIndex() const
    {
        return static_cast<int>(frames.state().selectedFrameState.frame()->frameKey.index);
    }

    RecordingIssueHost host;
    kestrum::common::FrameSelectionAndVisibilityControllerCubit frames{
        {}, kestrum::common::IndicesInclusiveRange{0, 9}};
    SequenceIssueNavigator navigator{host, frames, nullptr};
};

SequenceIssueRecord issueWith(std::initializer_list<DatasetSequenceQueryParams::Entry> params,
                              std::optional<QUuid> objectUid = std::nullopt)
{
    return SequenceIssueRecord{QUuid::createUuid(), objectUid, DatasetSequenceQueryParams(params)};
}

TEST(SequenceIssueNavigation, AnIssueWithoutStoredParametersDoesNothing)
{
    IssueFixture f;
    f.navigator.navigateToIssue(SequenceIssueRecord{QUuid::createUuid(), QUuid::createUuid(), {}});
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.host.calls.isEmpty());
    EXPECT_EQ(f.selectedIndex(), 0);
}

TEST(SequenceIssueNavigation, AFrameOutsideTheLoadedOnesShowsUnableToNavigateAndKeepsTheCamera)
{
    IssueFixture f;
    f.navigator.navigateToIssue(
        issueWith({{DatasetSequenceQueryParam::preview, QStringLiteral("8")},
                   {DatasetSequenceQueryParam::x, QStringLiteral("1")}}));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.host.calls,
              QStringList{QStringLiteral("error Unable to navigate: The frame related to this "
                                         "issue is not loaded (5000 ms)")});
    EXPECT_EQ(f.selectedIndex(), 0);
}

TEST(SequenceIssueNavigation, CameraParametersWithoutAFrameMoveTheCameraAndActivateNothing)
{
    IssueFixture f;
    const QUuid cuboid = QUuid::createUuid();
    f.host.cuboids.insert(cuboid);
    f.navigator.navigateToIssue(issueWith(
        {{DatasetSequenceQueryParam::x, QStringLiteral("1.5")},
         {DatasetSequenceQueryParam::z, QStringLiteral("3")},
         {DatasetSequenceQueryParam::yaw, QStringLiteral("0.5")},
         {DatasetSequenceQueryParam::cuboidTrackingUid, cuboid.toString(QUuid::WithoutBraces)}}));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.host.calls, (QStringList{QStringLiteral("position 1.5 - 3"),
                                         QStringLiteral("rotation - - 0.5")}));
}

TEST(SequenceIssueNavigation, APolylineIssueSelectsItsFrameThenIsolatesThePolyline)
{
    IssueFixture f;
    const QUuid polyline = QUuid::createUuid();
    f.host.polylines.insert(polyline);
    f.navigator.navigateToIssue(
        issueWith({{DatasetSequenceQueryParam::preview, QStringLiteral("3")},
                   {DatasetSequenceQueryParam::canvasViewport, QStringLiteral("cam_0:0:0:10:10")}},
                  polyline));
    EXPECT_EQ(f.selectedIndex(), 3);
    QTRY_VERIFY(f.host.calls.contains(QStringLiteral("polyline")));
    EXPECT_EQ(f.host.calls,
              (QStringList{QStringLiteral("viewports 1"), QStringLiteral("polyline")}));
}

TEST(SequenceIssueNavigation, GuardsThatRefuseStillActivateOnTheCurrentFrame)
{
    IssueFixture f;
    f.host.allowed = false;
    const QUuid cuboid = QUuid::createUuid();
    f.host.cuboids.insert(cuboid);
    f.navigator.navigateToIssue(
        issueWith({{DatasetSequenceQueryParam::preview, QStringLiteral("2")}}, cuboid));
    QTRY_VERIFY(f.host.calls.contains(QStringLiteral("cuboid")));
    EXPECT_EQ(f.selectedIndex(), 0);
}

TEST(SequenceIssueFrameWait, EndsWhenReachedClosedOrTimedOut)
{
    {
        IssueFixture f;
        std::optional<bool> result;
        f.navigator.waitForFrameSelection(0, [&](bool reached) { result = reached; });
        EXPECT_EQ(result, true);
        result.reset();
        f.navigator.waitForFrameSelection(4, [&](bool reached) { result = reached; });
        EXPECT_FALSE(result.has_value());
        f.frames.goToFrameWithIndexInSequence(4);
        EXPECT_EQ(result, true);
    }
    {
        IssueFixture f;
        std::optional<bool> result;
        f.navigator.waitForFrameSelection(4, [&](bool reached) { result = reached; });
        f.frames.close();
        EXPECT_EQ(result, false);
    }
    {
        IssueFixture f;
        f.navigator.setFrameWaitTimeout(std::chrono::milliseconds(20));
        std::optional<bool> result;
        f.navigator.waitForFrameSelection(4, [&](bool reached) { result = reached; });
        QTRY_VERIFY((result) == (std::optional<bool>(false)));
        f.frames.goToFrameWithIndexInSequence(4);
        EXPECT_EQ(result, std::optional<bool>(false));
    }
}

TEST(SequenceIssueWarnings, AKnownObjectOpensTheGridAndAnUnknownOneItsCameraWindow)
{
    using namespace kestrum::common;
    auto row = sequence_view_test::layoutWithCuboidGrid();
    row->add(
        sequence_view_test::layoutWindow(
            MultiWindowElementId{CameraSensorId{StringCodeCameraSensorId{QStringLiteral("front")}}},
            true)
            ->cloneRecursively(row));
    MultiWindowLayoutControllerCubit layout(row);
    IssueFixture f;
    SequenceIssueNavigator navigator(f.host, f.frames, &layout);
    const QUuid known = QUuid::createUuid();
    f.host.cuboids.insert(known);

    navigator.handleObjectWarningTap(2, known, QStringLiteral("front"));
    EXPECT_EQ(f.selectedIndex(), 2);
    ASSERT_NE(layout.state().fullScreenNode, nullptr);
    EXPECT_EQ(multiWindowElementIdText(layout.state().fullScreenNode->definition().elementId()),
              QStringLiteral("cuboidGrid"));
    EXPECT_EQ(f.host.calls, (QStringList{QStringLiteral("cuboid"), QStringLiteral("grid layout")}));

    layout.exitFullScreen();
    navigator.handleObjectWarningTap(4, QUuid::createUuid(), QStringLiteral("front"));
    EXPECT_EQ(f.selectedIndex(), 4);
    ASSERT_NE(layout.state().fullScreenNode, nullptr);
    EXPECT_EQ(multiWindowElementIdText(layout.state().fullScreenNode->definition().elementId()),
              QStringLiteral("front"));

    f.host.calls.clear();
    navigator.handleObjectWarningTap(9, known, std::nullopt);
    EXPECT_EQ(f.host.calls.size(), 1);
    EXPECT_TRUE(f.host.calls.front().startsWith(QStringLiteral("error Unable to navigate")));
}

TEST(SequenceIssueLink, CopiesTheOriginAndPathOrReportsAFailure)
{
    IssueFixture f;
    const SequenceIssueRecord issue{QUuid::createUuid(), std::nullopt, std::nullopt};
    ASSERT_TRUE(f.navigator.copyIssueLink(issue));
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("https://app.example.com/issues/") +
                  issue.uid.toString(QUuid::WithoutBraces));
    EXPECT_EQ(f.host.calls.back(),
              QStringLiteral("success Copied!: Issue link copied to clipboard"));

    f.host.baseUrl = QUrl::fromLocalFile(QStringLiteral("/opt/halvane/index.html"));
    EXPECT_FALSE(f.navigator.copyIssueLink(issue));
    EXPECT_TRUE(f.host.calls.back().startsWith(
        QStringLiteral("error Error: Failed to copy issue link to clipboard")));
    EXPECT_EQ(
        sequenceIssueLink(QUrl(QStringLiteral("http://localhost:8080/a")), QStringLiteral("b")),
        QStringLiteral("http://localhost:8080/b"));
}

TEST(SequenceIssueDelete, TheIssueIsDeletedOnlyAfterConfirmation)
{
    IssueFixture f;
    sequence_view_test::LocalizedRoot localized;
    localized.root.resize(1000, 700);
    localized.root.show();
    const SequenceIssueRecord issue{QUuid::createUuid(), std::nullopt, std::nullopt};
    for (const char *button :
         {"hv-datasets-sequences-delete-cancel", "hv-datasets-sequences-delete-confirm"}) {
        SCOPED_TRACE(button);
        f.navigator.deleteIssueWithConfirmation(issue, &localized.root);
        auto buttons = localized.root.window()->findChildren<kestrum::ui_kit::UIKitButton *>(
            QString::fromLatin1(button));
        ASSERT_FALSE(buttons.isEmpty());
        buttons.back()->options().onPressed();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(f.host.calls,
              QStringList{QStringLiteral("delete ") + issue.uid.toString(QUuid::WithoutBraces)});
}

TEST(SequenceRightPanel, IssueFormProposesTheToolOfThePageMode)
{
    using Mode = halvane::DatasetSequenceDetailPageMode;
    EXPECT_EQ(issueFormToolName(Mode::polylinesEditor, std::nullopt), QStringLiteral("polyline"));
    EXPECT_EQ(issueFormToolName(Mode::editorCuboid, std::nullopt), QStringLiteral("cuboid"));
    EXPECT_EQ(issueFormToolName(Mode::viewer, std::nullopt), QStringLiteral("segmentation"));
    EXPECT_EQ(issueFormToolName(Mode::viewer, QStringLiteral("box")), QStringLiteral("box"));
}

TEST(SequenceRightPanel, SwitchingViewsKeepsEachViewAlive)
{
    RightPanelSelectedViewCubit selected;
    int built = 0;
    SequenceViewerRightPanelStack stack(selected,
                                        [&built](RightPanelSelectedView, QWidget *parent) {
                                            ++built;
                                            return new QWidget(parent);
                                        });
    EXPECT_EQ(built, 11);
    QWidget *labels = stack.currentWidget();
    selected.selectView(RightPanelSelectedView::settings);
    EXPECT_EQ(stack.currentIndex(), 5);
    selected.selectView(RightPanelSelectedView::sequenceDetails);
    EXPECT_EQ(stack.currentWidget(), labels);
}

} // namespace
