// A camera window's popup entries in the real sequence viewer, over frames and related image
// items served from 127.0.0.1: "Edit annotations" and "Segment image" open their popups only
// after their checks, and the right panel's object-mask request follows the cuboid mask flow.

#include "sequence_camera_popups_test_support.h"

#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/view/popups/annotation_editing_popup_frames_coordinator.h"
#include "halvane/datasets/sequences/view/popups/camera_window_popup_actions.h"
#include "halvane/datasets/sequences/view/popups/cuboid_mask_dialogs.h"
#include "halvane/datasets/sequences/view/popups/semseg_editor_popup_frames_view.h"
#include "halvane/datasets/sequences/view/popups/sequence_viewer_cuboid_mask_host.h"
#include "halvane/datasets/sequences/view/popups/sequence_viewer_popup_host.h"
#include "halvane/datasets/sequences/view/right_panel/sequence_right_panel_views.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state.h"
#include "halvane/datasets/sequences/view/windows/sequence_image_space_view.h"
#include "halvane/i18n/localization_scope.h"

#include <kestrum_common/cuboid/point_cloud_cuboid.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

namespace halvane::sequences {
namespace {

using namespace camera_popups_test;

const QString kPopupActionsRelatedItem = QStringLiteral("0d7f4c9e-0000-4000-8000-00000000000a");

// A camera window of the front camera in the viewer, with its popup entries.
SequenceImageSpaceView *popupActionsWindow(CameraPopupsFixture &fixture)
{
    // The page's notifications read their texts from the scope above them.
    auto *scope = new halvane::i18n::LocalizationScope(&fixture.window);
    scope->setLocale(kestrum::common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
    SequenceImageSpaceViewInputs inputs;
    inputs.camera = kPopupsCamera;
    inputs.loader = sequenceViewerPart<LidarSequenceDataLoaderCubit>(
        fixture.viewer->state().dataLoaders.lidarSequenceDataLoaderCubit);
    inputs.frameSelection = &fixture.selection();
    auto *window = new SequenceImageSpaceView(inputs, fixture.viewer);
    window->resize(400, 300);
    window->show();
    fixture.viewer->popupHost()->attachCameraWindow(*window);
    // Attaching twice gives the window no second set of entries.
    fixture.viewer->popupHost()->attachCameraWindow(*window);
    return window;
}

SequenceKnownLabel popupActionsLabel(int code)
{
    SequenceKnownLabel label;
    label.code = code;
    label.name = QString::number(code);
    return label;
}

QAction *popupActionNamed(SequenceImageSpaceView &window, const char *name)
{
    QAction *found = nullptr;
    for (QAction *action : window.actions())
        if (action->objectName() == QLatin1String(name))
            found = action;
    return found;
}

bool notificationTitled(const CameraPopupsFixture &fixture, const QString &title)
{
    for (const auto &notification : fixture.notifications.state().notifications)
        if (notification.title == title)
            return true;
    return false;
}

TEST(CameraWindowPopupActions, EditAnnotationsOpensTheEditingPopupOnTheOnlyAnnotation)
{
    CameraPopupsFixture fixture;
    ASSERT_TRUE(fixture.waitForFrames());
    auto *window = popupActionsWindow(fixture);
    EXPECT_EQ(window->actions().size(), 2);
    QAction *edit = popupActionNamed(*window, "hv-camera-window-edit-annotations");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("Edit annotations"));
    auto &popups = fixture.viewer->popupHost()->popups();

    ASSERT_TRUE(fixture.waitForFramesAndItems());
    // Frame 1's image has no related item.
    fixture.selection().goToFrameWithIndexInSequence(1);
    ASSERT_TRUE(testing_support::waitUntil(
        [window] { return window->shownFrameKey() && window->shownFrameKey()->index == 1; }, 3000));
    edit->trigger();
    EXPECT_EQ(popups.openPopup(), nullptr);

    fixture.selection().goToFrameWithIndexInSequence(0);
    ASSERT_TRUE(testing_support::waitUntil(
        [window] { return window->shownFrameKey() && window->shownFrameKey()->index == 0; }, 3000));
    // The image's item is found, so the entry opens the popup on the item's only annotation.
    edit->trigger();
    ASSERT_NE(popups.openPopup(), nullptr);
    auto *popup = fixture.window.findChild<AnnotationEditingPopupFramesCoordinator *>(
        QStringLiteral("hv-datasets-sequences-annotation-editing-popup"));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(testing_support::waitUntil([popup] { return popup->content() != nullptr; }, 3000));
}

TEST(CameraWindowPopupActions, SegmentImageNeedsLabelsAndTheRefreshedItem)
{
    {
        // Only "Unlabeled" and "Unknown": the notification, no popup, no reload.
        CameraPopupsFixture fixture(false, {popupActionsLabel(0), popupActionsLabel(255)});
        ASSERT_TRUE(fixture.waitForFramesAndItems());
        fixture.selection().goToFrameWithIndexInSequence(0);
        auto *window = popupActionsWindow(fixture);
        QAction *segment = popupActionNamed(*window, "hv-camera-window-segment-image");
        ASSERT_NE(segment, nullptr);
        ASSERT_TRUE(testing_support::waitUntil(
            [window] { return window->shownImage().has_value(); }, 3000));
        segment->trigger();
        EXPECT_TRUE(testing_support::waitUntil([&fixture] {
            return notificationTitled(fixture, QStringLiteral("No labels configured"));
        }));
        EXPECT_EQ(fixture.viewer->popupHost()->popups().openPopup(), nullptr);
        EXPECT_EQ(fixture.itemReloads(), 0);
        EXPECT_TRUE(segment->isEnabled());
    }
    CameraPopupsFixture fixture(false, {popupActionsLabel(3)});
    ASSERT_TRUE(fixture.waitForFramesAndItems());
    fixture.selection().goToFrameWithIndexInSequence(1);
    auto *window = popupActionsWindow(fixture);
    QAction *segment = popupActionNamed(*window, "hv-camera-window-segment-image");
    ASSERT_NE(segment, nullptr);
    ASSERT_TRUE(testing_support::waitUntil(
        [window] { return window->shownFrameKey() && window->shownFrameKey()->index == 1; }, 3000));
    // No related item for frame 1's image.
    segment->trigger();
    EXPECT_EQ(fixture.viewer->popupHost()->popups().openPopup(), nullptr);
    EXPECT_TRUE(segment->isEnabled());

    fixture.selection().goToFrameWithIndexInSequence(0);
    ASSERT_TRUE(testing_support::waitUntil(
        [window] { return window->shownFrameKey() && window->shownFrameKey()->index == 0; }, 3000));
    segment->trigger();
    // A second press while the flow runs does nothing.
    EXPECT_FALSE(segment->isEnabled());
    segment->trigger();
    ASSERT_TRUE(testing_support::waitUntil(
        [&fixture] { return fixture.viewer->popupHost()->popups().openPopup() != nullptr; }, 5000));
    EXPECT_GE(fixture.itemReloads(), 1);
    auto *popup = fixture.window.findChild<SemsegEditorPopupFramesView *>(
        QStringLiteral("hv-datasets-sequences-semseg-editor-popup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(segment->isEnabled());
    auto *close = popup->findChild<QWidget *>(
        QStringLiteral("hv-datasets-sequences-semseg-editor-popup-close"));
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_TRUE(testing_support::waitUntil([segment] { return segment->isEnabled(); }, 3000));
}

TEST(CameraWindowPopupActions, PredefinedLabelsAreThoseOtherThanUnlabeledAndUnknown)
{
    struct Case
    {
        std::vector<int> codes;
        bool expected;
    };
    const std::vector<Case> cases{{{}, false}, {{0, 255}, false}, {{0, 1}, true}, {{254}, true}};
    for (const auto &each : cases) {
        std::vector<SequenceKnownLabel> labels;
        for (const int code : each.codes)
            labels.push_back(popupActionsLabel(code));
        EXPECT_EQ(hasPredefinedSegmentationLabels(labels), each.expected) << labels.size();
    }
}

TEST(CameraWindowPopupActions, TheRightPanelsMaskRequestFollowsTheCuboidMaskFlow)
{
    CameraPopupsFixture fixture;
    ASSERT_TRUE(fixture.waitForFrames());
    fixture.selection().goToFrameWithIndexInSequence(0);
    const QUuid object = QUuid::createUuid();
    SequenceViewerCuboidMaskHost::Services services;
    services.loadedCuboids = [object](const kestrum::common::LidarFrameKey &) {
        kestrum::common::pointcloud::PointCloudCuboid::Fields fields;
        fields.trackingUid = object;
        fields.label = QStringLiteral("car");
        fields.pz = 10;
        fields.dx = fields.dy = fields.dz = 2;
        return std::vector{kestrum::common::pointcloud::PointCloudCuboid(fields)};
    };
    services.imageSize = [](QString) -> QCoro::Task<std::optional<ProjectionImageSize>> {
        co_return ProjectionImageSize{80, 60};
    };
    services.generateMasks =
        [](kestrum::common::pointcloud::PointCloudCuboid, kestrum::common::LidarCameraImage,
           ProjectionImageSize,
           kestrum::common::LidarFrameKey) -> QCoro::Task<std::vector<GeneratedMaskFromCuboid>> {
        co_return {};
    };
    services.openMaskEditor = [](CuboidMaskEditorRequest) -> QCoro::Task<void> { co_return; };
    SequenceViewerCuboidMaskHost host(*fixture.viewer, services);
    CuboidMaskRequestFlow flow(host);

    SequenceViewerLabelsTab tab = SequenceViewerLabelsTab::cuboid;
    SequenceRightPanelViewInputs inputs;
    inputs.frameSelection = &fixture.selection();
    inputs.labelsTab = &tab;
    std::vector<bool> busyShown;
    SequenceLabelsViewCallbacks given;
    inputs.content.labels = [&](const SequenceLabelsViewRequest &request,
                                const SequenceLabelsViewCallbacks &callbacks, QWidget *parent) {
        busyShown.push_back(request.objectMaskBusy);
        given = callbacks;
        return new QWidget(parent);
    };
    SequenceRightPanelViews views(inputs);
    QWidget parent;
    (void)views.build(RightPanelSelectedView::sequenceDetails, &parent);
    views.followObjectMaskFlow(flow);
    ASSERT_EQ(busyShown, std::vector{false});
    ASSERT_TRUE(given.openObjectMask);

    given.openObjectMask(object);
    EXPECT_TRUE(flow.isBusy());
    EXPECT_EQ(busyShown, (std::vector{false, true}));
    CuboidMaskCameraRow *row = nullptr;
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            row = fixture.window.findChild<CuboidMaskCameraRow *>(
                QStringLiteral("hv-datasets-sequences-cuboid-mask-camera-option-0"));
            return row && row->isVisible();
        },
        3000));
    QTest::mouseClick(row, Qt::LeftButton);
    ASSERT_TRUE(testing_support::waitUntil([&flow] { return !flow.isBusy(); }, 5000));
    EXPECT_EQ(busyShown.back(), false);
}

} // namespace
} // namespace halvane::sequences
