#include "halvane/datasets/sequences/view/editors/sequence_lidar_mode_views.h"

#include "halvane/common/views/small_shared_views.h"
#include "halvane/datasets/sequences/cubit/ground_reconstruction_cubit.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/models/sequence_known_label.h"
#include "halvane/datasets/sequences/view/annotations/sequence_labels_to_figures.h"
#include "halvane/datasets/sequences/view/editors/sequence_default_lidar_tools.h"
#include "halvane/datasets/sequences/view/editors/sequence_editor_cuboid_tool.h"
#include "halvane/datasets/sequences/view/listeners/sequence_viewer_listeners.h"
#include "halvane/datasets/sequences/view/navigation/focus_on_cuboid.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_editor_observers.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/saving/lidar_calibration_cubit_submitter.h"
#include "halvane/datasets/sequences/view/saving/lidar_calibration_submission.h"
#include "halvane/datasets/sequences/view/toolbar/sequence_viewer_isolate_box_button.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_playback_join.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_regions.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_3d_content.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/datasets/sequences/view/windows/sequence_objects_grid.h"
#include "halvane/datasets/sequences/view/windows/sequence_viewer_navigation_raycasting.h"
#include "halvane/i18n/s.h"

#include <annotation_editor/editor/editor_cubit_state.h>
#include <annotation_editor/editor/lidar_segmentation_editor_cubit.h>
#include <annotation_editor/editor/lidar_universal_editor_cubit.h>
#include <annotation_editor/editor/view/lidar_editor_tools_factory.h>
#include <annotation_editor/editor/view/lidar_segmentation_annotation_editor.h>
#include <annotation_editor/editor/view/lidar_universal_annotation_editor_view.h>
#include <annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h>
#include <annotation_editor/editor/widgets/lidar_canvas_viewer_3d.h>
#include <annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h>
#include <annotation_editor/editor_3d/interactions/editor_3d_content_interactions_cubit.h>
#include <annotation_editor/editor_3d/points_chunk/points_chunk_box_3d_content_manager.h>
#include <annotation_editor/editor_3d/navigation/octree_navigation_raycasting.h>
#include <annotation_editor/lidar/utils/calibration_reference_objects_manager.h>
#include <annotation_editor/lidar/utils/camera_image_panels_mesh_manager.h>
#include <annotation_editor/lidar/utils/car_path_mesh_manager.h>
#include <annotation_editor/lidar/utils/cuboid_annotations_mesh_manager.h>
#include <annotation_editor/lidar/utils/distance_from_ego_barriers.h>
#include <annotation_editor/lidar/utils/editor_handles_mesh_manager.h>
#include <annotation_editor/lidar/utils/ground_mesh_manager.h>
#include <annotation_editor/lidar/utils/helper_objects_3d_manager.h>
#include <annotation_editor/lidar/utils/lidar_data_mesh_manager.h>
#include <annotation_editor/lidar/utils/lidar_to_lidar_calibration_polyline_modifier.h>
#include <annotation_editor/lidar/utils/plane_annotations_mesh_manager.h>
#include <annotation_editor/lidar/utils/polyline_3d_annotations_mesh_manager.h>
#include <annotation_editor/lidar/utils/polyline_annotations_3d_objects_manager.h>
#include <annotation_editor/tools/bloc/tool_cubit.h>
#include <annotation_editor/tools/bloc/tool_cubit_state.h>
#include <annotation_editor/tools/common/visible_point_cloud_points_iterator.h>
#include <annotation_editor/tools/lidar_segmentation/lidar_object_instance_segmentation_figure.h>
#include <annotation_editor/tools/lidar_segmentation/persistent_instance_registry.h>
#include <annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h>
#include <annotation_editor/utils/closest_point_finder_cpu.h>
#include <annotation_editor/utils/surface_resolver.h>
#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/segmentation/labels_loader_cubit.h>
#include <kestrum_telemetry/kestrum_telemetry_logger.h>

#include <QPointer>
#include <QSignalBlocker>

