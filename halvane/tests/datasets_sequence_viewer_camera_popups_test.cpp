// A camera window's popups opened in the real sequence viewer, over frames and related image
// items served from 127.0.0.1: the editing popup and the object-mask popup as in-window
// dialogs that follow the viewer's frame selection, one at a time, and their pictures.

#include "sequence_camera_popups_test_support.h"

#include "halvane/datasets/sequences/view/popups/annotation_editing_popup_frames_coordinator.h"
#include "halvane/datasets/sequences/view/popups/semseg_editor_popup_frames_view.h"
#include "halvane/datasets/sequences/view/popups/sequence_viewer_popup_host.h"

#include <kestrum_ui_kit/overlay/ui_kit_overlay_barrier.h>
#include <platform/console/console_print.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

namespace halvane::sequences {
namespace {

using namespace camera_popups_test;

TEST(SequenceViewerCameraPopups, TheEditingPopupOpensInTheWindowAndFollowsTheFrames)
{
    CameraPopupsFixture fixture;
    ASSERT_TRUE(fixture.waitForFramesAndItems());
    fixture.selection().goToFrameWithIndexInSequence(0);
    SequenceViewerPopupHost host(*fixture.viewer, {});

    QPointer<kestrum::ui_kit::KsDialogRoute> route =
        host.popups().openAnnotationEditing(kPopupsCamera, std::nullopt, false);
    ASSERT_TRUE(route);
    auto *popup = fixture.window.findChild<AnnotationEditingPopupFramesCoordinator *>(
        QStringLiteral("hv-datasets-sequences-annotation-editing-popup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    ASSERT_TRUE(testing_support::waitUntil([popup] { return popup->content() != nullptr; }, 3000));
    EXPECT_EQ(popup->content()->objectName(),
              QStringLiteral("hv-datasets-sequences-annotation-editing-popup-content"));
    // One popup at a time, and a tap outside keeps it.
    EXPECT_EQ(host.popups().openObjectMask(kPopupsCamera), nullptr);
    QTest::mouseClick(static_cast<QWidget *>(route->barrier()), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(route && route->isOpen());

    fixture.selection().goToFrameWithIndexInSequence(1);
    ASSERT_TRUE(testing_support::waitUntil(
        [popup] {
            return popup->shownMessage() ==
                   QStringLiteral("No annotations for the image at the current frame");
        },
        3000));
    fixture.selection().goToFrameWithIndexInSequence(0);
    ASSERT_TRUE(testing_support::waitUntil([popup] { return popup->content() != nullptr; }, 3000));
    EXPECT_TRUE(popup->frameTracker().navigatedAwayFromInitialFrame());

    auto *close = popup->findChild<QWidget *>(
        QStringLiteral("hv-datasets-sequences-annotation-editing-popup-close"));
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    ASSERT_TRUE(testing_support::waitUntil([&route] { return !route || !route->isOpen(); }, 3000));
    EXPECT_EQ(host.popups().openPopup(), nullptr);
    EXPECT_NE(host.popups().openObjectMask(kPopupsCamera), nullptr);
}

TEST(SequenceViewerCameraPopups, TheObjectMaskPopupFillsTheWindowAndReloadsEachNewFramesItem)
{
    CameraPopupsFixture fixture;
    ASSERT_TRUE(fixture.waitForFramesAndItems());
    fixture.selection().goToFrameWithIndexInSequence(0);
    std::vector<QString> editorsFor;
    SequenceViewerPopupHost::Options options;
    options.maskEditor = [&editorsFor](const kestrum::common::LidarFrame &,
                                       const kestrum::common::LidarCameraImage &image,
                                       const RelatedDatasetItemInfo &item, QWidget *parent) {
        editorsFor.push_back(item.datasetItemUid);
        auto *editor = new QLabel(image.imageUrl, parent);
        editor->setObjectName(QStringLiteral("mask-editor"));
        return editor;
    };
    SequenceViewerPopupHost host(*fixture.viewer, options);
    QStringList printed;
    const auto previousSink =
        platform::setConsoleSink([&printed](const QString &line) { printed << line; });

    QPointer<kestrum::ui_kit::KsDialogRoute> route = host.popups().openObjectMask(kPopupsCamera);
    platform::setConsoleSink(previousSink);
    // The editor's trace names the image by its path only.
    ASSERT_EQ(printed.filter(QStringLiteral("[SEGDBG] coordinator frameIdx=0")).size(), 1);
    EXPECT_FALSE(printed.join(QLatin1Char('\n')).contains(QStringLiteral("sig=")));
    ASSERT_TRUE(route);
    auto *popup = fixture.window.findChild<SemsegEditorPopupFramesView *>(
        QStringLiteral("hv-datasets-sequences-semseg-editor-popup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->geometry(), fixture.window.rect());
    ASSERT_NE(popup->editor(), nullptr);
    EXPECT_EQ(editorsFor,
              std::vector<QString>{QStringLiteral("0d7f4c9e-0000-4000-8000-00000000000a")});

    fixture.selection().goToFrameWithIndexInSequence(1);
    ASSERT_TRUE(testing_support::waitUntil(
        [popup] {
            return popup->shownMessage() ==
                   QStringLiteral("No annotations on the current frame for sensor front");
        },
        3000));
    EXPECT_EQ(fixture.itemReloads(), 0);
    fixture.selection().goToFrameWithIndexInSequence(0);
    ASSERT_TRUE(
        testing_support::waitUntil([&fixture] { return fixture.itemReloads() == 1; }, 3000));
    ASSERT_TRUE(testing_support::waitUntil([popup] { return popup->editor() != nullptr; }, 3000));

    auto *close = popup->findChild<QWidget *>(
        QStringLiteral("hv-datasets-sequences-semseg-editor-popup-close"));
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_TRUE(testing_support::waitUntil([&route] { return !route || !route->isOpen(); }, 3000));
}

TEST(SequenceViewerCameraPopups, PicturesOfTheEditingPopupLightAndDark)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        CameraPopupsFixture fixture(dark);
        ASSERT_TRUE(fixture.waitForFramesAndItems());
        fixture.selection().goToFrameWithIndexInSequence(1);
        SequenceViewerPopupHost host(*fixture.viewer, {});
        ASSERT_TRUE(host.popups().openAnnotationEditing(kPopupsCamera, std::nullopt, false));
        const QImage image = fixture.shoot(QStringLiteral("camera-editing-popup"), dark);
        EXPECT_EQ(image.size(), fixture.window.size() * image.devicePixelRatio());
    }
}

} // namespace
} // namespace halvane::sequences

namespace halvane::sequences {
namespace {

using namespace camera_popups_test;

TEST(SequenceViewerCameraPopups, TheViewersOwnHostClosesItsPopupWhenTheViewerGoes)
{
    CameraPopupsFixture fixture;
    ASSERT_TRUE(fixture.waitForFramesAndItems());
    ASSERT_NE(fixture.viewer->popupHost(), nullptr);
    QPointer<kestrum::ui_kit::KsDialogRoute> route =
        fixture.viewer->popupHost()->popups().openObjectMask(kPopupsCamera);
    ASSERT_TRUE(route);
    delete fixture.viewer;
    fixture.viewer = nullptr;
    EXPECT_TRUE(!route || !route->isOpen());
    for (auto *view : fixture.window.findChildren<SemsegEditorPopupFramesView *>())
        EXPECT_FALSE(view->isVisible());
}

} // namespace
} // namespace halvane::sequences
