#include "halvane/datasets/sequences/view/listeners/sequence_viewer_listeners.h"

#include "halvane/datasets/sequences/cubit/annotation_history_cubit.h"
#include "halvane/datasets/sequences/cubit/camera_calibration_cubit.h"
#include "halvane/datasets/sequences/cubit/lidar_calibration_permission_cubit.h"
#include "halvane/datasets/sequences/cubit/lidar_calibration_submission_cubit.h"
#include "halvane/datasets/sequences/cubit/ground_reconstruction_cubit.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/cubit/related_image_space_dataset_annotations_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_annotations_loader_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_metrics_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/cubit/time_tracking_cubit.h"
#include "halvane/datasets/sequences/view/annotations/sequence_existing_annotations_listener.h"
#include "halvane/datasets/sequences/view/annotations/sequence_existing_annotations_scene_sink.h"
#include "halvane/datasets/sequences/view/listeners/sequence_listener_table.h"
#include "halvane/datasets/sequences/view/listeners/sequence_scene_targets.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/right_panel/sequence_right_panel_views.h"
#include "halvane/datasets/sequences/view/saving/lidar_calibration_submission.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_notifications.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_regions.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/i18n/s.h"

#include <annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h>
#include <annotation_editor/editor_3d/ruler/distance_from_ego_ruler_cubit.h>
#include <annotation_editor/editor_3d/settings/viewer_3d_settings_repository.h>
#include <annotation_editor/editor_3d/visibility/angular_hide_filter_cubit.h>
#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/lidar/lidar_sequence.h>
#include <kestrum_common/multi_windows/multi_window_layout_controller.h>
#include <kestrum_common/segmentation/cuboids_loader_cubit.h>
#include <kestrum_common/segmentation/image_projection_loader_cubit.h>
#include <kestrum_common/segmentation/intensities_loader_cubit.h>
#include <kestrum_common/segmentation/labels_loader_cubit.h>
#include <kestrum_telemetry/kestrum_telemetry_logger.h>

#include <QPointer>

