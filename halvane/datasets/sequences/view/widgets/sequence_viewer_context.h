#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"

#include <QObject>

#include <memory>

namespace annotation_editor {
class AsynchronousPointsProcessor;
}
namespace halvane::items {
class AnnotationOpacityCubit;
}
namespace kestrum::common {
class FrameSelectionAndVisibilityControllerCubit;
class ImageColorTransformationCubit;
class MultiWindowLayoutControllerCubit;
class NavigationGuards;
} // namespace kestrum::common

namespace halvane::sequences {

class AutoCalibrationCubit;
class AutoCalibrationRepository;
class CameraCalibrationCubit;
class CameraImagePanelVisibilityCubit;
class CameraLockToFrameCubit;
class CarPathVisiblityCubit;
class ChunkOnImagesCubit;
class ChunkPointsVisualizationCubit;
class CuboidCameraFocusEnabledCubit;
class CuboidVisiblityCubit;
class EditorLayoutCubit;
class GroundReconstructionCubit;
class ImageSpaceMode3dPreviewSizeAndLocationCubit;
class IndividualAnnotationsVisibilityCubit;
class Polylines4DVisibilityCubit;
class RelatedImageSpaceDatasetAnnotationsCubit;
class RelatedImageSpaceDatasetAnnotationsCubitProvider;
class SegmentationSubmissionStatusCubit;
class SelectedCuboidIsolationSettingsCubit;
class SequenceDetail;
class SequenceViewerState;
class UpdatedFrameKeysCubit;
class UpdateSequenceLidarCalibrationPermissionsCubit;
struct SequenceViewerServices;

// The small holders the viewer makes for the views below it (camera lock, chunk views, image
// colours, the calibration view's permission switch and auto-calibration, ...), kept and closed
// with the viewer. Cached holders (related image annotations) are shared with the app-level
// cache and never closed here; app-wide ones (annotation opacity) are only referred to.
class SequenceViewerCreatedHolders final
{
public:
    // Without services (or their API client, sequence repository or the viewer's dataset) the
    // holders made over them are absent.
    SequenceViewerCreatedHolders(const SequenceViewerState &state,
                                 RelatedImageSpaceDatasetAnnotationsCubitProvider *related,
                                 const SequenceViewerServices *services = nullptr);
    ~SequenceViewerCreatedHolders();

    std::unique_ptr<ImageSpaceMode3dPreviewSizeAndLocationCubit> imageSpacePreview;
    std::unique_ptr<CameraLockToFrameCubit> cameraLockToFrame;
    std::unique_ptr<ChunkPointsVisualizationCubit> chunkPointsVisualization;
    std::unique_ptr<ChunkOnImagesCubit> chunkOnImages;
    std::unique_ptr<SelectedCuboidIsolationSettingsCubit> cuboidIsolation;
    std::unique_ptr<kestrum::common::ImageColorTransformationCubit> imageColorTransformation;
    std::shared_ptr<RelatedImageSpaceDatasetAnnotationsCubit> relatedAnnotations;
    // Whether lidar calibration is allowed on the sequence; only with a dataset.
    std::unique_ptr<UpdateSequenceLidarCalibrationPermissionsCubit> lidarCalibrationPermission;
    // The service-side lidar auto-calibration of the sequence, over its own repository.
    std::unique_ptr<AutoCalibrationRepository> autoCalibrationRepository;
    std::unique_ptr<AutoCalibrationCubit> autoCalibration;
    items::AnnotationOpacityCubit *annotationOpacity = nullptr;

private:
    void createCalibrationHolders(const SequenceViewerState &state,
                                  const SequenceViewerServices &services);
};

// What the views below one sequence viewer read: non-owning pointers into the viewer's state,
// its managers and its created holders, handed explicitly to each view and popup. Rebuilt on
// every build so that the editor holder and the layout controller are the current ones.
struct SequenceViewerContext
{
    const SequenceDetail *sequence = nullptr;
    kestrum::common::FrameSelectionAndVisibilityControllerCubit *frameSelection = nullptr;
    QObject *playback = nullptr;
    QObject *imageWithOverlay = nullptr;
    CuboidVisiblityCubit *cuboidVisibility = nullptr;
    CarPathVisiblityCubit *carPathVisibility = nullptr;
    CameraImagePanelVisibilityCubit *cameraImagePanelVisibility = nullptr;
    IndividualAnnotationsVisibilityCubit *individualAnnotationsVisibility = nullptr;
    Polylines4DVisibilityCubit *polylines4DVisibility = nullptr;
    GroundReconstructionCubit *groundReconstruction = nullptr;
    CuboidCameraFocusEnabledCubit *cuboidCameraFocusEnabled = nullptr;
    kestrum::common::NavigationGuards *navigationGuards = nullptr;
    EditorLayoutCubit *editorLayout = nullptr;
    kestrum::common::MultiWindowLayoutControllerCubit *multiWindowLayoutController = nullptr;
    CameraCalibrationCubit *cameraCalibration = nullptr;
    UpdatedFrameKeysCubit *updatedFrameKeys = nullptr;
    SegmentationSubmissionStatusCubit *segmentationSubmissionStatus = nullptr;
    // The cuboid editor's holder in the cuboid modes, else the universal editor's.
    QObject *activeEditor = nullptr;
    // The worker pool that finds the points of each frame inside the points chunk box.
    annotation_editor::AsynchronousPointsProcessor *pointsProcessor = nullptr;

    ImageSpaceMode3dPreviewSizeAndLocationCubit *imageSpacePreview = nullptr;
    CameraLockToFrameCubit *cameraLockToFrame = nullptr;
    ChunkPointsVisualizationCubit *chunkPointsVisualization = nullptr;
    ChunkOnImagesCubit *chunkOnImages = nullptr;
    SelectedCuboidIsolationSettingsCubit *cuboidIsolation = nullptr;
    kestrum::common::ImageColorTransformationCubit *imageColorTransformation = nullptr;
    RelatedImageSpaceDatasetAnnotationsCubit *relatedAnnotations = nullptr;
    UpdateSequenceLidarCalibrationPermissionsCubit *lidarCalibrationPermission = nullptr;
    AutoCalibrationCubit *autoCalibration = nullptr;
    // The app's opacity of drawn annotations (the camera overlay's 2D annotations follow it).
    items::AnnotationOpacityCubit *annotationOpacity = nullptr;

    [[nodiscard]] static SequenceViewerContext make(SequenceViewerState &state,
                                                    SequenceViewerCreatedHolders &created,
                                                    DatasetSequenceDetailPageMode pageMode);
};

} // namespace halvane::sequences
