// The real app against the local service process: sign in, open the sample sequence's address
// and see the sequence page show the real viewer with its frames; pictures of it in light and
// dark mode.

#include "app_local_service_fixture.h"

#include "halvane/app/app_root.h"
#include "halvane/app/app_view.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/common/notifications/ks_notification_bloc.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/view/saving/segmentation_submission.h"
#include "halvane/datasets/sequences/view/saving/submit_annotations_button.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_body.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_regions.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_windows.h"
#include "halvane/datasets/sequences/view/windows/sequence_image_space_view.h"
#include "halvane/datasets/sequences/page/routed/sequence_detail_page.h"
#include "halvane/i18n/s.h"
#include "halvane/login/login_pages.h"
#include "halvane/login/otp_login_form_base.h"
#include "halvane/routing/current_route_bloc.h"
#include "halvane/routing/platform_navigation_service.h"
#include "halvane/services/theme/theme_bloc.h"
#include "halvane/shell/route_page_frame.h"
#include "halvane/common/shortcuts/keyboard_shortcuts_cubit.h"

#include "kestrum_api/credentials/credential_file_vault.h"
#include "kestrum_api/credentials/credential_store.h"
#include "kestrum_binary/typed_array.h"
#include "kestrum_ui_kit/cards/network_image_cache.h"
#include "kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h"
#include "kestrum_common/segmentation/labels_loader_cubit.h"
#include "kestrum_common/localizations/locale.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_core/time/clock.h"
#include "testing/local_service_process.h"
#include "testing/test_helpers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using halvane::AppRoot;
using halvane::CurrentRouteBloc;
using halvane::CurrentRouteKnown;
using testing_support::waitUntil;

// The share of the area's pixels whose colour is not the most frequent one.
double sequencePageShareOfOtherColours(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    int total = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            ++counts[image.pixel(x, y)];
            ++total;
        }
    int most = 0;
    for (const int count : counts)
        most = std::max(most, count);
    return total > 0 ? double(total - most) / total : 0.0;
}

class AppLocalServiceSequencePageTest : public app_local_service_test::AppAgainstLocalServiceTest
{
protected:
    void adjustConfig(AppRoot::Config &config) override
    {
        // The viewer's 3D canvas needs a GL view, which offscreen runs cannot show.
        config.sequenceViewer3dCanvas =
            QGuiApplication::platformName() != QLatin1String("offscreen");
    }
    QImage pictureIn(halvane::services::ThemeMode mode)
    {
        root->get<halvane::services::ThemeBloc>().add(halvane::services::ThemeChanged{mode});
        testing_support::processEvents(20);
        QTest::qWait(400);
        return view->grab().toImage();
    }
};

