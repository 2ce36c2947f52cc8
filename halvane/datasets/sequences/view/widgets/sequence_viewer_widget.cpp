#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/datasets/sequences/view/popups/sequence_viewer_popup_host.h"

#include "halvane/common/views/common_palette.h"
#include "halvane/datasets/sequences/cubit/lidar_calibration_submission_cubit.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_annotations_loader_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/view/saving/lidar_calibration_cubit_submitter.h"
#include "halvane/datasets/sequences/view/saving/lidar_calibration_submission.h"
#include "halvane/datasets/sequences/view/saving/sequence_task_submission.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_editor_observers.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_3d_content.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_body.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_component_creation.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_windows.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_playback_join.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_timeline_footer.h"

#include <annotation_editor/editor_3d/interactions/cursor_ray_change_notifier.h>
#include <annotation_editor/editor_3d/settings/viewer_3d_settings_repository.h>
#include <annotation_editor/lidar/utils/polyline_annotations_3d_objects_manager.h>
#include <annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h>
#include <annotation_editor/shared_gpu_canvas/reusable_3d_canvas_controller.h>
#include <annotation_editor/shared_gpu_canvas/reusable_3d_canvas_view.h>
#include <kestrum_common/annotations/task_name.h>
#include <kestrum_common/utils/tree_provider.h>

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace halvane::sequences {

SequenceViewerWidget::SequenceViewerWidget(std::shared_ptr<const SequenceDetail> sequence,
                                           SequenceViewerConfiguration configuration,
                                           Options options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("hv-datasets-sequences-viewer"));
    m_parts = std::make_unique<SequenceViewerServiceParts>(m_options.services);
    auto environment = m_options.environment;
    environment.parts = m_parts.get();
    m_state = std::make_unique<SequenceViewerState>(std::move(sequence), std::move(configuration),
                                                    std::move(environment));
    m_parts->afterInitialScene = [self = QPointer<SequenceViewerWidget>(this)] {
        if (self && self->m_listeners)
            self->m_listeners->afterInitialScene();
    };
    m_created = std::make_unique<SequenceViewerCreatedHolders>(
        *m_state, m_options.relatedAnnotations, &m_options.services);

    auto frameDataServices = m_options.frameData;
    if (!frameDataServices.relatedAnnotations)
        frameDataServices.relatedAnnotations = m_created->relatedAnnotations.get();
    if (!frameDataServices.pageMode) {
        const auto mode = m_state->environment().pageMode;
        frameDataServices.pageMode = [mode] { return mode; };
    }
    m_frameData =
        new SequenceViewerFrameData(*m_state, &m_parts->scene(), *this, frameDataServices);

    // What the 3D views below find above them.
    kestrum::common::provideToTree<annotation_editor::Viewer3dSettingsRepository>(
        *this, m_options.services.viewer3dSettings);
    provideSequenceUpdatedFrameKeys(*this, m_state->frameNavigation.updatedFrameKeysCubit.get());
    if (auto *cursorRay = sequenceViewerPart<annotation_editor::CursorRayChangeNotifier>(
            m_state->cursorRayChangeNotifier))
        kestrum::common::provideToTree<annotation_editor::CursorRayChangeNotifier>(*this,
                                                                                   cursorRay);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_body = new SequenceViewerBody(
        LidarSequenceDataLoaderState{},
        [this](QWidget *bodyParent) { return makeWindowLayout(bodyParent); }, this);
    QWidget *content = m_body;
    if (m_options.regions) {
        m_regions = new SequenceViewerRegions(*this, *m_options.regions, m_body, this);
        content = m_regions;
    }
    if (m_options.with3dCanvas) {
        auto *canvas = new annotation_editor::Reusable3dCanvasView(content, this);
        m_canvas = canvas;
        layout->addWidget(canvas);
    } else {
        layout->addWidget(content);
    }
    m_popupHost = new SequenceViewerPopupHost(*this, {}, this);
    if (m_options.makeCalibrationSaving)
        m_calibrationSaving = m_options.makeCalibrationSaving(*this);
}

void SequenceViewerWidget::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    painter.fillRect(rect(), common_palette::canvas(this));
}