namespace halvane::sequences {

namespace {

using annotation_editor::FigurePtr;
using annotation_editor::ThreeMeshManager;

// Marks the figure types of the universal screen's tool entries; the tools behind them come
// from the tools factory.
class SequenceCuboidFigureTag
{
};
class SequencePointCloudPolylineFigureTag
{
};
class SequencePolyline3dFigureTag
{
};
class SequenceGroundFigureTag
{
};
class SequenceCalibrationFigureTag
{
};

template <typename T>
void appendSequenceModeManager(std::vector<ThreeMeshManager *> &managers,
                               const SequenceViewerOwnedPart &part)
{
    if (auto *manager = sequenceViewerPart<T>(part))
        managers.push_back(manager);
}

// The managers every editor screen draws besides its own (points, cuboids, polylines, 3D
// polylines and handles): car path, chunk box, distance barriers, planes, calibration
// references, helper objects, image panels and the ground, those that exist.
std::vector<ThreeMeshManager *> sequenceModeBaseManagers(SequenceViewerState &state)
{
    using namespace annotation_editor;
    const auto &meshes = state.meshManagers;
    std::vector<ThreeMeshManager *> managers;
    appendSequenceModeManager<CarPathMeshManager>(managers, meshes.carPathMeshManager);
    appendSequenceModeManager<PointsChunkBox3dContentManager>(
        managers, meshes.pointsChunkBox3dContentManager);
    appendSequenceModeManager<DistanceFromEgoBarrierAnnotationsManager>(
        managers, meshes.distanceFromEgoBarrierManager);
    appendSequenceModeManager<PlaneAnnotationsMeshManager>(managers,
                                                           meshes.planeAnnotationsMeshManager);
    appendSequenceModeManager<LidarLidarCalibrationReferenceObjectsAnnotationsManager>(
        managers, meshes.calibrationReferenceObjectsManager);
    appendSequenceModeManager<HelperObjects3dManager>(managers, meshes.helperObjects3dManager);
    appendSequenceModeManager<CameraImagePanelsMeshManager>(managers,
                                                            meshes.cameraImagePanelsMeshManager);
    appendSequenceModeManager<GroundMeshManager>(managers, meshes.groundMeshManager);
    // The navigation approximation draws its boxes when the staff debug switch says so.
    appendSequenceModeManager<OctreePointCloudApproximationForNavigationRaycasting>(
        managers, state.navigationRaycasting);
    return managers;
}

annotation_editor::LidarCanvasManagers sequenceModeCanvasManagers(SequenceViewerState &state)
{
    using namespace annotation_editor;
    const auto &meshes = state.meshManagers;
    LidarCanvasManagers managers;
    managers.lidarData = sequenceViewerPart<LidarDataMeshManager>(meshes.lidarDataMeshManager);
    managers.cuboids =
        sequenceViewerPart<CuboidAnnotationsMeshManager>(meshes.cuboidAnnotationsMeshManager);
    managers.planes =
        sequenceViewerPart<PlaneAnnotationsMeshManager>(meshes.planeAnnotationsMeshManager);
    managers.calibrationReferences =
        sequenceViewerPart<LidarLidarCalibrationReferenceObjectsAnnotationsManager>(
            meshes.calibrationReferenceObjectsManager);
    managers.polylines = sequenceViewerPart<PolylineAnnotations3dObjectsManager>(
        meshes.polylineAnnotations3dObjectsManager);
    managers.polylines3d = sequenceViewerPart<Polyline3dAnnotationsMeshManager>(
        meshes.polyline3dAnnotationsMeshManager);
    managers.handles =
        sequenceViewerPart<EditorHandlesMeshManager>(meshes.editorHandlesMeshManager);
    return managers;
}

// The editor screens' 3D view: the viewer's Viewer3d over the screen's managers, navigating on
// the viewer's point-cloud approximation, known by the same name as the viewer mode's 3D view.
annotation_editor::LidarCanvasViewerFactory
sequenceModeViewerFactory(annotation_editor::Viewer3dControllerCubit &controller,
                          SequenceViewerState &state)
{
    auto make = annotation_editor::lidarCanvasViewer3dFactory(
        controller, sequenceViewerNavigationRaycasting(state));
    return [make](const std::vector<ThreeMeshManager *> &managers, bool cameraControlEnabled,
                  annotation_editor::LidarCanvasSceneInitialized onSceneInitialized,
                  QWidget *parent) {
        auto viewer = make(managers, cameraControlEnabled, std::move(onSceneInitialized), parent);
        if (viewer && viewer->widget())
            viewer->widget()->setObjectName(QStringLiteral("hv-datasets-sequences-viewer-3d"));
        return viewer;
    };
}

LidarSequenceDataLoaderCubit *sequenceModeLoader(SequenceViewerState &state)
{
    return sequenceViewerPart<LidarSequenceDataLoaderCubit>(
        state.dataLoaders.lidarSequenceDataLoaderCubit);
}

std::shared_ptr<const kestrum::common::LidarSequence>
sequenceModeLoadedFrames(SequenceViewerState &state)
{
    auto *loader = sequenceModeLoader(state);
    if (!loader)
        return std::make_shared<const kestrum::common::LidarSequence>(
            std::vector<kestrum::common::LidarFrame>{});
    return std::make_shared<const kestrum::common::LidarSequence>(
        loader->state().lidarSequenceData);
}

// The frame the screens start on: the selected one, else the first loaded one.
kestrum::common::LidarFrameKey
sequenceModeInitialFrame(SequenceViewerState &state, const kestrum::common::LidarSequence &loaded)
{
    if (auto *selection = state.frameNavigation.frameSelectionController.get()) {
        if (const auto &frame = selection->state().selectedFrameState.frame())
            return frame->frameKey;
    }
    if (!loaded.frames().empty())
        return loaded.frames().front().frameKey;
    return {};
}

// The ground under the universal screen's tools: the page's reconstructed ground while it has
// one, else the lowest visible lidar points of the screen's frames.
std::shared_ptr<annotation_editor::SurfaceResolver>
sequenceModeSurfaceResolver(SequenceViewerState &state,
                            std::shared_ptr<const kestrum::common::LidarSequence> loaded)
{
    using namespace annotation_editor;
    auto iterator = std::make_shared<VisiblePointCloudPointsIterator>(
        std::move(loaded),
        sequenceViewerPart<LidarDataMeshManager>(state.meshManagers.lidarDataMeshManager));
    QPointer<GroundReconstructionCubit> ground(state.groundReconstructionCubit.get());
    return std::make_shared<SurfaceResolver>(
        ClosestPointFinderFactory::createInstance(std::move(iterator)),
        [ground]() -> std::shared_ptr<const kestrum::common::GroundSurface> {
            return ground ? ground->state().surface : nullptr;
        });
}

// Isolates the loaded frame with the key (a tapped cuboid's frame).
std::function<void(const kestrum::common::LidarFrameKey &)>
sequenceModeIsolateFrame(SequenceViewerState &state)
{
    QPointer<SequenceViewerState> guard(&state);
    return [guard](const kestrum::common::LidarFrameKey &key) {
        if (!guard)
            return;
        auto *selection = guard->frameNavigation.frameSelectionController.get();
        auto *loader = sequenceModeLoader(*guard);
        if (!selection || !loader)
            return;
        for (const auto &frame : loader->state().lidarSequenceData.frames()) {
            if (frame.frameKey == key) {
                selection->goToFrame(frame);
                return;
            }
        }
    };
}

// The editors' selection box becomes the viewer's isolate box.
std::function<void(const std::optional<Eigen::AlignedBox3d> &)>
sequenceModeSelectionBox(SequenceViewerWidget &viewer)
{
    QPointer<SequenceIsolateBoxValue> isolateBox(viewer.regions() ? &viewer.regions()->isolateBox()
                                                                  : nullptr);
    return [isolateBox](const std::optional<Eigen::AlignedBox3d> &box) {
        if (isolateBox)
            isolateBox->setSelectionBox(box);
    };
}

// The calibration figure an editor state carries: the first among its figures, else the
// active tool's figure when it is one.
const annotation_editor::LidarToLidarCalibrationFigureKind *
sequenceModeCalibrationFigure(const annotation_editor::EditorCubitState &state)
{
    using annotation_editor::LidarToLidarCalibrationFigureKind;
    for (const auto &figure : state.figures) {
        if (const auto *calibration =
                dynamic_cast<const LidarToLidarCalibrationFigureKind *>(figure.get()))
            return calibration;
    }
    const auto *tool = dynamic_cast<const annotation_editor::FigureToolCubitState *>(
        state.activeFigureToolState.get());
    return tool ? dynamic_cast<const LidarToLidarCalibrationFigureKind *>(tool->figure.get())
                : nullptr;
}

// While no reference snapshot is held, the first calibration the editor shows becomes it.
void sequenceModeTakeCalibrationSnapshot(LidarCalibrationSubmission &submission,
                                         const annotation_editor::EditorCubitState &state)
{
    if (submission.referenceSnapshot())
        return;
    if (const auto *figure = sequenceModeCalibrationFigure(state))
        submission.setReferenceSnapshot(lidarCalibrationEditOf(*figure));
}

} // namespace

struct SequenceLidarModeViews::UniversalScreen
{
    annotation_editor::UniversalEditorToolsConfiguration tools;
    annotation_editor::WorkSubmissionHandler submission;
    SequenceEditorHolderHooks::Kind holderKind = SequenceEditorHolderHooks::Kind::universal;
    bool viewOnly = false;
    QString objectName;
};

SequenceLidarModeViews::SequenceLidarModeViews(SequenceViewerWidget &viewer,
                                               SequenceLidarModeViewsInputs inputs)
    : m_viewer(viewer), m_inputs(std::move(inputs)), m_tools(m_inputs.tools)
{
    if (!m_tools) {
        m_ownTools = std::make_unique<SequenceDefaultLidarToolsFactory>();
        m_tools = m_ownTools.get();
    }
    QObject::connect(&m_hooks, &SequenceEditorHolderHooks::recordedChanged, &m_hooks,
                     [this](SequenceEditorHolderHooks::Kind kind) { onRecordedChanged(kind); });
    notifySequenceActiveEditorChanges(m_hooks, m_viewer.state());
    QPointer<SequenceViewerState> state(&m_viewer.state());
    QObject::connect(
        &m_hooks, &SequenceEditorHolderHooks::universalEditorRecorded, &m_hooks,
        [state](QObject *holder) {
            if (!state)
                return;
            const auto &hook = state->configuration().callbacks.onUniversalEditorCubitCreated;
            if (hook && holder)
                hook(*static_cast<annotation_editor::LidarUniversalEditorCubit *>(holder));
        });
    // A new universal editor starts without a reference calibration.
    QPointer<LidarCalibrationSubmission> calibration(m_viewer.calibrationSaving().submission);
    QObject::connect(&m_hooks, &SequenceEditorHolderHooks::referenceCalibrationCleared, &m_hooks,
                     [calibration] {
                         if (calibration)
                             calibration->setReferenceSnapshot(std::nullopt);
                     });
    QObject::connect(&m_viewer.state(), &QObject::destroyed, &m_hooks, [this] {
        m_hooks.setPageShown(false);
        m_viewerGone = true;
    });
}

SequenceLidarModeViews::~SequenceLidarModeViews()
{
    m_hooks.setPageShown(false);
    // The viewer is going (these views go with its windows): its holders are not told.
    if (m_playback) {
        const QSignalBlocker quiet(m_playback.data());
        m_playback->setCuboidTool(nullptr);
    }
}

void SequenceLidarModeViews::onRecordedChanged(SequenceEditorHolderHooks::Kind kind)
{
    auto &state = m_viewer.state();
    QObject *holder = m_hooks.recorded(kind);
    switch (kind) {
    case SequenceEditorHolderHooks::Kind::universal:
        state.universalEditorCubit = holder;
        return;
    case SequenceEditorHolderHooks::Kind::cuboid:
        state.cuboidEditor.cuboidEditorCubit = holder;
        joinCuboidTool(holder);
        return;
    case SequenceEditorHolderHooks::Kind::segmentation:
        state.segmentation.segmentationEditorCubit = holder;
        return;
    }
}

void SequenceLidarModeViews::joinCuboidTool(QObject *holder)
{
    auto *editor = dynamic_cast<annotation_editor::LidarUniversalEditorCubit *>(holder);
    if (m_cuboidTool && editor && m_cuboidTool->changes() == editor)
        return;
    if (m_playback)
        m_playback->setCuboidTool(nullptr);
    m_playback.clear();
    // The viewer's members are gone while its children (these views among them) are deleted.
    if (!m_viewerGone)
        m_viewer.setEditorSelectedCuboid({});
    m_cuboidTool.reset();
    if (!editor || m_viewerGone)
        return;
    m_playback = m_viewer.playback();
    auto *playback = m_playback.data();
    // T turns the viewer's 3D camera to the selected cuboid, while the 3D controller exists.
    m_cuboidTool = std::make_unique<SequenceEditorCuboidTool>(
        *editor, focusOnCuboidInViewer(m_viewer.state()));
    if (playback)
        playback->setCuboidTool(m_cuboidTool.get());
    auto *tool = m_cuboidTool.get();
    QPointer<SequenceViewerState> state(&m_viewer.state());
    m_viewer.setEditorSelectedCuboid([tool, state]() -> std::optional<SequenceSelectedCuboid> {
        if (!state)
            return std::nullopt;
        std::optional<kestrum::common::LidarFrameKey> frame;
        if (auto *selection = state->frameNavigation.frameSelectionController.get()) {
            if (const auto &selected = selection->state().selectedFrameState.frame())
                frame = selected->frameKey;
        }
        return tool->selectedCuboid(frame);
    });
    // The camera windows follow the selected cuboid as the editor changes it.
    if (auto *listeners = m_viewer.listeners()) {
        QPointer<SequenceCuboidFocus> focus(listeners->cuboidFocus());
        QObject::connect(editor, &kestrum::core::StateHolder::stateChanged, &m_hooks, [focus] {
            if (focus)
                focus->schedule();
        });
        if (focus)
            focus->schedule();
    }
}

QWidget *SequenceLidarModeViews::buildViewerView(QWidget *parent)
{
    return createSequenceViewer3dContent(m_viewer, sequenceViewerSceneManagers(m_viewer), parent);
}

QWidget *
SequenceLidarModeViews::buildSegmentationEditorView(const std::map<int, QString> &labelNames,
                                                    QWidget *parent)
{
    using namespace annotation_editor;
    auto &state = m_viewer.state();
    auto *controller = sequenceViewerPart<Viewer3dControllerCubit>(state.viewer3dControllerCubit);
    if (!controller)
        return nullptr;
    const auto loaded = sequenceModeLoadedFrames(state);

    // The figure of the loaded labels; without a labels loader, no labelled frame. The
    // sequence's instance registry is loaded from the same labels (once per viewer).
    auto figure = LidarObjectInstanceSegmentationFigure::empty();
    if (m_inputs.labelsLoader) {
        try {
            SequenceLabelsToFigures labelsToFigures;
            auto &registry = state.segmentation.instanceRegistry;
            if (!registry)
                registry = labelsToFigures.buildPersistentInstanceRegistry(
                    m_inputs.labelsLoader->state(), state.sequence().knownLabels());
            else
                (void)labelsToFigures.buildInstanceRegistry(m_inputs.labelsLoader->state(),
                                                            state.sequence().knownLabels());
            figure =
                labelsToFigures.createSegmentationFigure(m_inputs.labelsLoader->state(), *loaded);
        } catch (const std::exception &error) {
            kestrum::telemetry::debugPrintException(QString::fromUtf8(error.what()));
            return nullptr;
        }
    }

    LidarSegmentationAnnotationEditor::Setup setup;
    setup.managers = sequenceModeCanvasManagers(state);
    setup.additionalMeshManagers = sequenceModeBaseManagers(state);
    setup.viewerFactory = sequenceModeViewerFactory(*controller, state);
    setup.toolsFactory = m_tools;
    setup.viewerController = controller;
    setup.lidarSequence = loaded;
    setup.segmentationFigure =
        FigurePtr(std::make_shared<LidarObjectInstanceSegmentationFigure>(std::move(figure)));
    setup.editorListeners = sequenceSegmentationEditorListeners(state);
    // The label codes reach the segmentation tool through the tools factory.
    (void)labelNames;
    setup.lifecycleCallbacks.onEditorCubitCreated = [this](LidarSegmentationEditorCubit &editor) {
        m_hooks.onCreated(SequenceEditorHolderHooks::Kind::segmentation, &editor);
    };
    setup.lifecycleCallbacks.onEditorCubitDisposed = [this](LidarSegmentationEditorCubit *editor) {
        m_hooks.onDisposed(SequenceEditorHolderHooks::Kind::segmentation, editor);
    };
    setup.contentInteractions = sequenceViewerPart<Editor3dContentInteractionsCubit>(
        state.editor3dContentInteractionsCubit);
    setup.onIsolateFrame = sequenceModeIsolateFrame(state);
    setup.onSelectionBoxChanged = sequenceModeSelectionBox(m_viewer);
    auto *screen = new LidarSegmentationAnnotationEditor(std::move(setup), parent);
    return screen;
}

QWidget *SequenceLidarModeViews::buildCuboidEditorView(DatasetSequenceDetailPageMode mode,
                                                       QWidget *parent)
{
    if (!m_viewer.options().cuboidEditor || !m_viewer.data().datasetOrSliceId) {
        auto *error =
            new ErrorTextView(S::of(parent).sequenceViewer_cuboidEditor_notConfigured(),
                              m_viewer.state().environment().user.staff,
                              QStringLiteral("Set up cuboid editor dependencies"), 5, parent);
        error->setObjectName(QStringLiteral("hv-datasets-sequences-cuboid-editor-not-configured"));
        return error;
    }
    UniversalScreen screen;
    screen.tools.cuboidTool = annotation_editor::UniversalEditorToolsConfiguration::CuboidTool{
        typeid(SequenceCuboidFigureTag)};
    screen.holderKind = SequenceEditorHolderHooks::Kind::cuboid;
    screen.viewOnly = mode == DatasetSequenceDetailPageMode::viewerCuboid;
    screen.objectName = QStringLiteral("hv-datasets-sequences-cuboid-editor");
    QPointer<SequenceViewerWidget> viewer(&m_viewer);
    QPointer<QWidget> context(parent);
    screen.submission = annotation_editor::CallbackWorkSubmissionHandler{
        [viewer, context](const std::vector<FigurePtr> &figures) {
            if (!viewer)
                return;
            CuboidEditorStateManager::Figures current;
            for (const auto &figure : figures)
                current.push_back(figure.shared());
            submitSequenceCuboidWork(*viewer, context, current);
        }};
    return buildUniversalView(screen, parent);
}

QWidget *SequenceLidarModeViews::buildPolylinesEditorView(QWidget *parent)
{
    UniversalScreen screen;
    screen.tools.pointCloudPolylineTool =
        annotation_editor::UniversalEditorToolsConfiguration::PointCloudPolylineTool{
            typeid(SequencePointCloudPolylineFigureTag)};
    screen.tools.polyline3dTool =
        annotation_editor::UniversalEditorToolsConfiguration::Polyline3dTool{
            typeid(SequencePolyline3dFigureTag), {}};
    screen.objectName = QStringLiteral("hv-datasets-sequences-polylines-editor");
    screen.submission = annotation_editor::CallbackWorkSubmissionHandler{};
    return buildUniversalView(screen, parent);
}

QWidget *SequenceLidarModeViews::buildGroundEditorView(QWidget *parent)
{
    UniversalScreen screen;
    screen.tools.groundReconstructionTool =
        annotation_editor::UniversalEditorToolsConfiguration::GroundReconstructionTool{
            typeid(SequenceGroundFigureTag)};
    screen.objectName = QStringLiteral("hv-datasets-sequences-ground-editor");
    screen.submission =
        annotation_editor::CallbackWorkSubmissionHandler{m_inputs.onGroundSubmitted};
    return buildUniversalView(screen, parent);
}

QWidget *SequenceLidarModeViews::buildCalibrationEditorView(QWidget *parent)
{
    UniversalScreen screen;
    screen.tools.lidarToLidarCalibrationTool =
        annotation_editor::UniversalEditorToolsConfiguration::LidarToLidarCalibrationTool{
            typeid(SequenceCalibrationFigureTag), {}};
    screen.objectName = QStringLiteral("hv-datasets-sequences-calibration-editor");
    screen.submission =
        annotation_editor::CallbackWorkSubmissionHandler{m_inputs.onCalibrationSubmitted};
    initCalibrationPolylineModifier();
    auto *view = buildUniversalView(screen, parent);
    auto *universal = dynamic_cast<annotation_editor::LidarUniversalAnnotationEditorView *>(view);
    auto *submission = m_viewer.calibrationSaving().submission;
    if (universal && universal->editor() && submission) {
        // The calibration the editing starts from is what the submission compares with.
        auto *editor = universal->editor();
        QPointer<LidarCalibrationSubmission> guard(submission);
        sequenceModeTakeCalibrationSnapshot(*submission, editor->state());
        editor->listen(view, [guard](const annotation_editor::EditorCubitState &state) {
            if (guard)
                sequenceModeTakeCalibrationSnapshot(*guard, state);
        });
    }
    return view;
}

void SequenceLidarModeViews::initCalibrationPolylineModifier()
{
    auto &state = m_viewer.state();
    auto *modifier = sequenceViewerPart<annotation_editor::LidarToLidarCalibrationPolylineModifier>(
        state.calibration.lidarToLidarCalibrationPolylineModifier);
    if (!modifier || modifier->state().active)
        return;
    std::vector<std::shared_ptr<const annotation_editor::PointCloudPolylineFigure>> polylines;
    if (auto *listeners = m_viewer.listeners()) {
        for (const auto &figure : listeners->existingPointCloudPolylines()) {
            if (auto polyline = figure.as<annotation_editor::PointCloudPolylineFigure>())
                polylines.push_back(std::move(polyline));
        }
    }
    std::optional<kestrum::common::LidarFrame> selected;
    if (auto *selection = state.frameNavigation.frameSelectionController.get())
        selected = selection->state().selectedFrameState.frame();
    modifier->init(std::move(polylines), std::move(selected));
}

QWidget *SequenceLidarModeViews::buildUniversalView(const UniversalScreen &screen, QWidget *parent)
{
    using namespace annotation_editor;
    auto &state = m_viewer.state();
    auto *controller = sequenceViewerPart<Viewer3dControllerCubit>(state.viewer3dControllerCubit);
    if (!controller)
        return nullptr;
    const auto loaded = sequenceModeLoadedFrames(state);

    LidarUniversalAnnotationEditorView::Setup setup;
    setup.lidarSequence = loaded;
    setup.activeFrame = sequenceModeInitialFrame(state, *loaded);
    setup.managers = sequenceModeCanvasManagers(state);
    setup.additionalMeshManagers = sequenceModeBaseManagers(state);
    setup.viewerFactory = sequenceModeViewerFactory(*controller, state);
    setup.viewerController = controller;
    setup.frameSelection = state.frameNavigation.frameSelectionController.get();
    const auto kind = screen.holderKind;
    setup.lifecycleCallbacks.onEditorCubitCreated =
        [this, kind](LidarUniversalEditorCubit &editor) { m_hooks.onCreated(kind, &editor); };
    setup.lifecycleCallbacks.onEditorCubitDisposed =
        [this, kind](LidarUniversalEditorCubit *editor) { m_hooks.onDisposed(kind, editor); };
    setup.toolsConfiguration = screen.tools;
    setup.workSubmissionHandler = screen.submission;
    setup.viewOnly = screen.viewOnly;
    setup.contentInteractions = sequenceViewerPart<Editor3dContentInteractionsCubit>(
        state.editor3dContentInteractionsCubit);
    setup.onIsolateFrame = sequenceModeIsolateFrame(state);
    setup.onSelectionBoxChanged = sequenceModeSelectionBox(m_viewer);
    setup.toolsFactory = m_tools;
    setup.clock = m_viewer.parts().services().clock;
    setup.surfaceResolver = sequenceModeSurfaceResolver(state, loaded);
    const auto onTrack = state.configuration().callbacks.onCuboidTrackingUidSelected;
    setup.onSelectedCuboidTrackChanged = [onTrack](const std::optional<QUuid> &uid) {
        if (onTrack && uid)
            onTrack(*uid);
    };
    auto *view = new LidarUniversalAnnotationEditorView(std::move(setup), parent);
    view->setObjectName(screen.objectName);
    return view;
}

} // namespace halvane::sequences
