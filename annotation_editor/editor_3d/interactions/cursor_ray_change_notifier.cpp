#include "annotation_editor/editor_3d/interactions/cursor_ray_change_notifier.h"

#include "annotation_editor/editor_3d/camera/camera_rendering_info.h"
#include "annotation_editor/editor_3d/navigation/octree_navigation_raycasting.h"

namespace annotation_editor {

CursorRayChangeNotifier::CursorRayChangeNotifier(QObject *parent) : QObject(parent) {}

void CursorRayChangeNotifier::onMouseHoversCamera(const CameraRenderingInfo &camera,
                                                  const QPointF &position, const QString &source)
{
    camera.setupRaycaster(position, m_raycaster);
    m_raySource = source;
    m_navigationIntersection = intersectNavigationObjects();
    Q_EMIT changed();
}

std::optional<scene::Vec3> CursorRayChangeNotifier::intersectNavigationObjects()
{
    if (!m_navigationApproximation)
        return std::nullopt;
    const auto frames = m_navigationApproximation->stagedFrameKeys();
    if (auto primary = m_navigationApproximation->intersectPrimaryContent(m_raycaster.ray, frames))
        return primary;
    return m_navigationApproximation->intersectExtendedContent(m_raycaster.ray, frames);
}

void CursorRayChangeNotifier::removeRay()
{
    m_raySource.reset();
    Q_EMIT changed();
}

bool CursorRayChangeNotifier::persistCurrentRay()
{
    if (!m_raySource)
        return false;
    m_persistentRays.push_back(PersistentRay{m_raycaster.ray.origin, m_raycaster.ray.direction});
    ++m_persistentRaysRevision;
    Q_EMIT changed();
    return true;
}

void CursorRayChangeNotifier::clearAllPersistentRays()
{
    if (m_persistentRays.empty())
        return;
    m_persistentRays.clear();
    ++m_persistentRaysRevision;
    Q_EMIT changed();
}

bool CursorRayChangeNotifier::shouldRenderRayIn3d() const
{
    return m_featureConfig.featureEnabled && m_raySource.has_value();
}

bool CursorRayChangeNotifier::shouldRenderRayOnImages() const
{
    return m_featureConfig.featureEnabled && m_raySource.has_value() &&
           !m_featureConfig.showIntersectionOnlyOnImages;
}

void CursorRayChangeNotifier::changeFeatureEnabled(bool value)
{
    m_featureConfig.featureEnabled = value;
    Q_EMIT changed();
}

void CursorRayChangeNotifier::changeShowIntersectionOnlyOnImages(bool value)
{
    m_featureConfig.showIntersectionOnlyOnImages = value;
    Q_EMIT changed();
}

} // namespace annotation_editor