namespace halvane::sequences {

namespace {

SequenceSidePanelTab viewerListenersTabOf(SequenceViewerLabelsTab tab)
{
    switch (tab) {
    case SequenceViewerLabelsTab::cuboid:
        return SequenceSidePanelTab::cuboid;
    case SequenceViewerLabelsTab::polyline:
        return SequenceSidePanelTab::polyline;
    case SequenceViewerLabelsTab::segmentation:
        break;
    }
    return SequenceSidePanelTab::segmentation;
}

SequenceViewerLabelsTab viewerListenersTabOf(SequenceSidePanelTab tab)
{
    switch (tab) {
    case SequenceSidePanelTab::cuboid:
        return SequenceViewerLabelsTab::cuboid;
    case SequenceSidePanelTab::polyline:
        return SequenceViewerLabelsTab::polyline;
    case SequenceSidePanelTab::segmentation:
        break;
    }
    return SequenceViewerLabelsTab::segmentation;
}

// The page mode the rows follow: the page's, else the one the regions show.
SequenceViewerListenerInputs viewerListenersInputsOf(const SequenceViewerWidget &viewer,
                                                     SequenceViewerListenerInputs inputs)
{
    if (!inputs.pageMode && viewer.options().regions)
        inputs.pageMode = viewer.options().regions->pageMode;
    return inputs;
}

} // namespace

SequenceViewerListeners::SequenceViewerListeners(SequenceViewerWidget &viewer,
                                                 SequenceViewerListenerInputs inputs)
    : m_inputs(viewerListenersInputsOf(viewer, std::move(inputs))),
      m_targets([state = QPointer<SequenceViewerState>(&viewer.state()),
                 scene = &viewer.parts().scene()] {
          return state && !state->released() ? sequenceSceneTargetsOf(*state, scene)
                                             : SequenceSceneTargets{};
      }),
      m_primaryTable(std::make_unique<SequenceListenerTable>()),
      m_modeSwitch(
          viewer.state().configuration().initialState.visualizationModeParams,
          [pageMode = m_inputs.pageMode, fixed = viewer.state().environment().pageMode] {
              return pageMode ? pageMode->state().currentMode : fixed;
          },
          m_targets)
{
    auto &state = viewer.state();
    SequenceCuboidFocus::Inputs focus;
    focus.layout = [state = QPointer<SequenceViewerState>(&state)] {
        return state ? state->layout.multiWindowLayoutController.get() : nullptr;
    };
    focus.frameSelection = state.frameNavigation.frameSelectionController.get();
    focus.focusEnabled = state.cuboidCameraFocusEnabledCubit.get();
    focus.selectedCuboid = m_inputs.selectedCuboid;
    if (!state.cuboidCameraFocusController) {
        auto made = std::make_unique<SequenceCuboidFocus>(std::move(focus));
        m_cuboidFocus = made.get();
        state.cuboidCameraFocusController = std::move(made);
    }
    installPrimary(viewer);
    installSecondary(viewer);
}

SequenceViewerListeners::~SequenceViewerListeners()
{
    // The rows end before what they call.
    m_secondaryTable.reset();
    m_primaryTable.reset();
}

std::vector<annotation_editor::FigurePtr>
SequenceViewerListeners::existingPointCloudPolylines() const
{
    return m_existingAnnotations ? m_existingAnnotations->existingPointCloudPolylines()
                                 : std::vector<annotation_editor::FigurePtr>{};
}

void SequenceViewerListeners::afterInitialScene()
{
    try {
        m_modeSwitch.afterInitialScene();
    } catch (...) {
        reportSequenceListenerError(std::current_exception());
    }
}

void SequenceViewerListeners::installPrimary(SequenceViewerWidget &viewer)
{
    auto &state = viewer.state();
    auto &scene = viewer.parts().scene();
    const auto &loaders = state.dataLoaders;
    SequencePrimaryListenerSources sources;
    sources.labels = m_inputs.labels;
    sources.labelsLoader = m_inputs.labels;
    sources.history = viewer.options().annotationHistory;
    sources.intensities =
        sequenceViewerPart<kestrum::common::IntensitiesLoaderCubit>(loaders.intensitiesLoaderCubit);
    sources.imageProjection = sequenceViewerPart<kestrum::common::ImageProjectionLoaderCubit>(
        loaders.imageProjectionLoaderCubit);
    sources.cuboidsLoader =
        sequenceViewerPart<kestrum::common::CuboidsLoaderCubit>(loaders.cuboidsLoaderCubit);
    sources.cuboidVisibility = state.visibility.cuboidVisibilityCubit.get();
    sources.ground = state.groundReconstructionCubit.get();
    sources.carPath = state.visibility.carPathVisibilityCubit.get();
    sources.imagePanels = state.visibility.cameraImagePanelVisibilityCubit.get();
    sources.cameraCalibration = state.calibration.cameraCalibrationCubit.get();
    sources.pageMode = m_inputs.pageMode;
    sources.distanceRuler = scene.distanceFromEgoRuler.get();
    sources.angularFilter = scene.angularHideFilter.get();
    sources.frameSelection = state.frameNavigation.frameSelectionController.get();
    const auto context = viewer.context();
    sources.cuboidIsolation = context.cuboidIsolation;
    sources.cuboidFocusEnabled = state.cuboidCameraFocusEnabledCubit.get();
    makeExistingAnnotations(viewer);
    sources.annotations =
        sequenceViewerPart<SequenceAnnotationsLoaderCubit>(loaders.sequenceAnnotationsLoaderCubit);
    sources.existingAnnotations = m_existingAnnotations.get();
    sources.relatedAnnotations = context.relatedAnnotations;
    sources.lidarCalibrationPermission = context.lidarCalibrationPermission;

    QPointer<SequenceViewerWidget> guard(&viewer);
    QPointer<SequenceViewerState> stateGuard(&state);
    SequencePrimaryListenerActions actions;
    actions.showError = [guard](const SequenceViewerErrorText &text) {
        if (guard)
            SequenceViewerNotifications::showErrorNotification(guard, text.message, text.title,
                                                               text.withDelay);
    };
    actions.labelsShown = m_inputs.labelsShown;
    actions.sceneTextureOf = m_inputs.sceneTextureOf;
    actions.cuboidEditorActive = [pageMode = m_inputs.pageMode,
                                  fixed = state.environment().pageMode] {
        const auto mode = pageMode ? pageMode->state().currentMode : fixed;
        return mode == DatasetSequenceDetailPageMode::editorCuboid ||
               mode == DatasetSequenceDetailPageMode::viewerCuboid;
    };
    actions.loadedFrames = [stateGuard]() -> const kestrum::common::LidarSequence * {
        if (!stateGuard)
            return nullptr;
        auto *loader = sequenceViewerPart<LidarSequenceDataLoaderCubit>(
            stateGuard->dataLoaders.lidarSequenceDataLoaderCubit);
        return loader ? &loader->state().lidarSequenceData : nullptr;
    };
    if (auto *settings = viewer.parts().services().viewer3dSettings)
        actions.saveEgoMode = [settings](annotation_editor::EgoVisualizationMode mode) {
            settings->saveEgoVisualizationMode(mode);
        };
    actions.labelsTab = [stateGuard] {
        return stateGuard ? viewerListenersTabOf(stateGuard->sidePanelLabelsViewCurrentTab)
                          : SequenceSidePanelTab::segmentation;
    };
    actions.setLabelsTab = [stateGuard, guard](SequenceSidePanelTab tab) {
        if (!stateGuard)
            return;
        stateGuard->sidePanelLabelsViewCurrentTab = viewerListenersTabOf(tab);
        // The labels view shows the new tab.
        auto *regions = guard ? guard->regions() : nullptr;
        auto *views = regions ? regions->defaultPanelViews() : nullptr;
        if (views && views->labelsPage())
            views->labelsPage()->rebuild();
    };
    // The page's metrics holder, else the viewer's own (made with the components).
    actions.relatedAnnotationsLoaded =
        [guard, stateGuard](const RelatedImageSpaceDatasetAnnotationsCubitState &related) {
            if (!guard || !stateGuard || !related.items.data)
                return;
            const auto &regions = guard->options().regions;
            auto *metrics =
                regions && regions->metrics
                    ? regions->metrics
                    : sequenceViewerPart<SequenceMetricsCubit>(stateGuard->sequenceMetricsCubit);
            if (metrics)
                metrics->loadRelatedDatasetItemInfo(*related.items.data);
        };
    actions.resetCuboidDiff = [stateGuard] {
        if (stateGuard)
            stateGuard->cuboidEditor.resetDiffState();
    };
    QPointer<SequenceCuboidFocus> focus(m_cuboidFocus);
    actions.recomputeCuboidFocus = [focus] {
        if (focus)
            focus->schedule();
    };

    m_primary = std::make_unique<SequencePrimaryListeners>(
        state.configuration(), state.sequencePointer(), m_targets, state.perfLogger.get());
    // The page's catalogue when the viewer lies below a localization scope, else the current.
    const auto texts = S::maybeOf(&viewer);
    m_primary->install(*m_primaryTable, sources, std::move(actions), texts ? *texts : S::current());
}

void SequenceViewerListeners::makeExistingAnnotations(SequenceViewerWidget &viewer)
{
    auto &state = viewer.state();
    auto *cuboidsLoader = sequenceViewerPart<kestrum::common::CuboidsLoaderCubit>(
        state.dataLoaders.cuboidsLoaderCubit);
    const auto report = [](const QString &text) { kestrum::telemetry::debugPrintException(text); };
    m_existingTracks = std::make_unique<SequenceExistingTracks>(report);
    m_existingSink = std::make_unique<SequenceExistingAnnotationsSceneSink>(m_targets);
    const auto pageModeNow = [pageMode = m_inputs.pageMode, fixed = state.environment().pageMode] {
        return pageMode ? pageMode->state().currentMode : fixed;
    };
    QPointer<kestrum::common::CuboidsLoaderCubit> loaderGuard(cuboidsLoader);
    SequenceExistingAnnotationsListener::Inputs inputs{*m_existingSink, *m_existingTracks};
    inputs.cuboidsLoader = cuboidsLoader;
    inputs.sequence = [sequence = state.sequencePointer()] { return sequence; };
    inputs.cuboidEditorActive = [pageModeNow] {
        const auto mode = pageModeNow();
        return mode == DatasetSequenceDetailPageMode::editorCuboid ||
               mode == DatasetSequenceDetailPageMode::viewerCuboid;
    };
    inputs.polylinesEditorActive = [pageModeNow] {
        return pageModeNow() == DatasetSequenceDetailPageMode::polylinesEditor;
    };
    inputs.sequenceCuboids = [this, loaderGuard, sequence = state.sequencePointer(), report] {
        if (!loaderGuard)
            return std::shared_ptr<const SnippetCuboidsByFrame>();
        const auto &current = loaderGuard->state().kestrumCuboids;
        if (!m_sequenceCuboids || !(current == m_sequenceCuboidsSource)) {
            m_sequenceCuboidsSource = current;
            m_sequenceCuboids = std::make_shared<const SnippetCuboidsByFrame>(
                fromCuboidsLoaderForm(current, *sequence, nullptr, report));
        }
        return m_sequenceCuboids;
    };
    m_existingAnnotations =
        std::make_unique<SequenceExistingAnnotationsListener>(std::move(inputs));
}

void SequenceViewerListeners::installSecondary(SequenceViewerWidget &viewer)
{
    auto &state = viewer.state();
    auto *controller = sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
        state.viewer3dControllerCubit);
    auto *selection = state.frameNavigation.frameSelectionController.get();
    auto *clock = viewer.parts().services().clock;
    if (!controller || !selection || !clock)
        return;
    m_secondaryTable = std::make_unique<SequenceListenerTable>();
    m_secondary = std::make_unique<SequenceSecondaryListeners>(*clock);
    const auto context = viewer.context();
    SequenceSecondaryListenerSources sources{*controller, *selection};
    sources.cuboidVisibility = state.visibility.cuboidVisibilityCubit.get();
    sources.chunkPoints = context.chunkPointsVisualization;
    sources.polylines4DVisibility = state.visibility.polylines4DVisibilityCubit.get();
    SequenceSecondaryListenerActions actions;
    actions.onSelectedFrameChanged = m_inputs.onSelectedFrameChanged;
    if (auto *timeTracking = m_inputs.timeTracking) {
        QPointer<TimeTrackingCubit> tracking(timeTracking);
        actions.onUserActivity = [tracking] {
            if (tracking && !tracking->isClosed())
                tracking->checkAndResetOrResumeTimer();
        };
    }
    actions.sceneTargets = m_targets;
    QPointer<SequenceViewerWidget> guard(&viewer);
    actions.showError = [guard](const QString &title, const QString &message) {
        if (guard)
            SequenceViewerNotifications::showErrorNotification(guard, message, title);
    };
    actions.showSuccess = [guard](const QString &title, const QString &message) {
        if (guard)
            SequenceViewerNotifications::showSuccessNotification(guard, message, title);
    };
    const auto &calibration = viewer.calibrationSaving();
    if (viewer.data().datasetOrSliceId)
        sources.calibrationSubmission = calibration.cubit;
    QPointer<LidarCalibrationSubmission> submission(calibration.submission);
    actions.onCalibrationSaved = [submission] {
        if (submission)
            submission->onSubmissionSucceeded();
    };
    m_secondary->install(*m_secondaryTable, sources, state.configuration().callbacks, actions);
}

} // namespace halvane::sequences
