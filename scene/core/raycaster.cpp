#include "scene/core/raycaster.h"

#include "scene/core/camera.h"
#include "scene/core/object3d.h"

#include <algorithm>

namespace scene {

Raycaster::Raycaster(const Vec3 &origin, const Vec3 &direction, float nearDistance,
                     float farDistance)
    : near(nearDistance), far(farDistance)
{
    set(origin, direction);
}

void Raycaster::set(const Vec3 &origin, const Vec3 &direction)
{
    ray.origin = origin;
    ray.direction = direction.normalized();
}

void Raycaster::setFromCamera(const Vec2 &ndc, const Camera &sceneCamera)
{
    camera = &sceneCamera;
    if (sceneCamera.isPerspective()) {
        ray.origin = sceneCamera.worldPosition();
        ray.direction =
            (sceneCamera.unproject(Vec3(ndc.x(), ndc.y(), 0.5f)) - ray.origin).normalized();
    } else {
        // Start on the near plane: depth -1 in device coordinates.
        ray.origin = sceneCamera.unproject(Vec3(ndc.x(), ndc.y(), -1.0f));
        ray.direction = sceneCamera.worldDirection();
    }
}

void Raycaster::collect(const Object3D &object, bool recursive,
                        std::vector<Intersection> &out) const
{
    if (object.layers.test(layers))
        object.raycast(*this, out);
    if (!recursive)
        return;
    for (const auto &child : object.children())
        collect(*child, true, out);
}

namespace {
void sortByDistance(std::vector<Intersection> &hits)
{
    std::stable_sort(hits.begin(), hits.end(), [](const Intersection &a, const Intersection &b) {
        return a.distance < b.distance;
    });
}
} // namespace

std::vector<Intersection> Raycaster::intersectObject(const Object3D &object, bool recursive) const
{
    std::vector<Intersection> hits;
    collect(object, recursive, hits);
    sortByDistance(hits);
    return hits;
}

std::vector<Intersection>
Raycaster::intersectObjects(const std::vector<std::shared_ptr<Object3D>> &objects,
                            bool recursive) const
{
    std::vector<Intersection> hits;
    for (const auto &object : objects) {
        if (object)
            collect(*object, recursive, hits);
    }
    sortByDistance(hits);
    return hits;
}

} // namespace scene