TEST_F(AppLocalServiceSequencePageTest, SignedInTheSampleSequenceOpensWithItsFrames)
{
    const QString sample = service.sampleAddress();
    signIn();
    ASSERT_TRUE(waitUntil([&] { return currentAddress().startsWith(sample); }, 15000))
        << currentAddress().toStdString();

    // The page shows the real viewer, which loads the frames into its scene.
    const auto shown = waitForSampleViewer();
    auto *const page = shown.page;
    auto *const viewer = shown.viewer;
    ASSERT_NE(viewer, nullptr);
    auto *loader =
        halvane::sequences::sequenceViewerPart<halvane::sequences::LidarSequenceDataLoaderCubit>(
            viewer->state().dataLoaders.lidarSequenceDataLoaderCubit);
    ASSERT_NE(loader, nullptr);
    // The page frame's shortcut help lists the viewer's keys.
    halvane::KeyboardShortcutsCubit *shortcuts = halvane::RoutePageFrame::shortcutsOf(viewer);
    ASSERT_NE(shortcuts, nullptr);
    const auto &contexts = shortcuts->state().contexts;
    EXPECT_TRUE(std::any_of(contexts.begin(), contexts.end(), [](const auto &context) {
        return context.name == halvane::S::current().sequenceViewer_shortcuts_context();
    }));
    EXPECT_EQ(viewer->canvas() != nullptr,
              QGuiApplication::platformName() != QLatin1String("offscreen"));

    // The opening mode goes into the address half a second after the last view change (the
    // viewer reports its frame and camera as they settle), first among the parameters, without
    // leaving the page.
    const auto &platform = root->get<halvane::PlatformNavigationService>();
    ASSERT_TRUE(waitUntil([&] {
        clock.advance(std::chrono::milliseconds(500));
        return platform.lastLocation().toString().startsWith(sample + "?page_mode=viewerCuboid");
    })) << platform.lastLocation().toString().toStdString();
    EXPECT_EQ(currentAddress(), sample) << "the route itself stays";
    EXPECT_EQ(view->findChild<halvane::sequences::DatasetSequenceDetailPageState *>(), page);

    ASSERT_TRUE(waitUntil(
        [&] {
            return loader->state().lidarSequenceData.frames().size() == 5 &&
                   loader->state().allFramesLoaded() && !loader->isLoading();
        },
        30000))
        << loader->state().lidarSequenceData.frames().size();
    EXPECT_EQ(loader->state().failedFrameCount(), 0);
    ASSERT_TRUE(
        waitUntil([&] { return viewer->body()->currentPage() == viewer->body()->layoutView(); }));
    // The frame of the address (none: the first) is the selected one, with its points; the
    // selection follows the loaded frames on a later turn of the event loop.
    const auto &selection = *viewer->state().frameNavigation.frameSelectionController;
    ASSERT_TRUE(
        waitUntil([&] { return selection.state().selectedFrameState.frame().has_value(); }));
    const auto &selected = selection.state().selectedFrameState.frame();
    EXPECT_EQ(selected->index, 0);
    ASSERT_TRUE(selected->data.points);
    EXPECT_GT(selected->data.points->length(), 0);
    // The page's holders and the signed-in staff user reach the viewer.
    EXPECT_EQ(viewer->options().annotationHistory, &page->history());
    ASSERT_TRUE(viewer->options().cuboidEditor);
    EXPECT_TRUE(viewer->options().cuboidEditor->editableExistingCuboids);
    EXPECT_TRUE(viewer->state().environment().user.staff);
    // The listener tables follow the page's mode, show the labels to the signed-in staff user
    // and read camera textures from the app's pool (the sample's PNG images are not KTX, so
    // the pool gives the projection none).
    const auto &listenerInputs = viewer->options().listeners;
    EXPECT_EQ(listenerInputs.pageMode, &page->pageMode());
    ASSERT_TRUE(listenerInputs.labelsShown);
    EXPECT_TRUE(listenerInputs.labelsShown());
    EXPECT_TRUE(listenerInputs.sceneTextureOf);
    EXPECT_EQ(viewer->options().windows.pageMode, &page->pageMode());
    EXPECT_TRUE(viewer->options().windows.onGroundSubmitted);
    EXPECT_NE(viewer->options().windows.debug, nullptr) << "the staff debug switches";

    // The viewer started the page's labels loader on the frames' label files.
    const auto &labels = page->labelsLoader();
    ASSERT_TRUE(waitUntil([&] { return labels.state().labels.hasData(); }, 30000));
    EXPECT_EQ(labels.state().labels.data->size(), 5u);

    // Around the frames: the tool strip and the right toolbar over the page's panel holder.
    auto *regions = viewer->regions();
    ASSERT_NE(regions, nullptr);
    auto *leftToolbar =
        viewer->findChild<QWidget *>(QStringLiteral("hv-datasets-sequences-toolbar"));
    auto *rightToolbar =
        viewer->findChild<QWidget *>(QStringLiteral("hv-datasets-sequences-right-toolbar"));
    ASSERT_NE(leftToolbar, nullptr);
    ASSERT_NE(rightToolbar, nullptr);
    EXPECT_TRUE(leftToolbar->isVisible());
    EXPECT_TRUE(rightToolbar->isVisible());
    EXPECT_NE(leftToolbar->findChild<QWidget *>(
                  QStringLiteral("hv-datasets-sequences-toolbar-create-issue")),
              nullptr)
        << "the page opens the viewer with quality control on";
    // "Create issue" opens the issue form over the viewer, for the page mode's tool. The strip
    // is rebuilt whenever a holder it shows changes (page mode, editors, layout), and a click
    // whose press and release land on two strips opens nothing: click the strip of the moment
    // until the form shows.
    QWidget *issueForm = nullptr;
    const auto formShown = [&issueForm] {
        for (QWidget *widget : QApplication::allWidgets())
            if (widget->objectName() == QStringLiteral("hv-datasets-sequences-issue-form"))
                issueForm = widget;
        return issueForm && issueForm->isVisible();
    };
    ASSERT_TRUE(waitUntil(
        [&] {
            click(viewer->findChild<QWidget *>(
                QStringLiteral("hv-datasets-sequences-toolbar-create-issue")));
            return waitUntil(formShown, 1000);
        },
        10000));
    testing_support::waitUntil([] { return false; }, 400); // the box slides in
    const QString formFolder =
        QCoreApplication::applicationDirPath() + "/sequence_page_screenshots";
    QDir().mkpath(formFolder);
    EXPECT_TRUE(view->grab().save(formFolder + "/sequence_page_issue_form.png"));
    click(
        issueForm->findChild<QWidget *>(QStringLiteral("hv-datasets-sequences-issue-form-cancel")));
    const QPointer<QWidget> openForm(issueForm);
    EXPECT_TRUE(waitUntil([&] { return !openForm || !openForm->isVisible(); }));

    // The camera windows show the selected frame's images.
    if (auto *windows = qobject_cast<halvane::sequences::SequenceViewerWindows *>(
            viewer->body()->layoutView())) {
        for (auto *window : windows->imageWindows()) {
            EXPECT_TRUE(waitUntil([&] { return !window->picture().isNull(); }, 10000))
                << window->objectName().toStdString() << " "
                << (window->shownImage() ? window->shownImage()->imageUrl.toStdString()
                                         : std::string("no image"))
                << " state "
                << int(kestrum::ui_kit::NetworkImageCache::of(window).state(
                       QUrl(window->shownImage()->imageUrl)))
                << " "
                << kestrum::ui_kit::NetworkImageCache::of(window)
                       .error(QUrl(window->shownImage()->imageUrl))
                       .toStdString();
        }
    }

    // The pictures: the page in both themes; on a display the frame's points fill the 3D view.
    const QImage light = pictureIn(halvane::services::ThemeMode::light);
    const QImage dark = pictureIn(halvane::services::ThemeMode::dark);
    ASSERT_FALSE(light.isNull());
    const QString folder = QCoreApplication::applicationDirPath() + "/sequence_page_screenshots";
    QDir().mkpath(folder);
    // The run without GL views keeps its pictures apart from those that show the frames.
    const QString suffix = viewer->canvas() ? QString() : QStringLiteral("_without_gl");
    ASSERT_TRUE(light.save(folder + "/sequence_page_light" + suffix + ".png"));
    ASSERT_TRUE(dark.save(folder + "/sequence_page_dark" + suffix + ".png"));
    const QPoint navigation = leftToolbar->mapTo(view.get(), QPoint(0, 0)) - QPoint(100, 0);
    EXPECT_NE(light.pixelColor(navigation), dark.pixelColor(navigation));
    if (viewer->canvas()) {
        auto *points =
            viewer->findChild<QWidget *>(QStringLiteral("hv-datasets-sequences-viewer-3d"));
        ASSERT_NE(points, nullptr);
        const QRect area(points->mapTo(view.get(), QPoint(0, 0)), points->size());
        EXPECT_GT(sequencePageShareOfOtherColours(light, area), 0.01)
            << "light: the 3D view is one colour";
        EXPECT_GT(sequencePageShareOfOtherColours(dark, area), 0.01)
            << "dark: the 3D view is one colour";
    }

    // In the segmentation editor the Save row appears; its button saves through the page, which
    // says there is nothing to submit while the editor holds no segmentation.
    auto *save = viewer->findChild<halvane::sequences::SubmitAnnotationsButton *>(
        QStringLiteral("hv-datasets-sequences-save-button"));
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isVisible()) << "no Save row outside the segmentation editor";
    page->pageMode().changeMode(halvane::DatasetSequenceDetailPageMode::editorSegmentation);
    ASSERT_TRUE(waitUntil([&] { return save->isVisible(); }));
    ASSERT_NE(regions->segmentationSubmission(), nullptr);
    regions->segmentationSubmission()->updateCanSave(true);
    click(save->findChild<QWidget *>(QStringLiteral("hv-datasets-sequences-save-button-press")));
    const auto &notifications = root->get<halvane::KsNotificationBloc>();
    EXPECT_TRUE(waitUntil([&] {
        for (const auto &shown : notifications.state().notifications)
            if (shown.message == QStringLiteral("No data to submit"))
                return true;
        return false;
    }));
    page->pageMode().changeMode(halvane::DatasetSequenceDetailPageMode::viewerCuboid);
    EXPECT_TRUE(waitUntil([&] { return !save->isVisible(); }));
}

} // namespace
