#pragma once

#include "scene/core/layers.h"
#include "scene/math/ray.h"

#include <limits>
#include <memory>
#include <vector>

namespace scene {

class Camera;
class Object3D;

// One hit of a ray on an object. index is the point index (points), the first vertex of the
// segment (lines) or unused (meshes); faceIndex is the triangle (meshes); instanceId the
// instance of an instanced mesh.
struct Intersection
{
    float distance = 0.0f;
    Vec3 point = Vec3::Zero();
    const Object3D *object = nullptr;
    int index = -1;
    int faceIndex = -1;
    int instanceId = -1;
    // Points and lines: the distance between the ray and the hit element.
    float distanceToRay = 0.0f;
};

// Casts a ray through an object tree. Objects are tested when their layers share a bit with
// the caster's; children are visited either way. Visibility is not considered: hidden objects
// are hit too, and callers that want only visible ones filter the result.
class Raycaster final
{
public:
    Raycaster() = default;
    Raycaster(const Vec3 &origin, const Vec3 &direction, float near = 0.0f,
              float far = std::numeric_limits<float>::infinity());

    void set(const Vec3 &origin, const Vec3 &direction);
    // The ray through normalised device coordinates (x, y in -1..1) of the camera's view; the
    // camera's world and projection matrices must be current.
    void setFromCamera(const Vec2 &ndc, const Camera &camera);

    // Hits sorted nearest first; world matrices of the objects must be current.
    [[nodiscard]] std::vector<Intersection> intersectObject(const Object3D &object,
                                                            bool recursive = true) const;
    [[nodiscard]] std::vector<Intersection>
    intersectObjects(const std::vector<std::shared_ptr<Object3D>> &objects,
                     bool recursive = true) const;
    // Appends without sorting.
    void collect(const Object3D &object, bool recursive, std::vector<Intersection> &out) const;

    [[nodiscard]] bool inRange(float distance) const { return distance >= near && distance <= far; }

    Ray ray;
    float near = 0.0f;
    float far = std::numeric_limits<float>::infinity();
    // World distance within which a line or a point counts as hit.
    float lineThreshold = 1.0f;
    float pointsThreshold = 1.0f;
    Layers layers;
    // The camera of the last setFromCamera, for screen-space tests; may be null.
    const Camera *camera = nullptr;
};

} // namespace scene
