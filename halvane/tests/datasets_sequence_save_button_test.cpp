// The segmentation editor's Save button and the confirmation before reassigning points.

#include "datasets_sequence_saving_test_support.h"

#include "halvane/datasets/sequences/data/overwrite_points_suppression_repository.h"
#include "halvane/datasets/sequences/view/saving/override_confirmation_dialog.h"
#include "halvane/datasets/sequences/view/saving/submit_annotations_button.h"
#include "halvane/datasets/sequences/view/widgets/segmentation_submission_status_cubit.h"

#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/buttons/ui_kit_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/dialogs/ks_dialog.h"
#include "kestrum_ui_kit/inputs/ks_dropdown.h"
#include "testing/test_helpers.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace halvane::sequences {
namespace {

class SaveButtonTest : public halvane_test::SequenceSavingWindowTest
{
protected:
    std::unique_ptr<SubmitAnnotationsButton> makeButton(LoadingIndicatorType type,
                                                        bool enabled = true)
    {
        auto button = std::make_unique<SubmitAnnotationsButton>(
            status, enabled,
            [this](SegmentationUploadProgress progress) {
                ++presses;
                lastProgress = std::move(progress);
            },
            type, &window);
        button->resize(300, 35);
        button->show();
        return button;
    }

    void setSubmitting(bool submitting)
    {
        status.setSubmitting(submitting);
        QCoreApplication::processEvents();
    }

