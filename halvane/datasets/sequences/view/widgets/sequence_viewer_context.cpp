#include "halvane/datasets/sequences/view/widgets/sequence_viewer_context.h"

#include "halvane/datasets/sequences/cubit/auto_calibration_cubit.h"
#include "halvane/datasets/sequences/cubit/lidar_calibration_permission_cubit.h"
#include "halvane/datasets/sequences/cubit/related_image_space_dataset_annotations_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/repository/auto_calibration_repository.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_service_parts.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state.h"

#include <annotation_editor/editor_3d/workers/asynchronous_points_processor.h>
#include <kestrum_common/utils/image_color_transformation_cubit.h>

namespace halvane::sequences {

SequenceViewerCreatedHolders::SequenceViewerCreatedHolders(
    const SequenceViewerState &state, RelatedImageSpaceDatasetAnnotationsCubitProvider *related,
    const SequenceViewerServices *services)
{
    const auto &configuration = state.configuration();
    imageSpacePreview = std::make_unique<ImageSpaceMode3dPreviewSizeAndLocationCubit>();
    cameraLockToFrame =
        std::make_unique<CameraLockToFrameCubit>(configuration.config.lockCameraToFrame);
    chunkPointsVisualization = std::make_unique<ChunkPointsVisualizationCubit>();
    chunkOnImages = std::make_unique<ChunkOnImagesCubit>();
    cuboidIsolation = std::make_unique<SelectedCuboidIsolationSettingsCubit>(
        configuration.initialState.cuboidTrackingUid.has_value());
    imageColorTransformation = std::make_unique<kestrum::common::ImageColorTransformationCubit>();
    if (related) {
        const auto &relatedDataset = configuration.data.relatedImageDatasetId;
        relatedAnnotations =
            relatedDataset
                ? related->get({*relatedDataset,
                                state.sequence().fields().uid.toString(QUuid::WithoutBraces),
                                configuration.data.loadQueryParam.value_or(QString()), false})
                : related->getNoOpVersion();
    }
    if (services)
        createCalibrationHolders(state, *services);
}

void SequenceViewerCreatedHolders::createCalibrationHolders(const SequenceViewerState &state,
                                                            const SequenceViewerServices &services)
{
    const auto &sequence = state.sequence();
    const QString sequenceUid = sequence.fields().uid.toString(QUuid::WithoutBraces);
    const auto &datasetId = state.configuration().data.datasetId;
    if (datasetId && services.sequenceRepository)
        lidarCalibrationPermission =
            std::make_unique<UpdateSequenceLidarCalibrationPermissionsCubit>(
                *datasetId, sequence.fields().allowLidarCalibration, *services.sequenceRepository,
                sequenceUid);
    if (services.api && services.clock) {
        autoCalibrationRepository = std::make_unique<AutoCalibrationRepository>(*services.api);
        autoCalibration = std::make_unique<AutoCalibrationCubit>(*autoCalibrationRepository,
                                                                 sequenceUid, *services.clock);
    }
    annotationOpacity = services.annotationOpacity;
}

SequenceViewerCreatedHolders::~SequenceViewerCreatedHolders()
{
    imageSpacePreview->close();
    cameraLockToFrame->close();
    chunkPointsVisualization->close();
    chunkOnImages->close();
    cuboidIsolation->close();
    imageColorTransformation->close();
    if (autoCalibration)
        autoCalibration->close();
    if (lidarCalibrationPermission)
        lidarCalibrationPermission->close();
}

SequenceViewerContext SequenceViewerContext::make(SequenceViewerState &state,
                                                  SequenceViewerCreatedHolders &created,
                                                  DatasetSequenceDetailPageMode pageMode)
{
    SequenceViewerContext context;
    context.sequence = &state.sequence();
    context.frameSelection = state.frameNavigation.frameSelectionController.get();
    context.playback = state.frameNavigation.playbackCubit.get();
    context.imageWithOverlay = state.imageWithOverlayCubit.get();
    context.cuboidVisibility = state.visibility.cuboidVisibilityCubit.get();
    context.carPathVisibility = state.visibility.carPathVisibilityCubit.get();
    context.cameraImagePanelVisibility = state.visibility.cameraImagePanelVisibilityCubit.get();
    context.individualAnnotationsVisibility =
        state.visibility.individualAnnotationsVisibilityCubit.get();
    context.polylines4DVisibility = state.visibility.polylines4DVisibilityCubit.get();
    context.groundReconstruction = state.groundReconstructionCubit.get();
    context.cuboidCameraFocusEnabled = state.cuboidCameraFocusEnabledCubit.get();
    context.navigationGuards = state.navigationGuards.get();
    context.editorLayout = state.layout.editorLayoutCubit.get();
    context.multiWindowLayoutController = state.layout.multiWindowLayoutController.get();
    context.cameraCalibration = state.calibration.cameraCalibrationCubit.get();
    context.updatedFrameKeys = state.frameNavigation.updatedFrameKeysCubit.get();
    context.segmentationSubmissionStatus = state.segmentation.submissionStatusNotifierCubit.get();
    const bool cuboidMode = pageMode == DatasetSequenceDetailPageMode::editorCuboid ||
                            pageMode == DatasetSequenceDetailPageMode::viewerCuboid;
    context.activeEditor =
        cuboidMode ? state.cuboidEditor.cuboidEditorCubit : state.universalEditorCubit;
    context.pointsProcessor = sequenceViewerPart<annotation_editor::AsynchronousPointsProcessor>(
        state.asynchronousPointsProcessor);

    context.imageSpacePreview = created.imageSpacePreview.get();
    context.cameraLockToFrame = created.cameraLockToFrame.get();
    context.chunkPointsVisualization = created.chunkPointsVisualization.get();
    context.chunkOnImages = created.chunkOnImages.get();
    context.cuboidIsolation = created.cuboidIsolation.get();
    context.imageColorTransformation = created.imageColorTransformation.get();
    context.relatedAnnotations = created.relatedAnnotations.get();
    context.lidarCalibrationPermission = created.lidarCalibrationPermission.get();
    context.autoCalibration = created.autoCalibration.get();
    context.annotationOpacity = created.annotationOpacity;
    return context;
}

} // namespace halvane::sequences
