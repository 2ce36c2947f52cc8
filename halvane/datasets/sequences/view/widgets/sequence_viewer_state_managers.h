#pragma once

#include "halvane/datasets/sequence_url/editor_layout_type.h"
#include "kestrum_common/lidar/indices_inclusive_range.h"
#include "kestrum_common/lidar/lidar_frame_key.h"
#include "kestrum_common/records/small_records.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace annotation_editor {
class Figure;
class PersistentInstanceRegistry;
} // namespace annotation_editor

namespace kestrum::common {
class FrameSelectionAndVisibilityControllerCubit;
class MultiWindowLayoutControllerCubit;
} // namespace kestrum::common

namespace halvane::sequences {

class CameraCalibration;
class CameraCalibrationCubit;
class CameraImagePanelVisibilityCubit;
class CarPathVisiblityCubit;
class CuboidVisiblityCubit;
class DatasetCameraCalibrationRepository;
class EditorLayoutCubit;
class IndividualAnnotationsVisibilityCubit;
class Polylines4DVisibilityCubit;
class SegmentationSubmissionStatusCubit;
class SequenceViewerReleaseTrace;
class UpdatedFrameKeysCubit;

// A holder of the viewer whose type lives in a part of the app the viewer only reaches through
// the parts factory. Released by closing it when it is a state holder, then deleting it.
using SequenceViewerOwnedPart = std::unique_ptr<QObject>;

// Closes (when a state holder) and deletes the part, and reports it to the trace; nothing
// happens for an absent part.
void releaseSequenceViewerPart(SequenceViewerOwnedPart &part, const QString &name,
                               const SequenceViewerReleaseTrace &trace);

// Sets a holder field that may be set once; a second time is a programming error.
template <typename Pointer, typename Value>
void setSequenceViewerFieldOnce(Pointer &field, Value value)
{
    if (field)
        throw std::logic_error("sequence viewer field initialized twice");
    field = std::move(value);
}

// Frame selection, playback and the frames touched by the segmentation tool.
class FrameNavigationStateManager final
{
public:
    using PlaybackFactory = std::function<SequenceViewerOwnedPart(
        kestrum::common::FrameSelectionAndVisibilityControllerCubit &)>;

    FrameNavigationStateManager();
    ~FrameNavigationStateManager();

    // `frameKeys` in sequence order; hidden frame indices are left out of the staged frames.
    void initialize(const std::vector<int> &hiddenFrames,
                    kestrum::common::IndicesInclusiveRange range,
                    const std::vector<kestrum::common::LidarFrameKey> &frameKeys,
                    const PlaybackFactory &createPlayback);
    void dispose(const SequenceViewerReleaseTrace &trace);

    std::unique_ptr<kestrum::common::FrameSelectionAndVisibilityControllerCubit>
        frameSelectionController;
    SequenceViewerOwnedPart playbackCubit;
    std::unique_ptr<UpdatedFrameKeysCubit> updatedFrameKeysCubit;
    int minFrameIndexLoaded = 0;
    int maxFrameIndexLoaded = 0;
    std::vector<kestrum::common::LidarFrameKey> initiallyStagedFrameKeys;
};

// The scene-object managers of the 3D scene; all but the three early ones appear when the
// components are created.
class MeshManagersStateManager final
{
public:
    using EarlyFactory = std::function<SequenceViewerOwnedPart(const QString &name)>;

    void initializeEarly(const EarlyFactory &create);
    void dispose(const SequenceViewerReleaseTrace &trace);

    SequenceViewerOwnedPart lidarDataMeshManager;
    SequenceViewerOwnedPart polylineAnnotations3dObjectsManager;
    SequenceViewerOwnedPart polyline3dAnnotationsMeshManager;
    SequenceViewerOwnedPart cuboidAnnotationsMeshManager;
    SequenceViewerOwnedPart calibrationReferenceObjectsManager;
    SequenceViewerOwnedPart planeAnnotationsMeshManager;
    SequenceViewerOwnedPart editorHandlesMeshManager;
    SequenceViewerOwnedPart carPathMeshManager;
    SequenceViewerOwnedPart helperObjects3dManager;
    SequenceViewerOwnedPart distanceFromEgoBarrierManager;
    SequenceViewerOwnedPart pointsChunkBox3dContentManager;
    SequenceViewerOwnedPart cameraImagePanelsMeshManager;
    SequenceViewerOwnedPart groundMeshManager;
};

// The loaders created with the components. A loader taken from an app-level cache is the
// cache's and is only forgotten here.
class DataLoadersStateManager final
{
public:
    void dispose(const SequenceViewerReleaseTrace &trace);

    SequenceViewerOwnedPart lidarSequenceDataLoaderCubit;
    SequenceViewerOwnedPart sequenceAnnotationsLoaderCubit;
    bool sequenceAnnotationsLoaderIsCached = false;
    SequenceViewerOwnedPart imageProjectionLoaderCubit;
    SequenceViewerOwnedPart intensitiesLoaderCubit;
    SequenceViewerOwnedPart cuboidsLoaderCubit;
};

// Visibility of cuboids, 4D polylines, the ego path, single annotations and image panels.
class VisibilityControlsStateManager final
{
public:
    VisibilityControlsStateManager();
    ~VisibilityControlsStateManager();

    // Absent values: hidden panels at distance 5 and opacity 0.7.
    void initialize(std::optional<double> imagePanelDistance,
                    std::optional<double> imagePanelOpacity,
                    std::optional<bool> imagePanelsVisible);
    void dispose(const SequenceViewerReleaseTrace &trace);

