#include "halvane/datasets/sequences/view/widgets/sequence_viewer_windows.h"

#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/view/editors/sequence_lidar_mode_views.h"
#include "halvane/datasets/sequences/view/editors/sequence_mode_views.h"
#include "halvane/datasets/sequences/view/listeners/sequence_primary_listeners.h"
#include "halvane/datasets/sequences/view/listeners/sequence_viewer_listeners.h"
#include "halvane/datasets/sequences/view/popups/sequence_viewer_popup_host.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/saving/sequence_mode_entry_listeners.h"
#include "halvane/datasets/sequences/view/saving/task_timeout_popup.h"
#include "halvane/datasets/sequences/view/toolbar/image_overlay_layers.h"
#include "halvane/datasets/sequences/view/toolbar/sequence_viewer_isolate_box_button.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_3d_content.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_context.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_frame_data.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_regions.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/datasets/sequences/view/windows/sequence_3d_space_view.h"
#include "halvane/datasets/sequences/view/windows/sequence_image_space_view.h"
#include "halvane/datasets/sequences/view/windows/sequence_image_space_viewports.h"
#include "halvane/datasets/sequences/view/windows/sequence_window_layout.h"

#include <annotation_editor/editor/lidar_universal_editor_cubit.h>
#include <annotation_editor/editor/view/lidar_editor_tools_factory.h>
#include <annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h>
#include <annotation_editor/editor_3d/views/lidar_intensity_mode_settings_view.h>
#include <annotation_editor/tools/bloc/tool_cubit.h>
#include <kestrum_binary/typed_array.h>
#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/segmentation/labels_loader_cubit.h>
#include <kestrum_common/multi_windows/multi_window_layout_controller.h>
#include <kestrum_common/multi_windows/multi_window_view.h>
#include <kestrum_common/users/user_access_rights.h>
#include <kestrum_common/utils/debug_cubit.h>
#include <kestrum_core/utils/production_print.h>

#include <Eigen/Geometry>

#include <QLabel>
#include <QVBoxLayout>

