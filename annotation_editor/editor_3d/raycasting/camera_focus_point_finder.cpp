#include "annotation_editor/editor_3d/raycasting/camera_focus_point_finder.h"

#include "annotation_editor/editor_3d/raycasting/navigation_raycasting.h"

namespace annotation_editor {

void CameraFocusPointFinder::onSceneInitialized(
    const ActiveCamerasProvider *camerasManager,
    std::shared_ptr<NavigationRaycasting> navigationRaycasting)
{
    m_raycaster.setCameraProvider(camerasManager);
    m_navigationRaycasting = std::move(navigationRaycasting);
}

std::optional<scene::Vec3> CameraFocusPointFinder::getFocusPoint(const QPointF &position)
{
    if (!m_navigationRaycasting)
        return std::nullopt;
    return m_navigationRaycasting->raycast(m_raycaster, position);
}

} // namespace annotation_editor
