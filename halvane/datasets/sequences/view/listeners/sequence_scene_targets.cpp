#include "halvane/datasets/sequences/view/listeners/sequence_scene_targets.h"

#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_service_parts.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state.h"

#include <annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h>
#include <annotation_editor/editor_3d/navigation/octree_navigation_raycasting.h>
#include <annotation_editor/editor_3d/points_chunk/points_chunk_box_3d_content_manager.h>
#include <annotation_editor/editor_3d/visibility/visible_points_controller.h>
#include <annotation_editor/lidar/utils/calibration_reference_objects_manager.h>
#include <annotation_editor/lidar/utils/camera_image_panels_mesh_manager.h>
#include <annotation_editor/lidar/utils/car_path_mesh_manager.h>
#include <annotation_editor/lidar/utils/cuboid_annotations_mesh_manager.h>
#include <annotation_editor/lidar/utils/distance_from_ego_barriers.h>
#include <annotation_editor/lidar/utils/editor_handles_mesh_manager.h>
#include <annotation_editor/lidar/utils/ground_mesh_manager.h>
#include <annotation_editor/lidar/utils/lidar_data_mesh_manager.h>
#include <annotation_editor/lidar/utils/lidar_to_lidar_calibration_polyline_modifier.h>
#include <annotation_editor/lidar/utils/plane_annotations_mesh_manager.h>
#include <annotation_editor/lidar/utils/polyline_3d_annotations_mesh_manager.h>
#include <annotation_editor/lidar/utils/polyline_annotations_3d_objects_manager.h>

namespace halvane::sequences {

namespace {

// The frames-based manager a reactor box carries, of any of the kinds the viewer registers.
annotation_editor::ReactsToStagedFramesChange *sceneTargetsReactorOf(QObject *object)
{
    using namespace annotation_editor;
    auto *box = qobject_cast<SequenceViewerPartBox *>(object);
    if (!box)
        return nullptr;
    if (auto *manager = box->as<CarPathMeshManager>())
        return manager;
    if (auto *manager = box->as<CuboidAnnotationsMeshManager>())
        return manager;
    if (auto *manager = box->as<Polyline3dAnnotationsMeshManager>())
        return manager;
    if (auto *manager = box->as<LidarLidarCalibrationReferenceObjectsAnnotationsManager>())
        return manager;
    if (auto *manager = box->as<PlaneAnnotationsMeshManager>())
        return manager;
    if (auto *manager = box->as<EditorHandlesMeshManager>())
        return manager;
    if (auto *manager = box->as<DistanceFromEgoBarrierAnnotationsManager>())
        return manager;
    if (auto *manager = box->as<CameraImagePanelsMeshManager>())
        return manager;
    if (auto *approximation = box->as<OctreePointCloudApproximationForNavigationRaycasting>())
        return approximation;
    return nullptr;
}

} // namespace

SequenceSceneTargets sequenceSceneTargetsOf(const SequenceViewerState &state,
                                            SequenceViewerSceneHolders *scene)
{
    using namespace annotation_editor;
    const auto &meshes = state.meshManagers;
    SequenceSceneTargets targets;
    targets.points = sequenceViewerPart<LidarDataMeshManager>(meshes.lidarDataMeshManager);
    targets.cuboids =
        sequenceViewerPart<CuboidAnnotationsMeshManager>(meshes.cuboidAnnotationsMeshManager);
    targets.handles = sequenceViewerPart<EditorHandlesMeshManager>(meshes.editorHandlesMeshManager);
    targets.polylines3d = sequenceViewerPart<Polyline3dAnnotationsMeshManager>(
        meshes.polyline3dAnnotationsMeshManager);
    targets.polylineObjects = sequenceViewerPart<PolylineAnnotations3dObjectsManager>(
        meshes.polylineAnnotations3dObjectsManager);
    targets.ground = sequenceViewerPart<GroundMeshManager>(meshes.groundMeshManager);
    targets.carPath = sequenceViewerPart<CarPathMeshManager>(meshes.carPathMeshManager);
    targets.panels =
        sequenceViewerPart<CameraImagePanelsMeshManager>(meshes.cameraImagePanelsMeshManager);
    targets.barriers = sequenceViewerPart<DistanceFromEgoBarrierAnnotationsManager>(
        meshes.distanceFromEgoBarrierManager);
    targets.chunkBox =
        sequenceViewerPart<PointsChunkBox3dContentManager>(meshes.pointsChunkBox3dContentManager);
    targets.calibrationModifier = sequenceViewerPart<LidarToLidarCalibrationPolylineModifier>(
        state.calibration.lidarToLidarCalibrationPolylineModifier);
    if (scene)
        targets.visiblePoints = scene->visiblePoints.get();
    for (QObject *reactor : state.stagedFramesReactors) {
        if (auto *manager = sceneTargetsReactorOf(reactor))
            targets.framesReactors.push_back(manager);
    }
    targets.viewer3d = sequenceViewerPart<Viewer3dControllerCubit>(state.viewer3dControllerCubit);
    return targets;
}

} // namespace halvane::sequences
