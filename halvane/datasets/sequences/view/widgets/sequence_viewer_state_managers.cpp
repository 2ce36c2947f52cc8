#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state_managers.h"

#include "halvane/datasets/sequences/cubit/camera_calibration_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/cubit/updated_frame_keys_cubit.h"
#include "halvane/datasets/sequences/view/widgets/segmentation_submission_status_cubit.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_release_trace.h"

#include <annotation_editor/editor/figure.h>
#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/multi_windows/multi_window_layout_controller.h>
#include <kestrum_core/state/state_holder.h>

#include <algorithm>

namespace halvane::sequences {

namespace {

template <typename Holder>
void closeSequenceViewerHolder(std::unique_ptr<Holder> &holder, const QString &name,
                               const SequenceViewerReleaseTrace &trace)
{
    if (!holder)
        return;
    holder->close();
    holder.reset();
    trace.released(name);
}

} // namespace

void releaseSequenceViewerPart(SequenceViewerOwnedPart &part, const QString &name,
                               const SequenceViewerReleaseTrace &trace)
{
    if (!part)
        return;
    if (auto *holder = qobject_cast<kestrum::core::StateHolder *>(part.get()))
        holder->close();
    part.reset();
    trace.released(name);
}

// ---- frame navigation ----

FrameNavigationStateManager::FrameNavigationStateManager() = default;
FrameNavigationStateManager::~FrameNavigationStateManager() = default;

void FrameNavigationStateManager::initialize(
    const std::vector<int> &hiddenFrames, kestrum::common::IndicesInclusiveRange range,
    const std::vector<kestrum::common::LidarFrameKey> &frameKeys,
    const PlaybackFactory &createPlayback)
{
    if (frameSelectionController)
        throw std::logic_error("sequence viewer field initialized twice");
    initiallyStagedFrameKeys.clear();
    std::copy_if(frameKeys.begin(), frameKeys.end(), std::back_inserter(initiallyStagedFrameKeys),
                 [&hiddenFrames](const kestrum::common::LidarFrameKey &key) {
                     return std::find(hiddenFrames.begin(), hiddenFrames.end(), key.index) ==
                            hiddenFrames.end();
                 });
    minFrameIndexLoaded = frameKeys.empty() ? 0 : frameKeys.front().index;
    maxFrameIndexLoaded = frameKeys.empty() ? 0 : frameKeys.back().index;
    frameSelectionController =
        std::make_unique<kestrum::common::FrameSelectionAndVisibilityControllerCubit>(
            std::vector<kestrum::common::LidarFrameKey>{}, range);
    if (createPlayback)
        setSequenceViewerFieldOnce(playbackCubit, createPlayback(*frameSelectionController));
    updatedFrameKeysCubit = std::make_unique<UpdatedFrameKeysCubit>();
}

void FrameNavigationStateManager::dispose(const SequenceViewerReleaseTrace &trace)
{
    closeSequenceViewerHolder(frameSelectionController, "frameSelectionController", trace);
    releaseSequenceViewerPart(playbackCubit, "playbackCubit", trace);
    closeSequenceViewerHolder(updatedFrameKeysCubit, "updatedFrameKeysCubit", trace);
}

// ---- mesh managers ----

void MeshManagersStateManager::initializeEarly(const EarlyFactory &create)
{
    setSequenceViewerFieldOnce(helperObjects3dManager, create("helperObjects3dManager"));
    setSequenceViewerFieldOnce(pointsChunkBox3dContentManager,
                               create("pointsChunkBox3dContentManager"));
    setSequenceViewerFieldOnce(groundMeshManager, create("groundMeshManager"));
}

void MeshManagersStateManager::dispose(const SequenceViewerReleaseTrace &trace)
{
    releaseSequenceViewerPart(lidarDataMeshManager, "lidarDataMeshManager", trace);
    releaseSequenceViewerPart(polylineAnnotations3dObjectsManager,
                              "polylineAnnotations3dObjectsManager", trace);
    releaseSequenceViewerPart(polyline3dAnnotationsMeshManager, "polyline3dAnnotationsMeshManager",
                              trace);
    releaseSequenceViewerPart(cuboidAnnotationsMeshManager, "cuboidAnnotationsMeshManager", trace);
    releaseSequenceViewerPart(calibrationReferenceObjectsManager,
                              "calibrationReferenceObjectsManager", trace);
    releaseSequenceViewerPart(planeAnnotationsMeshManager, "planeAnnotationsMeshManager", trace);
    releaseSequenceViewerPart(editorHandlesMeshManager, "editorHandlesMeshManager", trace);
    releaseSequenceViewerPart(carPathMeshManager, "carPathMeshManager", trace);
    releaseSequenceViewerPart(helperObjects3dManager, "helperObjects3dManager", trace);
    releaseSequenceViewerPart(distanceFromEgoBarrierManager, "distanceFromEgoBarrierManager",
                              trace);
    releaseSequenceViewerPart(pointsChunkBox3dContentManager, "pointsChunkBox3dContentManager",
                              trace);
    releaseSequenceViewerPart(cameraImagePanelsMeshManager, "cameraImagePanelsMeshManager", trace);
    releaseSequenceViewerPart(groundMeshManager, "groundMeshManager", trace);
}

// ---- data loaders ----

void DataLoadersStateManager::dispose(const SequenceViewerReleaseTrace &trace)
{
    releaseSequenceViewerPart(lidarSequenceDataLoaderCubit, "lidarSequenceDataLoaderCubit", trace);
    if (sequenceAnnotationsLoaderIsCached)
        (void)sequenceAnnotationsLoaderCubit.release(); // the app-level cache keeps it
    else
        releaseSequenceViewerPart(sequenceAnnotationsLoaderCubit, "sequenceAnnotationsLoaderCubit",
                                  trace);
    releaseSequenceViewerPart(imageProjectionLoaderCubit, "imageProjectionLoaderCubit", trace);
    releaseSequenceViewerPart(intensitiesLoaderCubit, "intensitiesLoaderCubit", trace);
    releaseSequenceViewerPart(cuboidsLoaderCubit, "cuboidsLoaderCubit", trace);
}

// ---- visibility ----

VisibilityControlsStateManager::VisibilityControlsStateManager() = default;
VisibilityControlsStateManager::~VisibilityControlsStateManager() = default;

void VisibilityControlsStateManager::initialize(std::optional<double> imagePanelDistance,
                                                std::optional<double> imagePanelOpacity,
                                                std::optional<bool> imagePanelsVisible)
{
    setSequenceViewerFieldOnce(cuboidVisibilityCubit, std::make_unique<CuboidVisiblityCubit>());
    polylines4DVisibilityCubit = std::make_unique<Polylines4DVisibilityCubit>();
    carPathVisibilityCubit = std::make_unique<CarPathVisiblityCubit>();
    individualAnnotationsVisibilityCubit = std::make_unique<IndividualAnnotationsVisibilityCubit>();
    CameraImagePanelVisibilityState panels;
    panels.visible = imagePanelsVisible.value_or(false);
    panels.distance = imagePanelDistance.value_or(panels.distance);
    panels.opacity = imagePanelOpacity.value_or(panels.opacity);
    cameraImagePanelVisibilityCubit = std::make_unique<CameraImagePanelVisibilityCubit>(panels);
}

void VisibilityControlsStateManager::dispose(const SequenceViewerReleaseTrace &trace)
{
    closeSequenceViewerHolder(cuboidVisibilityCubit, "cuboidVisibilityCubit", trace);
    closeSequenceViewerHolder(polylines4DVisibilityCubit, "polylines4DVisibilityCubit", trace);
    closeSequenceViewerHolder(carPathVisibilityCubit, "carPathVisibilityCubit", trace);
    closeSequenceViewerHolder(individualAnnotationsVisibilityCubit,
                              "individualAnnotationsVisibilityCubit", trace);
    closeSequenceViewerHolder(cameraImagePanelVisibilityCubit, "cameraImagePanelVisibilityCubit",
                              trace);
}

// ---- quality issues ----

std::vector<QString> QcIssuesStateManager::issueListStatuses(const std::optional<QUuid> &issueUid)
{
    if (!issueUid)
        return {};
    return {"open",          "relabeling",       "inReview",     "completed",
            "cantReproduce", "awaitingFeedback", "noActionTaken"};
}

void QcIssuesStateManager::dispose(const SequenceViewerReleaseTrace &trace)
{
    releaseSequenceViewerPart(updateObjectQcStatusCubit, "updateObjectQcStatusCubit", trace);
    // The issue form has no other owner: released with the manager rather than left open.
    releaseSequenceViewerPart(addAnnotationIssueFormCubit, "addAnnotationIssueFormCubit", trace);
    annotationIssueListCubit = nullptr;
}

// ---- segmentation ----

SegmentationEditorStateManager::SegmentationEditorStateManager() = default;
SegmentationEditorStateManager::~SegmentationEditorStateManager() = default;

void SegmentationEditorStateManager::initialize()
{
    setSequenceViewerFieldOnce(submissionStatusNotifierCubit,
                               std::make_unique<SegmentationSubmissionStatusCubit>());
}

void SegmentationEditorStateManager::dispose(const SequenceViewerReleaseTrace &trace)
{
    closeSequenceViewerHolder(submissionStatusNotifierCubit, "submissionStatusNotifierCubit",
                              trace);
    instanceRegistry.reset();
}

// ---- calibration ----

CalibrationStateManager::CalibrationStateManager() = default;
CalibrationStateManager::~CalibrationStateManager() = default;

void CalibrationStateManager::initialize(const std::optional<kestrum::common::DatasetId> &datasetId,
                                         DatasetCameraCalibrationRepository *repository,
                                         const std::vector<CameraCalibration> &cameraCalibrations,
                                         SequenceViewerOwnedPart polylineModifier)
{
    setSequenceViewerFieldOnce(
        cameraCalibrationCubit,
        std::make_unique<CameraCalibrationCubit>(datasetId, datasetId ? repository : nullptr,
                                                 cameraCalibrations));
    lidarToLidarCalibrationPolylineModifier = std::move(polylineModifier);
}

void CalibrationStateManager::dispose(const SequenceViewerReleaseTrace &trace)
{
    closeSequenceViewerHolder(cameraCalibrationCubit, "cameraCalibrationCubit", trace);
    releaseSequenceViewerPart(lidarToLidarCalibrationPolylineModifier,
                              "lidarToLidarCalibrationPolylineModifier", trace);
}

// ---- editor layout ----

EditorLayoutStateManager::EditorLayoutStateManager() = default;
EditorLayoutStateManager::~EditorLayoutStateManager() = default;

void EditorLayoutStateManager::initialize(std::optional<EditorLayoutType> editorLayoutType)
{
    setSequenceViewerFieldOnce(
        editorLayoutCubit,
        std::make_unique<EditorLayoutCubit>(editorLayoutType.value_or(EditorLayoutType::windows)));
}

void EditorLayoutStateManager::dispose(const SequenceViewerReleaseTrace &trace)
{
    closeSequenceViewerHolder(editorLayoutCubit, "editorLayoutCubit", trace);
    closeSequenceViewerHolder(multiWindowLayoutController, "multiWindowLayoutController", trace);
}

// ---- cuboid editor ----

void CuboidEditorStateManager::initialize(std::unique_ptr<CuboidModificationsSubmitter> submitter)
{
    setSequenceViewerFieldOnce(m_submitter, std::move(submitter));
}

void CuboidEditorStateManager::dispose(const SequenceViewerReleaseTrace &trace)
{
    if (!m_submitter)
        return;
    m_submitter.reset();
    trace.released("cuboidSubmissionCubit");
}

void CuboidEditorStateManager::updateBaselineIfNeeded(const Figures &figures,
                                                      bool sensorDataComplete)
{
    if (!m_baseline) {
        m_baseline = figures;
        m_baselineIsFinal = sensorDataComplete;
        return;
    }
    const bool submitting = m_submitter && m_submitter->isSubmitting();
    if (!m_baselineIsFinal && sensorDataComplete && !submitting && !m_pendingSubmittedFigures) {
        m_baseline = figures;
        m_baselineIsFinal = true;
    }
}

void CuboidEditorStateManager::onCuboidsWorkSubmitted(
    const Figures &current, const std::function<void(std::exception_ptr)> &onError,
    const std::function<void()> &onNothingToSubmit)
{
    if (!m_submitter || m_submitter->isSubmitting() || !m_baseline)
        return;
    m_pendingSubmittedFigures.reset();
    try {
        // The pending copy must be in place before the submission can report back.
        m_pendingSubmittedFigures = current;
        if (!m_submitter->submitChanges(current, *m_baseline)) {
            m_pendingSubmittedFigures.reset();
            if (onNothingToSubmit)
                onNothingToSubmit();
        }
    } catch (...) {
        m_pendingSubmittedFigures.reset();
        if (onError)
            onError(std::current_exception());
    }
}

void CuboidEditorStateManager::onSubmissionResult(bool succeeded)
{
    if (succeeded && m_pendingSubmittedFigures)
        m_baseline = std::move(m_pendingSubmittedFigures);
    m_pendingSubmittedFigures.reset();
}

void CuboidEditorStateManager::resetDiffState()
{
    m_baseline.reset();
    m_pendingSubmittedFigures.reset();
    m_baselineIsFinal = false;
}

} // namespace halvane::sequences
