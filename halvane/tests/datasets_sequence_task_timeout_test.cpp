// The task timeout popup, the listener that opens it, and the session-expired content.

#include "datasets_sequence_saving_test_support.h"

#include "halvane/datasets/sequences/cubit/time_tracking_cubit.h"
#include "halvane/datasets/sequences/repository/time_tracking_repository.h"
#include "halvane/datasets/sequences/view/saving/task_timeout_popup.h"
#include "halvane/datasets/sequences/view/widgets/segmentation_submission_status_cubit.h"

#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/buttons/ui_kit_button.h"
#include "kestrum_ui_kit/dialogs/ks_dialog.h"
#include "kestrum_ui_kit/overlay/ui_kit_overlay.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

namespace halvane::sequences {
namespace {

using std::chrono::seconds;

class TaskTimeoutTest : public halvane_test::SequenceSavingWindowTest
{
protected:
    // The open timeout popup's body, if any.
    QWidget *openPopup() const
    {
        return window.findChild<QWidget *>(
            QStringLiteral("hv-datasets-sequences-task-timeout-popup"));
    }
    void publishElapsed(seconds elapsed)
    {
        timeTracking.updateElapsedTime(elapsed);
        QCoreApplication::processEvents();
    }
    void closePopup()
    {
        auto *back = openPopup()->findChild<kestrum::ui_kit::UIKitButton *>(
            "hv-datasets-sequences-task-timeout-back-button");
        back->options().onPressed();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    kestrum::core::ManualClock clock;
    TimeTrackingRepositoryNoOp trackingStore;
    TimeTrackingCubit timeTracking{seconds(600), trackingStore, clock};
    SegmentationSubmissionStatusCubit status;
    int submits = 0;
};

TEST_F(TaskTimeoutTest, OpensOnceAtTheAllowanceAndNeverInThePlainViewer)
{
    TaskTimeoutListener viewer(
        new QWidget, false, [this] { ++submits; }, timeTracking, status, &window);
    TaskTimeoutListener editor(
        new QWidget, true, [this] { ++submits; }, timeTracking, status, &window);
    publishElapsed(seconds(599));
    EXPECT_EQ(openPopup(), nullptr);
    publishElapsed(seconds(600));
    ASSERT_NE(openPopup(), nullptr);
    EXPECT_TRUE(editor.popupShown());
    EXPECT_FALSE(viewer.popupShown());
    closePopup();
    EXPECT_EQ(openPopup(), nullptr);
    publishElapsed(seconds(700));
    EXPECT_EQ(openPopup(), nullptr);
    EXPECT_EQ(submits, 0);
}

TEST_F(TaskTimeoutTest, WaitsForARunningSegmentationSave)
{
    TaskTimeoutListener listener(
        new QWidget, true, [this] { ++submits; }, timeTracking, status, &window);
    status.setSubmitting(true);
    publishElapsed(seconds(650));
    EXPECT_EQ(openPopup(), nullptr);
    status.setSubmitting(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(openPopup(), nullptr);
    publishElapsed(seconds(651));
    ASSERT_NE(openPopup(), nullptr);
}

TEST_F(TaskTimeoutTest, SubmitClosesThePopupThenSubmits)
{
    bool openWhenSubmitted = true;
    QPointer<kestrum::ui_kit::KsDialogRoute> route;
    route = showTaskTimeoutPopup(&window, std::chrono::minutes(62) + seconds(5), [&] {
        ++submits;
        openWhenSubmitted = route && route->isOpen();
    });
    ASSERT_TRUE(route);
    EXPECT_EQ(route->content()
                  ->findChild<QLabel *>("hv-datasets-sequences-task-timeout-worked-time")
                  ->text(),
              QStringLiteral("Time worked - 01:02:05"));
    route->content()
        ->findChild<kestrum::ui_kit::UIKitButton *>(
            "hv-datasets-sequences-task-timeout-submit-button")
        ->options()
        .onPressed();
    EXPECT_EQ(submits, 1);
    EXPECT_FALSE(openWhenSubmitted);
}

TEST_F(TaskTimeoutTest, LightAndDarkForms)
{
    for (const bool dark : {false, true}) {
        setDarkMode(dark);
        QPointer<kestrum::ui_kit::KsDialogRoute> route =
            showTaskTimeoutPopup(&window, seconds(1500), {});
        ASSERT_TRUE(route);
        saveShot(window,
                 dark ? QStringLiteral("task_timeout_dark") : QStringLiteral("task_timeout_light"));
        route->close();
        QWidget frame(&window);
        std::vector<QString> calls;
        auto *content = new SessionExpiredPopupContentView(
            new QLabel(QStringLiteral("3 tasks completed")),
            [&calls] { calls.push_back(QStringLiteral("reset")); },
            [&calls] { calls.push_back(QStringLiteral("close")); }, &frame);
        frame.resize(600, 320);
        content->resize(600, 320);
        frame.show();
        saveShot(frame, dark ? QStringLiteral("session_expired_dark")
                             : QStringLiteral("session_expired_light"));
        content
            ->findChild<kestrum::ui_kit::UIKitButton *>(
                "hv-datasets-sequences-session-expired-back-home-button")
            ->options()
            .onPressed();
        EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("reset"), QStringLiteral("close")}));
    }
}

} // namespace
} // namespace halvane::sequences
