#include "annotation_editor/lidar/utils/helper_objects_3d_manager.h"

#include "annotation_editor/lidar/utils/ray_objects_3d.h"

namespace annotation_editor {

HelperObjects3dManager::HelperObjects3dManager() = default;

HelperObjects3dManager::~HelperObjects3dManager() = default;

SceneObjects HelperObjects3dManager::createInitialScene(const VisualizationSettings &)
{
    SceneObjects objects;
    if (m_cursorRay)
        objects.push_back(m_cursorRay);
    objects.insert(objects.end(), m_persistentRays.begin(), m_persistentRays.end());
    return objects;
}

void HelperObjects3dManager::onCursorRayChanged(
    const scene::Ray &ray, bool visible, int persistentRaysRevision,
    const std::function<std::vector<PinnedRay>()> &pinnedRays)
{
    if (!m_cursorRay) {
        m_cursorRay = std::make_shared<RayObject3d>(ray, visible);
        addToScene({m_cursorRay});
    } else {
        m_cursorRay->onRayChanged(visible);
    }
    if (persistentRaysRevision != m_persistentRaysRevision) {
        m_persistentRaysRevision = persistentRaysRevision;
        syncPersistentRays(pinnedRays());
    }
}

void HelperObjects3dManager::syncPersistentRays(const std::vector<PinnedRay> &rays)
{
    if (!m_persistentRays.empty()) {
        removeFromScene(SceneObjects(m_persistentRays.begin(), m_persistentRays.end()));
        m_persistentRays.clear();
    }
    for (const auto &ray : rays)
        m_persistentRays.push_back(
            std::make_shared<PersistentRayObject3d>(ray.origin, ray.direction));
    if (!m_persistentRays.empty())
        addToScene(SceneObjects(m_persistentRays.begin(), m_persistentRays.end()));
}

} // namespace annotation_editor