    SegmentationSubmissionStatusCubit status;
    int presses = 0;
    SegmentationUploadProgress lastProgress;
};

TEST_F(SaveButtonTest, CountsFilesAndTurnsRedWhenOneFailed)
{
    auto button = makeButton(LoadingIndicatorType::progress);
    EXPECT_EQ(button->currentView(), button->button());
    EXPECT_EQ(button->button()->options().text, QStringLiteral("Save"));
    button->button()->options().onPressed();
    ASSERT_EQ(presses, 1);
    setSubmitting(true);
    // Before the count is known nothing is shown.
    EXPECT_EQ(button->currentView()->objectName(), QString());
    lastProgress.onFileCountCalculated(10);
    EXPECT_EQ(button->currentView(), button->progressBar());
    for (int i = 0; i < 9; ++i)
        lastProgress.onFileUploadSuccess();
    EXPECT_DOUBLE_EQ(button->progressBar()->counts().fraction(), 0.9);
    EXPECT_EQ(button->progressBar()->barColor(),
              kestrum::ui_kit::UIKitColor::getPrimary1(button.get()));
    lastProgress.onFileUploadError();
    EXPECT_DOUBLE_EQ(button->progressBar()->counts().fraction(), 1.0);
    EXPECT_EQ(button->progressBar()->barColor(),
              kestrum::ui_kit::UIKitColor::getDanger1(button.get()));
    saveShot(*button, QStringLiteral("save_button_failed_light"));

    setSubmitting(false);
    EXPECT_EQ(button->currentView(), button->button());
    // The next save starts from an empty bar.
    button->button()->options().onPressed();
    setSubmitting(true);
    EXPECT_EQ(button->counts(), SubmitAnnotationsProgressCounts{});
    lastProgress.onFileCountCalculated(4);
    lastProgress.onFileUploadSuccess();
    EXPECT_DOUBLE_EQ(button->progressBar()->counts().fraction(), 0.25);
    for (int i = 0; i < 3; ++i)
        lastProgress.onFileUploadSuccess();
    EXPECT_EQ(button->progressBar()->barColor(),
              kestrum::ui_kit::UIKitColor::getSuccess1(button.get()));
}

TEST_F(SaveButtonTest, IndeterminateTypeShowsTheAnimation)
{
    auto button = makeButton(LoadingIndicatorType::indeterminate);
    button->button()->options().onPressed();
    setSubmitting(true);
    EXPECT_EQ(button->currentView(), button->animation());
    lastProgress.onFileCountCalculated(3);
    EXPECT_EQ(button->currentView(), button->animation());
}

TEST_F(SaveButtonTest, ADisabledButtonIgnoresPresses)
{
    auto button = makeButton(LoadingIndicatorType::progress);
    button->button()->options().onPressed();
    lastProgress.onFileCountCalculated(5);
    lastProgress.onFileUploadSuccess();
    const auto counts = button->counts();
    button->setSaveEnabled(false);
    EXPECT_TRUE(button->button()->isDisabled());
    button->button()->options().onPressed();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(button->counts(), counts);
    button->setSaveEnabled(true);
    EXPECT_FALSE(button->button()->isDisabled());
    button->button()->options().onPressed();
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(button->counts(), SubmitAnnotationsProgressCounts{});
}

TEST_F(SaveButtonTest, LightAndDarkForms)
{
    for (const bool dark : {false, true}) {
        setDarkMode(dark);
        QWidget panel(&window);
        auto *layout = new QVBoxLayout(&panel);
        auto *idle =
            new SubmitAnnotationsButton(status, true, {}, LoadingIndicatorType::progress, &panel);
        auto *disabled =
            new SubmitAnnotationsButton(status, false, {}, LoadingIndicatorType::progress, &panel);
        auto *bar = new SubmitAnnotationsProgressBar(&panel);
        bar->setCounts({10, 6, 0});
        bar->setFixedHeight(20);
        layout->addWidget(idle);
        layout->addWidget(disabled);
        layout->addWidget(bar);
        panel.resize(320, 140);
        panel.show();
        EXPECT_EQ(idle->currentView(), idle->button());
        saveShot(panel,
                 dark ? QStringLiteral("save_button_dark") : QStringLiteral("save_button_light"));
    }
}

// The reassign confirmation, over a real preference file and a manual clock.
class OverrideConfirmationTest : public halvane_test::SequenceSavingWindowTest
{
protected:
    testing_support::TempTree folder;
    kestrum::core::PreferencesStore preferences{folder.filePath(QStringLiteral("prefs.ini"))};
    kestrum::core::ManualClock clock;
    OverwritePointsSuppressionRepository suppression{preferences, clock};
};

TEST_F(OverrideConfirmationTest, MessageIsSingularForOnePoint)
{
    EXPECT_EQ(overrideConfirmationMessage(1),
              QStringLiteral("1 point in your selection is already assigned to other "
                             "categories. Do you want to reassign it?"));
    EXPECT_EQ(overrideConfirmationMessage(2),
              QStringLiteral("2 points in your selection are already assigned to other "
                             "categories. Do you want to reassign them?"));
}

TEST_F(OverrideConfirmationTest, OneHourSuppressionIsStoredOnlyWithReassignAll)
{
    const QString sequence = QStringLiteral("sequence-7");
    const auto ask = [&](const char *button, bool chooseOneHour) {
        std::vector<OverrideDecision> decisions;
        QPointer<kestrum::ui_kit::KsDialogRoute> route = showOverrideConfirmationDialog(
            &window, 2, sequence, suppression,
            [&decisions](OverrideDecision decision) { decisions.push_back(decision); });
        if (!route)
            return decisions;
        if (chooseOneHour) {
            auto *dropdown = route->content()->findChild<kestrum::ui_kit::KsDropdown *>(
                "hv-sequence-viewer-overwrite-suppression-dropdown");
            EXPECT_NE(dropdown, nullptr);
            EXPECT_EQ(dropdown->shownValue(), QStringLiteral("Off"));
            dropdown->pick(2); // Off, 30 minutes, 1 hour, ...
            auto *shown = route->content()->findChild<kestrum::ui_kit::KsDropdown *>(
                "hv-sequence-viewer-overwrite-suppression-dropdown");
            EXPECT_EQ(shown->shownValue(), QStringLiteral("1 hour"));
        }
        if (button) {
            route->content()
                ->findChild<kestrum::ui_kit::UIKitButton *>(button)
                ->options()
                .onPressed();
        } else {
            route->close();
        }
        return decisions;
    };
    EXPECT_EQ(ask("hv-sequence-viewer-overwrite-skip-assigned", true),
              std::vector{OverrideDecision::skipAssigned});
    EXPECT_FALSE(suppression.isSuppressed(sequence));
    EXPECT_EQ(ask(nullptr, true), std::vector{OverrideDecision::cancel});
    EXPECT_FALSE(suppression.isSuppressed(sequence));
    EXPECT_EQ(ask("hv-sequence-viewer-overwrite-reassign-all", false),
              std::vector{OverrideDecision::reassignAll});
    EXPECT_FALSE(suppression.isSuppressed(sequence));

    EXPECT_EQ(ask("hv-sequence-viewer-overwrite-reassign-all", true),
              std::vector{OverrideDecision::reassignAll});
    EXPECT_TRUE(suppression.isSuppressed(sequence));
    // Suppressed: answered without a dialog, for an hour.
    EXPECT_EQ(ask(nullptr, false), std::vector{OverrideDecision::reassignAll});
    EXPECT_FALSE(suppression.isSuppressed(QStringLiteral("another-sequence")));
    clock.advance(std::chrono::minutes(59));
    EXPECT_TRUE(suppression.isSuppressed(sequence));
    clock.advance(std::chrono::minutes(2));
    EXPECT_FALSE(suppression.isSuppressed(sequence));
}

TEST_F(OverrideConfirmationTest, LightAndDarkForms)
{
    for (const bool dark : {false, true}) {
        setDarkMode(dark);
        QPointer<kestrum::ui_kit::KsDialogRoute> route = showOverrideConfirmationDialog(
            &window, 3, QStringLiteral("s"), suppression, [](OverrideDecision) {});
        ASSERT_TRUE(route);
        saveShot(window, dark ? QStringLiteral("override_dialog_dark")
                              : QStringLiteral("override_dialog_light"));
        route->close();
    }
}

} // namespace
} // namespace halvane::sequences
