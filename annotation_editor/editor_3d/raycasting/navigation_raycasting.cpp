#include "annotation_editor/editor_3d/raycasting/navigation_raycasting.h"

#include "annotation_editor/editor_3d/raycasting/editor_raycaster.h"

namespace annotation_editor {

std::optional<scene::Vec3> XYPlaneNavigationRaycasting::raycast(EditorRaycaster &raycaster,
                                                                const QPointF &screenPosition)
{
    const scene::Plane plane{scene::Vec3(0, 0, -1), m_z};
    return raycaster.getRaycaster(screenPosition).ray.intersectPlane(plane);
}

} // namespace annotation_editor
