#include "scene/objects/mesh.h"

#include "scene/core/raycaster.h"

namespace scene {

void Mesh::raycast(const Raycaster &raycaster, std::vector<Intersection> &out) const
{
    raycastTriangles(raycaster, matrixWorld(), -1, out);
}

void Mesh::raycastTriangles(const Raycaster &raycaster, const Mat4 &world, int instanceId,
                            std::vector<Intersection> &out) const
{
    if (!geometry || !material)
        return;
    const BufferAttribute *position = geometry->attribute("position");
    if (!position)
        return;
    if (!raycaster.ray.intersectsSphere(geometry->boundingSphere().transformed(world)))
        return;
    const Mat4 inverse = world.inverse();
    const Ray local = raycaster.ray.transformed(inverse);
    const BufferAttribute *index = geometry->index();
    const auto [first, end] = geometry->clampedRange();
    const std::size_t vertexCount = position->count();
    for (std::size_t i = first; i + 3 <= end; i += 3) {
        std::uint32_t a = static_cast<std::uint32_t>(i), b = a + 1, c = a + 2;
        if (index) {
            a = index->indexAt(i);
            b = index->indexAt(i + 1);
            c = index->indexAt(i + 2);
        }
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount)
            continue;
        Vec3 va = position->vec3(a), vb = position->vec3(b), vc = position->vec3(c);
        std::optional<float> t;
        switch (material->side) {
        case Side::Front:
            t = local.intersectTriangle(va, vb, vc, true);
            break;
        case Side::Back:
            t = local.intersectTriangle(va, vc, vb, true);
            break;
        case Side::Double:
            t = local.intersectTriangle(va, vb, vc, false);
            break;
        }
        if (!t)
            continue;
        const Vec3 hit = transformPoint(world, local.at(*t));
        const float distance = (hit - raycaster.ray.origin).norm();
        if (!raycaster.inRange(distance))
            continue;
        Intersection intersection;
        intersection.distance = distance;
        intersection.point = hit;
        intersection.object = this;
        intersection.faceIndex = static_cast<int>(i / 3);
        intersection.instanceId = instanceId;
        out.push_back(intersection);
    }
}

} // namespace scene