namespace halvane::sequences {

namespace {

// The intensity settings' distance from the 3D space's top left corner.
constexpr int kSpaceOverlayMargin = 8;

LidarSequenceDataLoaderCubit *sequenceWindowsLoader(SequenceViewerWidget &viewer)
{
    return sequenceViewerPart<LidarSequenceDataLoaderCubit>(
        viewer.state().dataLoaders.lidarSequenceDataLoaderCubit);
}

// Whether every frame and the labels are in (no labels loader: nothing to wait for).
std::pair<bool, bool>
sequenceWindowsSegmentationGate(SequenceViewerWidget &viewer,
                                const kestrum::common::LabelsLoaderCubit *labels)
{
    auto *loader = sequenceWindowsLoader(viewer);
    return {loader && loader->state().allFramesLoaded(),
            !labels || labels->state().labels.hasData()};
}

// The active frame of the recorded cuboid editor; an empty function while there is none.
CuboidModeEntryListenerView::ActiveFrame sequenceWindowsCuboidEditor(SequenceModeViewFactory &views)
{
    auto *lidarViews = dynamic_cast<SequenceLidarModeViews *>(&views);
    if (!lidarViews)
        return {};
    auto *editor = dynamic_cast<annotation_editor::LidarUniversalEditorCubit *>(
        lidarViews->hooks().recorded(SequenceEditorHolderHooks::Kind::cuboid));
    if (!editor)
        return {};
    QPointer<annotation_editor::LidarUniversalEditorCubit> guard(editor);
    return [guard]() -> std::optional<kestrum::common::LidarFrameKey> {
        if (!guard)
            return std::nullopt;
        return guard->activeFrame();
    };
}

} // namespace

SequenceViewerWindows::SequenceViewerWindows(SequenceViewerWidget &viewer,
                                             SequenceViewerWindowsOptions options, QWidget *parent)
    : QWidget(parent), m_viewer(viewer), m_options(std::move(options))
{
    // The name the viewer's body and its tests know the window layout by.
    setObjectName(QStringLiteral("hv-datasets-sequences-window-layout"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_modeViews = m_options.modeViews;
    if (!m_modeViews) {
        SequenceLidarModeViewsInputs modeInputs;
        modeInputs.tools = m_options.lidarTools;
        modeInputs.labelsLoader = m_options.labelsLoader;
        modeInputs.onGroundSubmitted = m_options.onGroundSubmitted;
        modeInputs.onCalibrationSubmitted = m_options.onCalibrationSubmitted;
        m_modeViews = std::make_shared<SequenceLidarModeViews>(m_viewer, std::move(modeInputs));
    }

    auto &state = m_viewer.state();
    const auto &configuration = state.configuration();
    auto onViewports = configuration.callbacks.onImageSpaceViewportsChanged;
    m_viewports = std::make_unique<SequenceImageSpaceViewports>(
        *m_viewer.parts().services().clock, state.imageSpaceViewports,
        [onViewports](const CameraViewports &viewports) {
            if (onViewports)
                onViewports(viewports);
        });

    // Every camera window, made now or later, gets its popup entries.
    if (auto *popups = m_viewer.popupHost())
        popups->followCameraWindows(*this);

    auto *loader = sequenceWindowsLoader(m_viewer);
    if (!state.layout.multiWindowLayoutController) {
        if (!loader) {
            showLayoutError(QStringLiteral("The frames are not loaded"));
            return;
        }
        SequenceWindowLayoutInputs inputs;
        inputs.has3dData = has3dData();
        if (state.layout.editorLayoutCubit)
            inputs.editorLayoutType = state.layout.editorLayoutCubit->state().editorLayoutType;
        inputs.layoutDefinition = configuration.data.layoutDefinition;
        inputs.sensorsToShow = configuration.data.showSensors;
        QPointer<SequenceViewerWindows> self(this);
        inputs.cameraContent = [self](const kestrum::common::CameraSensorId &camera) {
            return self ? self->makeImageWindow(camera) : nullptr;
        };
        inputs.lidarContent = [self]() { return self ? self->make3dWindow() : nullptr; };
        const auto &regions = m_viewer.options().regions;
        const auto user =
            regions && regions->user.current ? regions->user.current() : std::nullopt;
        inputs.objectsGridAllowed =
            user && kestrum::common::user_access::hasAccessToCuboidGridView(*user);
        if (m_options.objectsGrid)
            inputs.objectsGridContent = [self] {
                return self ? self->makeObjectsGridWindow() : nullptr;
            };
        try {
            state.layout.multiWindowLayoutController =
                createSequenceWindowLayoutController(loader->state(), inputs);
        } catch (const std::exception &error) {
            kestrum::core::productionPrint(QString::fromUtf8(error.what()));
            showLayoutError(QString::fromUtf8(error.what()));
            return;
        }
    }
    auto *controller = state.layout.multiWindowLayoutController.get();
    if (auto onLayout = configuration.callbacks.onWindowsLayoutChanged) {
        controller->listen(
            this, [onLayout](const kestrum::common::MultiWindowLayoutControllerState &layoutState) {
                onLayout(layoutState);
            });
    }
    m_layoutView = new kestrum::common::MultiWindowView(
        kestrum::common::MultiWindowViewLayoutParams{controller}, nullptr, this);
    m_layoutView->setObjectName(QStringLiteral("hv-datasets-sequences-windows"));
    layout->addWidget(wrapInCalibrationListener(m_layoutView));
}

QWidget *SequenceViewerWindows::wrapInCalibrationListener(QWidget *windows)
{
    const auto context = m_viewer.context();
    if (!context.cameraCalibration)
        return windows;
    // The calibration editor's edits reach the image projection of the 3D view.
    QPointer<SequenceViewerWidget> viewer(&m_viewer);
    const auto projection = [viewer](std::optional<kestrum::common::LidarCameraImage> camera,
                                     std::optional<Eigen::Vector3d> translation,
                                     std::optional<Eigen::Quaterniond> rotation) {
        if (viewer && !viewer->state().released() && viewer->listeners())
            viewer->listeners()->primary().updateCameraCalibrationData(std::move(camera),
                                                                       translation, rotation);
    };
    SequenceViewerCameraCalibrationListener::Inputs inputs;
    inputs.calibration = context.cameraCalibration;
    inputs.overlay = imageOverlayLayersOf(context.imageWithOverlay);
    inputs.onEnter = [projection](const kestrum::common::LidarCameraImage &camera) {
        projection(camera, std::nullopt, std::nullopt);
    };
    inputs.onExit = [projection] { projection(std::nullopt, std::nullopt, std::nullopt); };
    inputs.onChange = [projection](const kestrum::common::LidarCameraImage &camera,
                                   const Eigen::Vector3d &translation,
                                   const Eigen::Vector4d &rotationXyzw) {
        projection(camera, translation,
                   Eigen::Quaterniond(rotationXyzw.w(), rotationXyzw.x(), rotationXyzw.y(),
                                      rotationXyzw.z()));
    };
    auto *listener = new SequenceViewerCameraCalibrationListener(windows, std::move(inputs), this);
    listener->setObjectName(QStringLiteral("hv-datasets-sequences-calibration-listener"));
    return listener;
}

SequenceViewerWindows::~SequenceViewerWindows()
{
    // The windows go before the mode views: the editor screens report their disposal there.
    delete m_layoutView;
}

bool SequenceViewerWindows::has3dData() const
{
    const auto &sequence = m_viewer.state().sequence();
    std::int64_t stored = 0;
    for (const auto &frame : sequence.frames())
        stored += frame.totalPoints();
    if (stored > 0 || sequence.fields().totalPoints > 0)
        return true;
    // Stored counts may be missing: points of the loaded frames count too.
    if (auto *loader = sequenceWindowsLoader(m_viewer)) {
        for (const auto &frame : loader->state().lidarSequenceData.frames()) {
            if (frame.data.points && frame.data.points->length() > 0)
                return true;
        }
    }
    return false;
}

QWidget *SequenceViewerWindows::makeImageWindow(const kestrum::common::CameraSensorId &camera)
{
    const auto context = m_viewer.context();
    SequenceImageSpaceViewInputs inputs;
    inputs.camera = camera;
    inputs.loader = sequenceWindowsLoader(m_viewer);
    inputs.frameSelection = context.frameSelection;
    inputs.colors = context.imageColorTransformation;
    inputs.viewports = m_viewports.get();
    auto *window = new SequenceImageSpaceView(std::move(inputs));
    m_imageWindows.emplace_back(window);
    Q_EMIT imageWindowCreated(window);
    return window;
}

QWidget *SequenceViewerWindows::make3dWindow()
{
    auto modeViews = m_modeViews;
    QPointer<SequenceViewerWindows> self(this);
    auto *labels = m_options.labelsLoader;
    m_segmentationGate = sequenceWindowsSegmentationGate(m_viewer, labels);
    // Without 3D data the space holds its overlays alone.
    const bool with3dData = has3dData();
    if (with3dData)
        m_viewer.frameData().follow3dSpace(
            m_viewer.context().chunkPointsVisualization,
            m_options.debug && m_options.debug->state().showPointCloudApproximation);
    auto *space = new Sequence3dSpaceView(
        m_viewer.state().environment().pageMode, m_options.pageMode,
        [modeViews, self, labels, with3dData](DatasetSequenceDetailPageMode mode,
                                              QWidget *parent) -> QWidget * {
            if (!self || !with3dData)
                return nullptr;
            SequenceModeViewInputs inputs;
            inputs.knownLabels = self->m_viewer.state().sequence().knownLabels();
            const auto gate = sequenceWindowsSegmentationGate(self->m_viewer, labels);
            inputs.allFramesLoaded = gate.first;
            inputs.labelsLoaded = gate.second;
            return buildSequenceModeView(mode, inputs, *modeViews, parent);
        });
    m_space3d = space;
    if (auto *loader = sequenceWindowsLoader(m_viewer)) {
        loader->listen(space, [self](const LidarSequenceDataLoaderState &) {
            if (self)
                self->rebuildSegmentationViewWhenReady();
        });
    }
    if (labels) {
        labels->listen(space, [self](const kestrum::common::LabelsLoaderState &) {
            if (self)
                self->rebuildSegmentationViewWhenReady();
        });
    }
    addSpaceOverlays(*space);
    Q_EMIT space3dCreated(space);
    return wrapInTaskTimeoutListener(wrapInModeEntryListeners(space));
}

void SequenceViewerWindows::addSpaceOverlays(Sequence3dSpaceView &space)
{
    std::vector<QPointer<QWidget>> overlays;
    if (auto *controller = sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
            m_viewer.state().viewer3dControllerCubit)) {
        auto *intensity = new annotation_editor::LidarIntensityModeSettingsView(*controller, &space);
        intensity->setObjectName(QStringLiteral("hv-datasets-sequences-intensity-settings"));
        intensity->move(kSpaceOverlayMargin, kSpaceOverlayMargin);
        overlays.emplace_back(intensity);
    }
    if (auto *regions = m_viewer.regions()) {
        const auto &user = m_viewer.options().regions->user;
        const auto current = user.current ? user.current() : std::nullopt;
        overlays.emplace_back(new SequenceViewerIsolateBoxButton(
            regions->isolateBox(), current && kestrum::common::user_access::isStaff(*current),
            m_viewer.state().configuration().callbacks.onChunkBoxChanged, &space));
    }
    // A new page-mode view comes on top: the overlays go over it again.
    const auto raise = [overlays] {
        for (const auto &overlay : overlays) {
            if (overlay) {
                overlay->adjustSize();
                overlay->raise();
            }
        }
    };
    connect(&space, &Sequence3dSpaceView::modeViewChanged, &space, raise);
    raise();
}

QWidget *SequenceViewerWindows::makeObjectsGridWindow()
{
    auto *grid = m_options.objectsGrid(sequenceObjectsGridInputs(m_viewer), nullptr);
    if (grid)
        grid->setObjectName(QStringLiteral("hv-datasets-sequences-objects-grid"));
    return grid;
}

QWidget *SequenceViewerWindows::wrapInTaskTimeoutListener(QWidget *space)
{
    const auto &session = m_options.workSession;
    const auto context = m_viewer.context();
    auto *timeTracking = m_viewer.options().frameData.timeTracking;
    if (!session.inProgress || !session.inProgress() || !timeTracking ||
        !context.segmentationSubmissionStatus)
        return space;
    const auto editing = [](DatasetSequenceDetailPageMode mode) {
        return mode != DatasetSequenceDetailPageMode::viewer;
    };
    const auto mode = m_options.pageMode ? m_options.pageMode->state().currentMode
                                         : m_viewer.state().environment().pageMode;
    auto *listener = new TaskTimeoutListener(space, editing(mode), m_options.onTaskTimeoutSubmit,
                                             *timeTracking, *context.segmentationSubmissionStatus);
    listener->setObjectName(QStringLiteral("hv-datasets-sequences-task-timeout"));
    if (m_options.pageMode) {
        QPointer<TaskTimeoutListener> guard(listener);
        m_options.pageMode->listen(
            listener, [guard, editing](const SequenceDetailsPageModeCubitState &state) {
                if (guard)
                    guard->setEnabledFlag(editing(state.currentMode));
            });
    }
    if (!session.expiryView)
        return listener;
    SessionExpiryViewInputs expiry;
    expiry.child = listener;
    QPointer<SequenceDetailsPageModeCubit> pageMode(m_options.pageMode);
    expiry.editing = [pageMode, editing, opened = m_viewer.state().environment().pageMode] {
        return editing(pageMode ? pageMode->state().currentMode : opened);
    };
    expiry.submissionStatus = context.segmentationSubmissionStatus;
    expiry.sessionExpiryMs = session.expiryMs ? session.expiryMs().value_or(0) : 0;
    expiry.timeTracking = timeTracking;
    expiry.onSubmit = m_options.onSessionExpirySubmit;
    auto *view = session.expiryView(std::move(expiry));
    return view ? view : listener;
}

QWidget *SequenceViewerWindows::wrapInModeEntryListeners(QWidget *space)
{
    auto *pageMode = m_options.pageMode;
    const auto context = m_viewer.context();
    auto *overlay = imageOverlayLayersOf(context.imageWithOverlay);
    if (!pageMode)
        return space;
    QPointer<SequenceViewerWidget> viewer(&m_viewer);

    CuboidModeEntryListenerView::Inputs cuboidInputs;
    cuboidInputs.pageMode = pageMode;
    cuboidInputs.cuboidVisibility = context.cuboidVisibility;
    cuboidInputs.overlay = overlay;
    cuboidInputs.loadedFrameKeys = [viewer] {
        std::vector<kestrum::common::LidarFrameKey> keys;
        if (auto *loader = viewer ? sequenceWindowsLoader(*viewer) : nullptr) {
            for (const auto &frame : loader->state().lidarSequenceData.frames())
                keys.push_back(frame.frameKey);
        }
        return keys;
    };
    cuboidInputs.isolateFrame = [viewer](const kestrum::common::LidarFrameKey &key) {
        auto *loader = viewer ? sequenceWindowsLoader(*viewer) : nullptr;
        auto *selection =
            viewer ? viewer->state().frameNavigation.frameSelectionController.get() : nullptr;
        if (!loader || !selection)
            return;
        for (const auto &frame : loader->state().lidarSequenceData.frames()) {
            if (frame.frameKey == key) {
                selection->goToFrame(frame);
                return;
            }
        }
    };
    auto *cuboidEntry = new CuboidModeEntryListenerView(space, std::move(cuboidInputs),
                                                        sequenceWindowsCuboidEditor(*m_modeViews));
    cuboidEntry->setObjectName(QStringLiteral("hv-datasets-sequences-cuboid-mode-entry"));
    if (auto *lidarViews = dynamic_cast<SequenceLidarModeViews *>(m_modeViews.get())) {
        QPointer<CuboidModeEntryListenerView> entryGuard(cuboidEntry);
        auto modeViews = m_modeViews;
        connect(&lidarViews->hooks(), &SequenceEditorHolderHooks::recordedChanged, cuboidEntry,
                [entryGuard, modeViews](SequenceEditorHolderHooks::Kind kind) {
                    if (entryGuard && kind == SequenceEditorHolderHooks::Kind::cuboid)
                        entryGuard->setCuboidEditor(sequenceWindowsCuboidEditor(*modeViews));
                });
    }

    SegmentationModeEntryListenerView::Inputs segmentationInputs;
    segmentationInputs.pageMode = pageMode;
    segmentationInputs.overlay = overlay;
    auto *selection = m_viewer.state().frameNavigation.frameSelectionController.get();
    QPointer<kestrum::common::FrameSelectionAndVisibilityControllerCubit> selectionGuard(selection);
    segmentationInputs.hasSelectedFrame = [selectionGuard] {
        return selectionGuard && selectionGuard->state().selectedFrameState.frame().has_value();
    };
    segmentationInputs.selectFirstFrame = [selectionGuard] {
        if (selectionGuard)
            selectionGuard->goToFirstFrame();
    };
    segmentationInputs.segmentationImagePreviews =
        m_viewer.state().configuration().config.segmentationImagePreviews;
    auto *segmentationEntry =
        new SegmentationModeEntryListenerView(cuboidEntry, std::move(segmentationInputs));
    segmentationEntry->setObjectName(
        QStringLiteral("hv-datasets-sequences-segmentation-mode-entry"));
    return segmentationEntry;
}

void SequenceViewerWindows::rebuildSegmentationViewWhenReady()
{
    const auto gate = sequenceWindowsSegmentationGate(m_viewer, m_options.labelsLoader);
    if (gate == m_segmentationGate)
        return;
    m_segmentationGate = gate;
    if (m_space3d && m_space3d->mode() == DatasetSequenceDetailPageMode::editorSegmentation)
        m_space3d->rebuild();
}

std::vector<SequenceImageSpaceView *> SequenceViewerWindows::imageWindows() const
{
    std::vector<SequenceImageSpaceView *> windows;
    for (const auto &window : m_imageWindows) {
        if (window)
            windows.push_back(window);
    }
    return windows;
}

SequenceImageSpaceView *
SequenceViewerWindows::imageWindow(const kestrum::common::CameraSensorId &camera) const
{
    for (const auto &window : m_imageWindows) {
        if (window && window->camera() == camera)
            return window;
    }
    return nullptr;
}

void SequenceViewerWindows::showLayoutError(const QString &message)
{
    auto *label = new QLabel(message, this);
    label->setObjectName(QStringLiteral("hv-datasets-sequences-windows-error"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    layout()->addWidget(label);
}

QWidget *createSequenceViewerWindows(SequenceViewerWidget &viewer,
                                     SequenceViewerWindowsOptions options, QWidget *parent)
{
    return new SequenceViewerWindows(viewer, std::move(options), parent);
}

} // namespace halvane::sequences