QWidget *SequenceViewerWidget::makeWindowLayout(QWidget *parent)
{
    if (m_options.windowLayout)
        return m_options.windowLayout(*this, parent);
    // The cameras and the 3D view in the windows of the layout.
    if (m_options.with3dCanvas)
        return createSequenceViewerWindows(*this, windowsOptions(), parent);
    auto *windows = new QWidget(parent);
    windows->setObjectName(QStringLiteral("hv-datasets-sequences-window-layout"));
    auto *windowsLayout = new QVBoxLayout(windows);
    windowsLayout->setContentsMargins(0, 0, 0, 0);
    if (m_options.with3dCanvas) {
        if (auto *view =
                createSequenceViewer3dContent(*this, sequenceViewerSceneManagers(*this), windows))
            windowsLayout->addWidget(view);
    }
    return windows;
}

SequenceViewerWindowsOptions SequenceViewerWidget::windowsOptions()
{
    auto options = m_options.windows;
    if (!options.pageMode && m_options.regions)
        options.pageMode = m_options.regions->pageMode;
    if (!options.labelsLoader)
        options.labelsLoader = m_options.frameData.labelsLoader;
    // The popups' submits and the calibration editor's submit reach the viewer's own saving
    // unless the page gave its own.
    QPointer<SequenceViewerWidget> self(this);
    if (!options.onTaskTimeoutSubmit) {
        options.onTaskTimeoutSubmit = [self] {
            if (self && self->m_taskSubmission)
                static_cast<void>(self->m_taskSubmission->onSubmitPressedOnTaskTimeoutPopup());
        };
    }
    if (!options.onSessionExpirySubmit) {
        options.onSessionExpirySubmit = [self] {
            if (self && self->m_taskSubmission)
                static_cast<void>(
                    self->m_taskSubmission->onSubmitPressedOnSessionExpiresSoonPopup());
        };
    }
    if (!options.onCalibrationSubmitted && m_calibrationSaving.submission) {
        QPointer<LidarCalibrationSubmission> submission(m_calibrationSaving.submission);
        options.onCalibrationSubmitted =
            [submission](const std::vector<annotation_editor::FigurePtr> &figures) {
                if (submission)
                    submission->onUserSubmitsLidarCalibrationData(lidarCalibrationEditsOf(figures));
            };
    }
    return options;
}

SequenceViewerWidget::~SequenceViewerWidget()
{
    // The listener tables go first: no row may run on a part being released.
    const auto &trace = m_state->environment().releaseTrace;
    if (m_listeners) {
        m_listeners.reset();
        trace.released(QStringLiteral("listeners"));
    }
    // Then what ends the task: a popup submit still saving finds no viewer to finish.
    if (m_taskSubmission) {
        m_taskSubmission.reset();
        trace.released(QStringLiteral("taskSubmission"));
    }
    m_state->release();
    if (m_calibrationSaving.cubit)
        m_calibrationSaving.cubit->close();
}

DatasetSequenceDetailPageMode SequenceViewerWidget::currentPageMode() const
{
    if (m_options.frameData.pageMode)
        return m_options.frameData.pageMode();
    auto *pageMode = m_options.windows.pageMode;
    if (!pageMode && m_options.regions)
        pageMode = m_options.regions->pageMode;
    return pageMode ? pageMode->state().currentMode : m_state->environment().pageMode;
}

