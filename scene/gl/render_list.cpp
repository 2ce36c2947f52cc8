#include "scene/gl/render_list.h"

#include "scene/core/camera.h"
#include "scene/objects/instanced_mesh.h"
#include "scene/objects/lights.h"
#include "scene/objects/renderable.h"

#include <algorithm>
#include <cmath>

namespace scene {

void RenderList::build(Object3D &root, const Camera &camera)
{
    m_opaque.clear();
    m_transparent.clear();
    m_directional.clear();
    m_ambient = Color{0, 0, 0, 1};
    m_worldToClip = camera.projectionMatrix() * camera.matrixWorldInverse();
    m_frustum = Frustum::fromMatrix(m_worldToClip);
    visit(root, camera);

    std::sort(m_opaque.begin(), m_opaque.end(), [](const RenderItem &a, const RenderItem &b) {
        if (a.renderOrder != b.renderOrder)
            return a.renderOrder < b.renderOrder;
        if (a.material != b.material)
            return a.material->id() < b.material->id();
        if (a.depth != b.depth)
            return a.depth < b.depth;
        return a.id < b.id;
    });
    std::sort(m_transparent.begin(), m_transparent.end(),
              [](const RenderItem &a, const RenderItem &b) {
                  if (a.renderOrder != b.renderOrder)
                      return a.renderOrder < b.renderOrder;
                  if (a.depth != b.depth)
                      return a.depth > b.depth;
                  return a.id < b.id;
              });
}

void RenderList::visit(Object3D &object, const Camera &camera)
{
    if (!object.visible)
        return;
    const ObjectKind kind = object.kind();
    if (object.layers.test(camera.layers)) {
        switch (kind) {
        case ObjectKind::Mesh:
        case ObjectKind::InstancedMesh:
        case ObjectKind::Points:
        case ObjectKind::Line: {
            const auto &renderable = static_cast<const Renderable &>(object);
            if (!renderable.geometry || !renderable.material || !renderable.material->visible)
                break;
            Sphere bounds =
                kind == ObjectKind::InstancedMesh
                    ? static_cast<const InstancedMesh &>(object).instancesBoundingSphere()
                    : renderable.geometry->boundingSphere();
            // Geometry without positions (drawn by a shader from other attributes) has no
            // bounds and is never culled.
            const bool hasBounds = !bounds.isEmpty();
            if (hasBounds)
                bounds = bounds.transformed(object.matrixWorld());
            if (object.frustumCulled && hasBounds && !m_frustum.intersectsSphere(bounds))
                break;
            RenderItem item;
            item.object = &renderable;
            item.geometry = renderable.geometry.get();
            item.material = renderable.material.get();
            item.renderOrder = object.renderOrder;
            item.id = object.id();
            item.depth =
                transformPoint(m_worldToClip, hasBounds ? bounds.center : object.worldPosition())
                    .z();
            (item.material->transparent ? m_transparent : m_opaque).push_back(item);
            break;
        }
        case ObjectKind::AmbientLight: {
            const auto &light = static_cast<const AmbientLight &>(object);
            m_ambient.r += light.color.r * light.intensity;
            m_ambient.g += light.color.g * light.intensity;
            m_ambient.b += light.color.b * light.intensity;
            break;
        }
        case ObjectKind::DirectionalLight: {
            const auto &light = static_cast<const DirectionalLight &>(object);
            Vec3 direction = object.worldPosition() - light.target;
            if (direction.squaredNorm() == 0.0f)
                direction = Vec3(0, 0, 1);
            m_directional.push_back(
                {direction.normalized(),
                 Color{light.color.r * light.intensity, light.color.g * light.intensity,
                       light.color.b * light.intensity, 1.0f}});
            break;
        }
        default:
            break;
        }
    }
    for (const auto &child : object.children())
        visit(*child, camera);
}

} // namespace scene