    std::unique_ptr<CuboidVisiblityCubit> cuboidVisibilityCubit;
    std::unique_ptr<Polylines4DVisibilityCubit> polylines4DVisibilityCubit;
    std::unique_ptr<CarPathVisiblityCubit> carPathVisibilityCubit;
    std::unique_ptr<IndividualAnnotationsVisibilityCubit> individualAnnotationsVisibilityCubit;
    std::unique_ptr<CameraImagePanelVisibilityCubit> cameraImagePanelVisibilityCubit;
};

// The quality-issue holders. The issue list belongs to the app-level cache and stays open.
class QcIssuesStateManager final
{
public:
    // The issue list's statuses when an issue is to be opened: all seven, whatever its status.
    [[nodiscard]] static std::vector<QString>
    issueListStatuses(const std::optional<QUuid> &issueUid);

    void dispose(const SequenceViewerReleaseTrace &trace);

    QObject *annotationIssueListCubit = nullptr; // owned by the app-level cache
    SequenceViewerOwnedPart addAnnotationIssueFormCubit;
    SequenceViewerOwnedPart updateObjectQcStatusCubit;
};

// The segmentation save status and, while it exists, the segmentation editor.
class SegmentationEditorStateManager final
{
public:
    SegmentationEditorStateManager();
    ~SegmentationEditorStateManager();

    void initialize();
    void dispose(const SequenceViewerReleaseTrace &trace);

    std::unique_ptr<SegmentationSubmissionStatusCubit> submissionStatusNotifierCubit;
    QObject *segmentationEditorCubit = nullptr; // owned by the segmentation editor view
    // The sequence's one instance registry: loaded from the labels when the segmentation editor
    // opens, changed by its tool and read by the save. Null until then or without instance maps.
    std::shared_ptr<annotation_editor::PersistentInstanceRegistry> instanceRegistry;
};

// Camera calibration and the lidar-to-lidar calibration polylines.
class CalibrationStateManager final
{
public:
    CalibrationStateManager();
    ~CalibrationStateManager();

    // Saving calibrations needs the dataset; without it the holder has no repository.
    void initialize(const std::optional<kestrum::common::DatasetId> &datasetId,
                    DatasetCameraCalibrationRepository *repository,
                    const std::vector<CameraCalibration> &cameraCalibrations,
                    SequenceViewerOwnedPart polylineModifier);
    void dispose(const SequenceViewerReleaseTrace &trace);

    std::unique_ptr<CameraCalibrationCubit> cameraCalibrationCubit;
    SequenceViewerOwnedPart lidarToLidarCalibrationPolylineModifier;
};

// The editor layout choice and, once the windows exist, the multi-window layout controller.
class EditorLayoutStateManager final
{
public:
    EditorLayoutStateManager();
    ~EditorLayoutStateManager();

    void initialize(std::optional<EditorLayoutType> editorLayoutType);
    void dispose(const SequenceViewerReleaseTrace &trace);

    std::unique_ptr<EditorLayoutCubit> editorLayoutCubit;
    std::unique_ptr<kestrum::common::MultiWindowLayoutControllerCubit> multiWindowLayoutController;
};

// Sends the cuboid changes between two sets of figures; the cuboid editor's submission holder
// stands behind it.
class CuboidModificationsSubmitter
{
public:
    using Figures = std::vector<std::shared_ptr<const annotation_editor::Figure>>;

    virtual ~CuboidModificationsSubmitter() = default;
    [[nodiscard]] virtual bool isSubmitting() const = 0;
    // Compares the figures with the baseline and starts a submission of what changed. Returns
    // false, sending nothing, when nothing changed. Throws when the comparison or the start
    // fails.
    virtual bool submitChanges(const Figures &current, const Figures &baseline) = 0;
};

// The cuboid editor's submission and the baseline each submission is compared with.
class CuboidEditorStateManager final
{
public:
    using Figures = CuboidModificationsSubmitter::Figures;

    void initialize(std::unique_ptr<CuboidModificationsSubmitter> submitter);
    void dispose(const SequenceViewerReleaseTrace &trace);

    // Called on each build of the cuboid editor view with the figures it starts from.
    void updateBaselineIfNeeded(const Figures &figures, bool sensorDataComplete);
    void onCuboidsWorkSubmitted(const Figures &current,
                                const std::function<void(std::exception_ptr)> &onError,
                                const std::function<void()> &onNothingToSubmit);
    // The submission holder published a new result: success makes the pending figures the
    // baseline; a failure keeps the old baseline.
    void onSubmissionResult(bool succeeded);
    // An editor mode was entered: the next editor session starts from a fresh baseline.
    void resetDiffState();

    [[nodiscard]] CuboidModificationsSubmitter *submitter() const { return m_submitter.get(); }
    [[nodiscard]] const std::optional<Figures> &baseline() const { return m_baseline; }
    [[nodiscard]] bool baselineIsFinal() const { return m_baselineIsFinal; }
    [[nodiscard]] const std::optional<Figures> &pendingSubmittedFigures() const
    {
        return m_pendingSubmittedFigures;
    }

    QObject *cuboidEditorCubit = nullptr; // owned by the cuboid editor view

private:
    std::unique_ptr<CuboidModificationsSubmitter> m_submitter;
    std::optional<Figures> m_baseline;
    bool m_baselineIsFinal = false;
    std::optional<Figures> m_pendingSubmittedFigures;
};

} // namespace halvane::sequences