void SequenceViewerWidget::createTaskSubmission()
{
    if (m_taskSubmission)
        return;
    QPointer<SequenceViewerWidget> self(this);
    SequenceTaskSubmissionInputs inputs;
    inputs.pageMode = [self] {
        return self ? self->currentPageMode() : DatasetSequenceDetailPageMode::viewer;
    };
    inputs.polylinePipeline =
        [self]() -> std::shared_ptr<const SequenceViewerData::ObjectPipeline> {
        auto *loader = self ? sequenceViewerPart<SequenceAnnotationsLoaderCubit>(
                                  self->m_state->dataLoaders.sequenceAnnotationsLoaderCubit)
                            : nullptr;
        if (!loader || !loader->state().objectPipelineRes.hasData())
            return nullptr;
        return std::make_shared<const SequenceViewerData::ObjectPipeline>(
            loader->state().getPipelineForTask(kestrum::common::TaskName::pointCloudPolyline));
    };
    inputs.knownPolylines = [self]() -> PolylineFigures {
        if (!self)
            return {};
        if (auto *manager =
                sequenceViewerPart<annotation_editor::PolylineAnnotations3dObjectsManager>(
                    self->m_state->meshManagers.polylineAnnotations3dObjectsManager))
            return manager->knownPolylines();
        PolylineFigures stored;
        if (self->m_listeners) {
            for (const auto &figure : self->m_listeners->existingPointCloudPolylines()) {
                if (auto polyline = figure.as<annotation_editor::PointCloudPolylineFigure>())
                    stored.push_back(std::move(polyline));
            }
        }
        return stored;
    };
    inputs.segmentation = m_regions ? m_regions->segmentationSubmission() : nullptr;
    inputs.timeTracking = m_options.frameData.timeTracking;
    inputs.onTaskFinished = m_state->configuration().callbacks.onTaskFinished;
    m_taskSubmission = std::make_unique<SequenceTaskSubmission>(std::move(inputs), this);
    // Either popup submit lays the "Submitting..." cover over the body while it runs.
    auto *submission = m_taskSubmission.get();
    connect(submission, &SequenceTaskSubmission::submittingChanged, m_body, [this, submission] {
        m_body->setSubmitting(submission->submittingAfterTaskTimeout() ||
                              submission->submittingAfterSessionExpiry());
    });
}

SequenceViewerContext SequenceViewerWidget::context() const
{
    return SequenceViewerContext::make(*m_state, *m_created, m_state->environment().pageMode);
}

void SequenceViewerWidget::createComponentsIfNeeded()
{
    if (m_state->initialComponentsInitializationDone || m_state->released())
        return;
    const auto &user = m_state->environment().user;
    if (const auto error = initializeSequenceViewerComponentsIfNeeded(*m_state, user.signedIn)) {
        m_body->showCreationError(*error, user.staff);
        return;
    }
    auto *loader = sequenceViewerPart<LidarSequenceDataLoaderCubit>(
        m_state->dataLoaders.lidarSequenceDataLoaderCubit);
    if (!loader)
        return;
    installListeners();
    createTaskSubmission();
    m_frameData->follow();
    m_body->setLoaderState(loader->state());
    loader->listen(m_body, [body = m_body](const LidarSequenceDataLoaderState &loaderState) {
        body->setLoaderState(loaderState);
    });
    followLoaderInRegions(*loader);
    m_playback = new SequenceViewerPlayback(*this);
    m_timelineFooter = new SequenceViewerTimelineFooter(*this, *m_playback, this);
    if (m_regions)
        m_regions->setFooter(m_timelineFooter);
    else
        static_cast<QVBoxLayout *>(layout())->addWidget(m_timelineFooter);
}

void SequenceViewerWidget::followLoaderInRegions(LidarSequenceDataLoaderCubit &loader)
{
    if (!m_regions)
        return;
    // The strip reads holders that exist only now.
    m_regions->rebuildLeftToolbar();
    const auto holdsFrames = [](const LidarSequenceDataLoaderState &loaderState) {
        return !loaderState.lidarSequenceData.frames().empty();
    };
    m_regions->setFramesHeld(holdsFrames(loader.state()));
    loader.listen(m_regions, [regions = m_regions,
                              holdsFrames](const LidarSequenceDataLoaderState &loaderState) {
        regions->setFramesHeld(holdsFrames(loaderState));
    });
}

void SequenceViewerWidget::installListeners()
{
    if (m_listeners)
        return;
    auto inputs = m_options.listeners;
    if (!inputs.labels)
        inputs.labels = m_options.frameData.labelsLoader;
    if (!inputs.timeTracking)
        inputs.timeTracking = m_options.frameData.timeTracking;
    if (!inputs.labelsShown) {
        const auto user = m_state->environment().user;
        inputs.labelsShown = [user] { return user.signedIn && (user.staff || user.coworker); };
    }
    if (!inputs.selectedCuboid) {
        inputs.selectedCuboid = [self = QPointer<SequenceViewerWidget>(this)] {
            return self && self->m_editorSelectedCuboid ? self->m_editorSelectedCuboid()
                                                        : std::optional<SequenceSelectedCuboid>();
        };
    }
    m_listeners = std::make_unique<SequenceViewerListeners>(*this, std::move(inputs));
}

void SequenceViewerWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    createComponentsIfNeeded();
}

} // namespace halvane::sequences
