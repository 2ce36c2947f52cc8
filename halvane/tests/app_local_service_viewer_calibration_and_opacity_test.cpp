// The sequence viewer as the app composes it, against the local service process: the settings
// panel edits the app's annotation opacity, and the calibration holders the viewer makes run
// the permission switch and the auto-calibration against the service.

#include "app_local_service_fixture.h"

#include "halvane/common/errors/error_sanitizer.h"
#include "halvane/common/notifications/ks_notification_bloc.h"
#include "halvane/datasets/items/annotation_opacity_cubit.h"
#include "halvane/datasets/items/annotation_opacity_settings_repository.h"
#include "halvane/datasets/sequences/cubit/auto_calibration_cubit.h"
#include "halvane/datasets/sequences/cubit/lidar_calibration_permission_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/page/routed/sequence_detail_page.h"
#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"
#include "halvane/datasets/sequences/view/settings/viewer_3d_settings_right_panel_view.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/login/login_pages.h"
#include "halvane/login/otp_login_form_base.h"

#include "testing/task_runner.h"

#include <QGuiApplication>
#include <QSlider>

#include <chrono>

namespace {

using halvane::sequences::AutoCalibrationStatus;
using testing_support::waitUntil;

class AppLocalServiceViewerCalibrationAndOpacityTest
    : public app_local_service_test::AppAgainstLocalServiceTest
{
protected:
    void adjustConfig(halvane::AppRoot::Config &config) override
    {
        config.sequenceViewer3dCanvas =
            QGuiApplication::platformName() != QLatin1String("offscreen");
    }

    // Signs in with the e-mail code and waits for the sample sequence's viewer to be made.
    halvane::sequences::SequenceViewerWidget *openSampleViewer()
    {
        if (!signInThroughLoginPage())
            return nullptr;
        const auto sample = waitForSampleViewer();
        page = sample.page;
        return sample.viewer;
    }

    halvane::sequences::DatasetSequenceDetailPageState *page = nullptr;
};

TEST_F(AppLocalServiceViewerCalibrationAndOpacityTest, SettingsPanelChangesTheAppsAnnotationOpacity)
{
    auto *viewer = openSampleViewer();
    ASSERT_NE(viewer, nullptr);
    auto &opacity = root->get<halvane::items::AnnotationOpacityCubit>();
    EXPECT_EQ(viewer->context().annotationOpacity, &opacity)
        << "the views below the viewer (the camera overlay) read the app's holder";

    page->rightPanelSelection().selectView(halvane::sequences::RightPanelSelectedView::settings);
    halvane::sequences::Viewer3dSettingsRightPanelView *settings = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (settings =
                    viewer->findChild<halvane::sequences::Viewer3dSettingsRightPanelView *>());
    }));
    settings->expandAll();
    auto *fillRegular = settings->findChild<QSlider *>(
        QStringLiteral("hv-datasets-sequences-annotations-opacity-fill-regular"));
    ASSERT_NE(fillRegular, nullptr) << "the panel has its \"Annotations opacity\" section";
    EXPECT_EQ(fillRegular->value(), 40);

    fillRegular->setValue(55);
    EXPECT_DOUBLE_EQ(opacity.state().fillRegularOpacity, 0.55);
    // Kept for the next start of the app.
    halvane::items::AnnotationOpacitySettingsRepository stored(preferences);
    EXPECT_DOUBLE_EQ(stored.getFillRegularOpacity(), 0.55);
    EXPECT_DOUBLE_EQ(stored.getStrokeRegularOpacity(), 1.0);
}

TEST_F(AppLocalServiceViewerCalibrationAndOpacityTest,
       CalibrationHoldersRunThePermissionSwitchAndAutoCalibrationAgainstTheService)
{
    auto *viewer = openSampleViewer();
    ASSERT_NE(viewer, nullptr);
    const auto context = viewer->context();
    ASSERT_NE(context.lidarCalibrationPermission, nullptr) << "the sample viewer has a dataset";
    ASSERT_NE(context.autoCalibration, nullptr);
    auto &permission = *context.lidarCalibrationPermission;
    auto &autoCalibration = *context.autoCalibration;
    EXPECT_TRUE(permission.state().allowLidarCalibration) << "the sample allows it";
    EXPECT_EQ(autoCalibration.state().status, AutoCalibrationStatus::idle);

    // Auto-calibration: started, then polled every 3 seconds until the job is done.
    static_cast<void>(autoCalibration.triggerAutoCalibration());
    ASSERT_TRUE(waitUntil(
        [&] { return autoCalibration.state().status == AutoCalibrationStatus::processing; }));
    EXPECT_TRUE(autoCalibration.state().jobUid.has_value());
    clock.advance(std::chrono::seconds(3));
    ASSERT_TRUE(waitUntil([&] { return autoCalibration.state().processedFrames == 2; }));
    EXPECT_EQ(autoCalibration.state().status, AutoCalibrationStatus::processing);
    clock.advance(std::chrono::seconds(3));
    ASSERT_TRUE(waitUntil(
        [&] { return autoCalibration.state().status == AutoCalibrationStatus::completed; }));
    EXPECT_EQ(autoCalibration.state().totalFrames, 5);
    EXPECT_EQ(autoCalibration.state().calibrationResults.size(), 5u);

    // The permission switch saves through the sequence repository; a new read has it.
    static_cast<void>(permission.updateLidarCalibrationPermission(false));
    EXPECT_FALSE(permission.state().allowLidarCalibration) << "shown at once";
    const auto &sequence = viewer->state().sequence();
    const auto datasetId = viewer->data().datasetId;
    ASSERT_TRUE(datasetId);
    auto &repository = root->get<halvane::sequences::DatasetSequenceRepository>();
    const QString sequenceUid = sequence.fields().uid.toString(QUuid::WithoutBraces);
    EXPECT_TRUE(waitUntil([&] {
        return !testing_support::runTask(
                    repository.getSequenceByUid(std::nullopt, sequenceUid, *datasetId))
                    .fields()
                    .allowLidarCalibration;
    }));

    // A change the service never gets is rolled back and shown as the page's error.
    service.stop();
    static_cast<void>(permission.updateLidarCalibrationPermission(true));
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(permission.state().error); }, 10000));
    EXPECT_FALSE(permission.state().allowLidarCalibration);
    const QString message = halvane::ErrorSanitizer::forPermission(permission.state().error);
    const auto &notifications = root->get<halvane::KsNotificationBloc>();
    EXPECT_TRUE(waitUntil([&] {
        for (const auto &shown : notifications.state().notifications)
            if (shown.title == QStringLiteral("Error") && shown.message == message &&
                shown.type == halvane::KsNotificationType::error)
                return true;
        return false;
    }));
}

} // namespace
