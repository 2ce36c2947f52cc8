#include "halvane/datasets/sequences/view/windows/sequence_objects_grid.h"

#include "halvane/datasets/sequences/view/navigation/sequence_frame_navigator.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_playback_join.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/datasets/sequences/view/windows/sequence_window_layout.h"
#include "halvane/i18n/s.h"

#include <kestrum_ui_kit/dialogs/ks_snackbar.h>

#include <QPointer>
#include <QWidget>

#include <exception>
#include <numbers>

namespace halvane::sequences {

SequenceObjectsGridInputs sequenceObjectsGridInputs(SequenceViewerWidget &viewer)
{
    const auto &configuration = viewer.state().configuration();
    QPointer<SequenceViewerWidget> guard(&viewer);
    SequenceObjectsGridInputs inputs;
    inputs.onGoToFrame = [guard](const kestrum::common::LidarFrameKey &key) {
        if (guard)
            goToFrameFromObjectsGrid(*guard, key);
    };
    inputs.activeEditorChanges = viewer.state().activeEditorCubitChangesNotifier.get();
    inputs.cameraRotationDelta.yaw = std::numbers::pi / 2;
    inputs.onColumnVisibilityChanged = configuration.callbacks.onCuboidGridColumnVisibilityChanged;
    inputs.initialColumnVisibility = configuration.initialState.cuboidGridColumnVisibility;
    inputs.onWorkSubmitted = [guard](const CuboidEditorStateManager::Figures &changes) {
        if (guard)
            submitSequenceCuboidWork(*guard, guard, changes);
    };
    return inputs;
}

void goToFrameFromObjectsGrid(SequenceViewerWidget &viewer,
                              const kestrum::common::LidarFrameKey &key)
{
    auto &state = viewer.state();
    if (state.released())
        return;
    if (auto *playback = viewer.playback()) {
        if (auto *navigator = playback->navigator())
            static_cast<void>(navigator->navigateToFrame(key));
    }
    auto *layout = state.layout.multiWindowLayoutController.get();
    auto *editorLayout = state.layout.editorLayoutCubit.get();
    if (layout && editorLayout)
        exitSequenceCuboidsGrid(*layout, *editorLayout);
}

void submitSequenceCuboidWork(SequenceViewerWidget &viewer, QWidget *context,
                              const CuboidEditorStateManager::Figures &changes)
{
    if (viewer.state().released())
        return;
    QPointer<QWidget> target(context);
    viewer.state().cuboidEditor.onCuboidsWorkSubmitted(
        changes,
        [target](std::exception_ptr error) {
            QString text;
            try {
                if (error)
                    std::rethrow_exception(error);
            } catch (const std::exception &thrown) {
                text = QString::fromUtf8(thrown.what());
            } catch (...) {
                text = QStringLiteral("unknown error");
            }
            if (target)
                kestrum::ui_kit::showKsSnackbar(
                    target, S::of(target).feedback_sequenceViewer_submitError(text),
                    kestrum::ui_kit::KsFeedbackVariant::error);
        },
        [target] {
            if (target)
                kestrum::ui_kit::showKsSnackbar(
                    target, S::of(target).feedback_sequenceViewer_noModificationsToSubmit(),
                    kestrum::ui_kit::KsFeedbackVariant::warning);
        });
}

} // namespace halvane::sequences
