#include "annotation_editor/editor/widgets/lidar_canvas_scene_sink.h"

#include "annotation_editor/lidar/utils/calibration_reference_objects_manager.h"
#include "annotation_editor/lidar/utils/cuboid_annotations_mesh_manager.h"
#include "annotation_editor/lidar/utils/editor_handles_mesh_manager.h"
#include "annotation_editor/lidar/utils/lidar_data_mesh_manager.h"
#include "annotation_editor/lidar/utils/plane_annotations_mesh_manager.h"
#include "annotation_editor/lidar/utils/polyline_3d_annotations_mesh_manager.h"
#include "annotation_editor/lidar/utils/polyline_annotations_3d_objects_manager.h"

namespace annotation_editor {

void LidarCanvasManagersSink::replaceCuboidThatIsBeingEdited(
    const std::optional<LidarCuboidTrack> &track)
{
    if (m_managers.cuboids != nullptr)
        m_managers.cuboids->replaceCuboidThatIsBeingEdited(track);
}

void LidarCanvasManagersSink::replaceAllCuboids(const CuboidRenderInfosPerFrame &cuboids)
{
    if (m_managers.cuboids != nullptr)
        m_managers.cuboids->replaceAllCuboids(cuboids);
}

void LidarCanvasManagersSink::onFocusedPolylineChanged(
    const std::shared_ptr<const PointCloudPolylineFigure> &figure)
{
    if (m_managers.polylines != nullptr)
        m_managers.polylines->onFocusedPolylineChanged(figure);
}

void LidarCanvasManagersSink::replaceNonSelectedPolylines(
    const std::vector<LidarCanvasPolylineItem> &items)
{
    if (m_managers.polylines == nullptr)
        return;
    std::vector<PolylineAnnotations3dObjectsManager::Item> managerItems;
    managerItems.reserve(items.size());
    for (const auto &item : items)
        managerItems.push_back({item.figure, item.isSelectableForEdition});
    m_managers.polylines->replaceNonSelectedPolylines(managerItems);
}

void LidarCanvasManagersSink::onPendingEdgeOfFocusedPolylineChanged(
    const std::optional<PolylinePendingEdge3d> &edge)
{
    if (m_managers.polylines != nullptr)
        m_managers.polylines->onPendingEdgeOfFocusedPolylineChanged(edge);
}

void LidarCanvasManagersSink::replaceFrameIndependentPlanes(
    const std::vector<std::pair<PointCloudPlaneFigureData, bool>> &planes)
{
    if (m_managers.planes != nullptr)
        m_managers.planes->replaceFrameIndependentPlanes(planes);
}

void LidarCanvasManagersSink::replaceReferenceObjects(
    const std::vector<LidarToLidarReferenceFigure> &figures)
{
    if (m_managers.calibrationReferences != nullptr)
        m_managers.calibrationReferences->replaceReferenceObjects(figures);
}

void LidarCanvasManagersSink::onLabelsChanged(const LidarCanvasSegmentationLabels &labels)
{
    if (m_managers.lidarData != nullptr)
        m_managers.lidarData->onLabelsChanged(labels);
}

void LidarCanvasManagersSink::replaceAllPolylines(const std::vector<Polyline3dTrackPtr> &tracks)
{
    if (m_managers.polylines3d != nullptr)
        m_managers.polylines3d->replaceAllPolylines(tracks);
}

void LidarCanvasManagersSink::replacePolylineThatIsBeingEdited(
    const Polyline3dTrackPtr &track, const std::optional<kestrum::common::LidarFrameKey> &frame)
{
    if (m_managers.polylines3d != nullptr)
        m_managers.polylines3d->replacePolylineThatIsBeingEdited(track, frame);
}

void LidarCanvasManagersSink::replaceAllHandles(const std::vector<HandlePtr> &handles)
{
    if (m_managers.handles != nullptr)
        m_managers.handles->replaceAllHandles(handles);
}

} // namespace annotation_editor
