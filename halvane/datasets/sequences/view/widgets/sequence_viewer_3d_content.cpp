#include "halvane/datasets/sequences/view/widgets/sequence_viewer_3d_content.h"

#include "halvane/datasets/sequences/cubit/sequence_top_down_view_controller.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_scene_hooks.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/datasets/sequences/view/windows/sequence_viewer_navigation_raycasting.h"

#include <annotation_editor/editor_3d/camera/cameras_manager.h>
#include <annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h>
#include <annotation_editor/editor_3d/points_chunk/points_chunk_box_3d_content_manager.h>
#include <annotation_editor/editor_3d/navigation/octree_navigation_raycasting.h>
#include <annotation_editor/editor_3d/views/viewer_3d.h>
#include <annotation_editor/lidar/utils/calibration_reference_objects_manager.h>
#include <annotation_editor/lidar/utils/camera_image_panels_mesh_manager.h>
#include <annotation_editor/lidar/utils/car_path_mesh_manager.h>
#include <annotation_editor/lidar/utils/cuboid_annotations_mesh_manager.h>
#include <annotation_editor/lidar/utils/distance_from_ego_barriers.h>
#include <annotation_editor/lidar/utils/editor_handles_mesh_manager.h>
#include <annotation_editor/lidar/utils/ground_mesh_manager.h>
#include <annotation_editor/lidar/utils/helper_objects_3d_manager.h>
#include <annotation_editor/lidar/utils/lidar_data_mesh_manager.h>
#include <annotation_editor/lidar/utils/plane_annotations_mesh_manager.h>
#include <annotation_editor/lidar/utils/polyline_3d_annotations_mesh_manager.h>
#include <annotation_editor/lidar/utils/polyline_annotations_3d_objects_manager.h>

#include <QPointer>

#include <memory>

namespace halvane::sequences {

namespace {

template <typename T>
void appendSceneManager(std::vector<annotation_editor::ThreeMeshManager *> &managers,
                        const SequenceViewerOwnedPart &part)
{
    if (auto *manager = sequenceViewerPart<T>(part))
        managers.push_back(manager);
}

} // namespace

std::vector<annotation_editor::ThreeMeshManager *>
sequenceViewerSceneManagers(SequenceViewerWidget &viewer)
{
    using namespace annotation_editor;
    const auto &meshes = viewer.state().meshManagers;
    std::vector<ThreeMeshManager *> managers;
    appendSceneManager<CuboidAnnotationsMeshManager>(managers, meshes.cuboidAnnotationsMeshManager);
    appendSceneManager<Polyline3dAnnotationsMeshManager>(managers,
                                                         meshes.polyline3dAnnotationsMeshManager);
    appendSceneManager<PolylineAnnotations3dObjectsManager>(
        managers, meshes.polylineAnnotations3dObjectsManager);
    appendSceneManager<LidarLidarCalibrationReferenceObjectsAnnotationsManager>(
        managers, meshes.calibrationReferenceObjectsManager);
    appendSceneManager<PlaneAnnotationsMeshManager>(managers, meshes.planeAnnotationsMeshManager);
    appendSceneManager<EditorHandlesMeshManager>(managers, meshes.editorHandlesMeshManager);
    appendSceneManager<DistanceFromEgoBarrierAnnotationsManager>(
        managers, meshes.distanceFromEgoBarrierManager);
    appendSceneManager<CameraImagePanelsMeshManager>(managers, meshes.cameraImagePanelsMeshManager);
    appendSceneManager<CarPathMeshManager>(managers, meshes.carPathMeshManager);
    appendSceneManager<HelperObjects3dManager>(managers, meshes.helperObjects3dManager);
    appendSceneManager<PointsChunkBox3dContentManager>(managers,
                                                       meshes.pointsChunkBox3dContentManager);
    appendSceneManager<GroundMeshManager>(managers, meshes.groundMeshManager);
    // The navigation approximation draws its boxes when the staff debug switch says so.
    appendSceneManager<OctreePointCloudApproximationForNavigationRaycasting>(
        managers, viewer.state().navigationRaycasting);
    return managers;
}

QWidget *
createSequenceViewer3dContent(SequenceViewerWidget &viewer,
                              const std::vector<annotation_editor::ThreeMeshManager *> &managers,
                              QWidget *parent)
{
    using namespace annotation_editor;
    auto &state = viewer.state();
    auto *controller = sequenceViewerPart<Viewer3dControllerCubit>(state.viewer3dControllerCubit);
    auto *points =
        sequenceViewerPart<LidarDataMeshManager>(state.meshManagers.lidarDataMeshManager);
    if (!controller || !points)
        return nullptr;
    Viewer3dParams params;
    params.meshManagers.push_back(points);
    params.meshManagers.insert(params.meshManagers.end(), managers.begin(), managers.end());
    params.controller = controller;
    params.navigationRaycasting = sequenceViewerNavigationRaycasting(state);
    params.clock = viewer.parts().services().clock;
    // The top-down view reads the cameras of the scene that reported last.
    auto viewHolder = std::make_shared<QPointer<Viewer3d>>();
    QPointer<SequenceViewerState> stateGuard(&state);
    params.onSceneInitialized = [stateGuard, viewHolder](CamerasManager &, EditorRaycaster &) {
        if (!stateGuard)
            return;
        auto *topDown = sequenceViewerPart<Top2DViewController>(stateGuard->top2DViewController);
        if (!topDown)
            return;
        topDown->onSceneInitialized(sequenceViewerApplyTopDown(
            *stateGuard, [viewHolder]() -> const ActiveCamerasProvider * {
                return *viewHolder ? &(*viewHolder)->camerasManager() : nullptr;
            }));
    };
    auto *view = new Viewer3d(std::move(params), parent);
    *viewHolder = view;
    view->setObjectName(QStringLiteral("hv-datasets-sequences-viewer-3d"));
    return view;
}

} // namespace halvane::sequences
