#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state.h"

#include "halvane/datasets/sequences/cubit/camera_calibration_cubit.h"
#include "halvane/datasets/sequences/cubit/ground_reconstruction_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/utils/sequence_viewer_performance_logger.h"

#include <kestrum_common/utils/navigation_guards.h>
#include <platform/console/console_print.h>

namespace halvane::sequences {

namespace {

const QString kSequenceViewerInitStep = QStringLiteral("initState");

std::vector<kestrum::common::LidarFrameKey> sequenceViewerFrameKeys(const SequenceDetail &sequence)
{
    std::vector<kestrum::common::LidarFrameKey> keys;
    keys.reserve(sequence.frames().size());
    for (const auto &frame : sequence.frames())
        keys.push_back(frame.frameKey());
    return keys;
}

} // namespace

SequenceViewerState::SequenceViewerState(std::shared_ptr<const SequenceDetail> sequence,
                                         SequenceViewerConfiguration configuration,
                                         SequenceViewerEnvironment environment, QObject *parent)
    : QObject(parent), m_sequence(std::move(sequence)), m_configuration(std::move(configuration)),
      m_environment(std::move(environment))
{
    Q_ASSERT(m_sequence);
    start();
}

SequenceViewerState::~SequenceViewerState()
{
    release();
}

SequenceViewerOwnedPart SequenceViewerState::createPart(const QString &name)
{
    if (!m_environment.parts)
        return nullptr;
    auto part = m_environment.parts->create(name);
    notePartAsk(name, part != nullptr);
    return part;
}

void SequenceViewerState::notePartAsk(const QString &name, bool made)
{
    m_partAsks.push_back({name, made});
    if (!made)
        platform::debugPrint(
            QStringLiteral("[SequenceViewer] No part \"%1\" from the parts factory").arg(name));
}

void SequenceViewerState::start()
{
    const auto &config = m_configuration.config;
    const auto &initial = m_configuration.initialState;
    const auto &data = m_configuration.data;
    if (m_environment.parts)
        m_environment.parts->attach(*this);

    perfLogger = std::make_unique<SequenceViewerPerformanceLogger>(config.perfLogEnabled);
    perfLogger->logStart(kSequenceViewerInitStep);

    frameNavigation.initialize(
        initial.hiddenFrames, m_sequence->indicesRangeInSequence(),
        sequenceViewerFrameKeys(*m_sequence),
        [this](kestrum::common::FrameSelectionAndVisibilityControllerCubit &selection) {
            if (!m_environment.parts)
                return SequenceViewerOwnedPart();
            auto playback = m_environment.parts->createPlayback(selection);
            notePartAsk(QStringLiteral("playbackCubit"), playback != nullptr);
            return playback;
        });

    navigationGuards = std::make_unique<kestrum::common::NavigationGuards>();
    initialComponentsInitializationDone = false;

    meshManagers.initializeEarly([this](const QString &name) { return createPart(name); });
    visibility.initialize(initial.imagePanelDistance, initial.imagePanelOpacity,
                          initial.imagePanelsVisible);

    editor3dContentInteractionsCubit = createPart("editor3dContentInteractionsCubit");
    currentFiguresListener = createPart("currentFiguresListener");

    m_pointCloudOverlayOn = initial.pointCloudOverlayShown(m_environment.user.coworker);
    imageWithOverlayCubit = createPart("imageWithOverlayCubit");

    m_carModelAvailable = data.ownerName && m_environment.ownerHasCarModel &&
                          m_environment.ownerHasCarModel(*data.ownerName);
    const auto egoMode =
        egoVisualizationModeAtStart(m_environment.savedEgoVisualizationMode, m_carModelAvailable);
    visibility.carPathVisibilityCubit->setCarModelAvailable(m_carModelAvailable);
    visibility.carPathVisibilityCubit->setMode(egoMode);

    meshManagers.carPathMeshManager = createPart("carPathMeshManager");
    if (meshManagers.carPathMeshManager)
        stagedFramesReactors.push_back(meshManagers.carPathMeshManager.get());

    selectedFrameIndex = initial.frameIndex;

    qcIssues.addAnnotationIssueFormCubit = createPart("addAnnotationIssueFormCubit");
    qcIssues.updateObjectQcStatusCubit = createPart("updateObjectQcStatusCubit");
    segmentation.initialize();
    calibration.initialize(data.datasetId, m_environment.cameraCalibrationRepository,
                           data.cameraCalibrations,
                           createPart("lidarToLidarCalibrationPolylineModifier"));

    sidePanelLabelsViewCurrentTab = sidePanelTabFromPageMode(
        m_environment.pageMode, data.datasetId ? data.datasetId->slug : QString());
    if (initial.imageSpaceViewports)
        imageSpaceViewports = *initial.imageSpaceViewports;

    activeEditorCubitChangesNotifier = createPart("activeEditorCubitChangesNotifier");
    sequenceMetricsCubit = createPart("sequenceMetricsCubit");
    groundReconstructionCubit = std::make_unique<GroundReconstructionCubit>();
    layout.initialize(config.editorLayoutType);
    std::unique_ptr<CuboidModificationsSubmitter> cuboidSubmitter;
    if (m_environment.parts) {
        cuboidSubmitter = m_environment.parts->createCuboidSubmitter(data.datasetId);
        notePartAsk(QStringLiteral("cuboidModificationsSubmitter"), cuboidSubmitter != nullptr);
    }
    cuboidEditor.initialize(std::move(cuboidSubmitter));
    cursorRayChangeNotifier = createPart("cursorRayChangeNotifier");
    asynchronousPointsProcessor = createPart("asynchronousPointsProcessor");
    cuboidCameraFocusEnabledCubit = std::make_unique<CuboidCameraFocusEnabledCubit>();

    perfLogger->logEnd(kSequenceViewerInitStep);
}

void SequenceViewerState::release()
{
    if (m_released)
        return;
    m_released = true;
    const auto &trace = m_environment.releaseTrace;
    const auto closeHolder = [&trace](auto &holder, const QString &name) {
        if (!holder)
            return;
        holder->close();
        holder.reset();
        trace.released(name);
    };

    stagedFramesReactors.clear();
    releaseSequenceViewerPart(cuboidCameraFocusController, "cuboidCameraFocusController", trace);
    closeHolder(cuboidCameraFocusEnabledCubit, "cuboidCameraFocusEnabledCubit");
    layout.dispose(trace);
    releaseSequenceViewerPart(cameraFrameFollower, "cameraFrameFollower", trace);
    releaseSequenceViewerPart(frameNavigator, "frameNavigator", trace);
    releaseSequenceViewerPart(playbackController, "playbackController", trace);
    releaseSequenceViewerPart(navigationRaycasting, "navigationRaycasting", trace);
    frameNavigation.dispose(trace);
    dataLoaders.dispose(trace);
    releaseSequenceViewerPart(viewer3dControllerCubit, "viewer3dControllerCubit", trace);
    releaseSequenceViewerPart(imageWithOverlayCubit, "imageWithOverlayCubit", trace);
    releaseSequenceViewerPart(top2DViewController, "top2DViewController", trace);
    visibility.dispose(trace);
    releaseSequenceViewerPart(editor3dContentInteractionsCubit, "editor3dContentInteractionsCubit",
                              trace);
    releaseSequenceViewerPart(segmentationEditorSubscription, "segmentationEditorSubscription",
                              trace);
    segmentation.dispose(trace);
    cuboidEditor.dispose(trace);
    meshManagers.dispose(trace);
    releaseSequenceViewerPart(asynchronousPointsProcessor, "asynchronousPointsProcessor", trace);
    calibration.dispose(trace);
    qcIssues.dispose(trace);
    releaseSequenceViewerPart(activeEditorCubitChangesNotifier, "activeEditorCubitChangesNotifier",
                              trace);
    releaseSequenceViewerPart(sequenceMetricsCubit, "sequenceMetricsCubit", trace);
    closeHolder(groundReconstructionCubit, "groundReconstructionCubit");
    // Not released by the fixed order above but owned by nobody else.
    releaseSequenceViewerPart(cursorRayChangeNotifier, "cursorRayChangeNotifier", trace);
    releaseSequenceViewerPart(currentFiguresListener, "currentFiguresListener", trace);
}

SequenceViewerLabelsTab
SequenceViewerState::sidePanelTabFromPageMode(DatasetSequenceDetailPageMode mode,
                                              const QString &datasetSlug)
{
    switch (mode) {
    case DatasetSequenceDetailPageMode::polylinesEditor:
        return SequenceViewerLabelsTab::polyline;
    case DatasetSequenceDetailPageMode::editorCuboid:
    case DatasetSequenceDetailPageMode::viewerCuboid:
        return SequenceViewerLabelsTab::cuboid;
    default:
        break;
    }
    if (datasetSlug.contains(QStringLiteral("sf-bev")))
        return SequenceViewerLabelsTab::cuboid;
    if (datasetSlug.contains(QStringLiteral("lane-bev")))
        return SequenceViewerLabelsTab::polyline;
    return SequenceViewerLabelsTab::segmentation;
}

} // namespace halvane::sequences
