#pragma once

#include <functional>
#include <vector>

namespace annotation_editor {
class CameraImagePanelsMeshManager;
class CarPathMeshManager;
class CuboidAnnotationsMeshManager;
class DistanceFromEgoBarrierAnnotationsManager;
class EditorHandlesMeshManager;
class FramesBasedVisiblePointsController;
class GroundMeshManager;
class LidarDataMeshManager;
class LidarToLidarCalibrationPolylineModifier;
class Polyline3dAnnotationsMeshManager;
class PolylineAnnotations3dObjectsManager;
class PointsChunkBox3dContentManager;
class ReactsToStagedFramesChange;
class Viewer3dControllerCubit;
} // namespace annotation_editor

namespace halvane::sequences {

class SequenceViewerSceneHolders;
class SequenceViewerState;

// What the listener rows act on: the viewer's scene managers and 3D controller as they are when
// a row runs. Managers appear with the components and go with the viewer, so a row asks for
// them each time; an absent one is null.
struct SequenceSceneTargets
{
    annotation_editor::LidarDataMeshManager *points = nullptr;
    annotation_editor::CuboidAnnotationsMeshManager *cuboids = nullptr;
    annotation_editor::EditorHandlesMeshManager *handles = nullptr;
    annotation_editor::Polyline3dAnnotationsMeshManager *polylines3d = nullptr;
    // The point-cloud polylines.
    annotation_editor::PolylineAnnotations3dObjectsManager *polylineObjects = nullptr;
    annotation_editor::GroundMeshManager *ground = nullptr;
    annotation_editor::CarPathMeshManager *carPath = nullptr;
    annotation_editor::CameraImagePanelsMeshManager *panels = nullptr;
    annotation_editor::DistanceFromEgoBarrierAnnotationsManager *barriers = nullptr;
    annotation_editor::PointsChunkBox3dContentManager *chunkBox = nullptr;
    annotation_editor::LidarToLidarCalibrationPolylineModifier *calibrationModifier = nullptr;
    annotation_editor::FramesBasedVisiblePointsController *visiblePoints = nullptr;
    // The frames-based managers the viewer registered, in the order they react.
    std::vector<annotation_editor::ReactsToStagedFramesChange *> framesReactors;
    annotation_editor::Viewer3dControllerCubit *viewer3d = nullptr;
};

using SequenceSceneTargetsSource = std::function<SequenceSceneTargets()>;

// The targets of a viewer: its mesh managers, registered reactors and 3D controller, and the
// visible-points controller of its scene holders (none without them).
[[nodiscard]] SequenceSceneTargets sequenceSceneTargetsOf(const SequenceViewerState &state,
                                                          SequenceViewerSceneHolders *scene);

} // namespace halvane::sequences
