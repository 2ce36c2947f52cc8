#include "annotation_editor/editor_3d/raycasting/editor_raycaster.h"

#include "annotation_editor/editor_3d/camera/active_cameras_provider.h"
#include "annotation_editor/editor_3d/camera/camera_rendering_info.h"

#include <algorithm>

namespace annotation_editor {

namespace {

void sortIntersectionsByDistance(std::vector<scene::Intersection> &intersections)
{
    std::stable_sort(intersections.begin(), intersections.end(),
                     [](const scene::Intersection &a, const scene::Intersection &b) {
                         return a.distance < b.distance;
                     });
}

} // namespace

EditorRaycaster::EditorRaycaster()
{
    m_raycaster.lineThreshold = kLineThreshold;
}

void EditorRaycaster::prepareForRaycasting(const QPointF &position)
{
    const auto camera =
        m_cameraProvider ? m_cameraProvider->getCameraThatContainsScreenPoint(position) : nullptr;
    if (camera) {
        camera->setupRaycaster(position, m_raycaster);
        return;
    }
    m_raycaster.set(scene::Vec3::Zero(), scene::Vec3(0, 0, -1));
    m_raycaster.camera = nullptr;
}

const scene::Ray &EditorRaycaster::getRay(const QPointF &position)
{
    prepareForRaycasting(position);
    return m_raycaster.ray;
}

scene::Raycaster &EditorRaycaster::getRaycaster(const QPointF &position)
{
    prepareForRaycasting(position);
    return m_raycaster;
}

std::vector<scene::Intersection>
EditorRaycaster::getIntersections(const QPointF &position,
                                  const std::vector<std::shared_ptr<scene::Object3D>> &objects)
{
    prepareForRaycasting(position);
    std::vector<scene::Intersection> result;
    for (const auto &object : objects) {
        if (object)
            m_raycaster.collect(*object, true, result);
    }
    sortIntersectionsByDistance(result);
    return result;
}

bool EditorRaycaster::intersectsAny(const QPointF &position,
                                    const std::vector<std::shared_ptr<scene::Object3D>> &objects)
{
    m_scratchIntersections.clear();
    prepareForRaycasting(position);
    for (const auto &object : objects) {
        if (!object)
            continue;
        m_raycaster.collect(*object, true, m_scratchIntersections);
        if (!m_scratchIntersections.empty())
            return true;
    }
    return false;
}

bool EditorRaycaster::pointIsInAnyCameraViewport(const QPointF &position) const
{
    return m_cameraProvider && m_cameraProvider->getCameraThatContainsScreenPoint(position);
}

bool EditorRaycaster::pointIsInPrimaryCameraViewport(const QPointF &position) const
{
    return m_cameraProvider && m_cameraProvider->pointIsInPrimaryCameraViewport(position);
}

std::optional<scene::Vec3> EditorRaycaster::findIntersectionWithPlane(const QPointF &position,
                                                                      const scene::Plane &plane)
{
    prepareForRaycasting(position);
    return m_raycaster.ray.intersectPlane(plane);
}

std::optional<scene::Vec3> EditorRaycaster::findIntersectionWithXY(const QPointF &position, float z)
{
    return findIntersectionWithPlane(position, scene::Plane{scene::Vec3(0, 0, 1), z});
}

} // namespace annotation_editor
