#include "annotation_editor/lidar/utils/plane_annotations_mesh_manager.h"

#include "annotation_editor/lidar/utils/plane_object_3d.h"

namespace annotation_editor {

PlaneAnnotationsMeshManager::PlaneAnnotationsMeshManager(
    std::vector<kestrum::common::LidarFrameKey> displayableFrames,
    std::optional<std::vector<kestrum::common::LidarFrameKey>> initiallyStagedFrames)
    : SupportsFramesBasedVisibility(true), m_displayableFrames(std::move(displayableFrames)),
      m_initiallyStagedFrames(std::move(initiallyStagedFrames))
{}

PlaneAnnotationsMeshManager::~PlaneAnnotationsMeshManager() = default;

SceneObjects PlaneAnnotationsMeshManager::createInitialScene(const VisualizationSettings &)
{
    return isEnabled() ? planeSceneObjects() : SceneObjects{};
}

void PlaneAnnotationsMeshManager::replaceFrameIndependentPlanes(
    const std::vector<std::pair<PointCloudPlaneFigureData, bool>> &planes)
{
    if (!m_planes.empty()) {
        removeFromScene(planeSceneObjects());
        m_planes.clear();
    }
    if (planes.empty())
        return;
    for (const auto &plane : planes)
        m_planes.push_back(std::make_shared<PlaneObject3d>(plane.first, kPlaneColor));
    if (isEnabled())
        addToScene(planeSceneObjects());
}

void PlaneAnnotationsMeshManager::doShowStagedObjects(
    const std::vector<kestrum::common::LidarFrameKey> &)
{
    addToScene(planeSceneObjects());
}

void PlaneAnnotationsMeshManager::doHideStagedObjects(
    const std::vector<kestrum::common::LidarFrameKey> &)
{
    removeFromScene(planeSceneObjects());
}

SceneObjects PlaneAnnotationsMeshManager::planeSceneObjects() const
{
    return {m_planes.begin(), m_planes.end()};
}

} // namespace annotation_editor
