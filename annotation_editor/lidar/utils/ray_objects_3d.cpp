#include "annotation_editor/lidar/utils/ray_objects_3d.h"

#include "annotation_editor/lidar/utils/scene_shape_builders.h"

#include "scene/core/buffer_attribute.h"
#include "scene/core/buffer_geometry.h"
#include "scene/materials/line_basic_material.h"
#include "scene/objects/line.h"

#include <array>

namespace annotation_editor {

namespace {

scene::Vec3 rayEndPoint(const scene::Vec3 &origin, const scene::Vec3 &direction)
{
    const float length = direction.norm();
    if (length <= 0.0f)
        return origin;
    return origin + direction * (kDrawnRayLength / length);
}

std::shared_ptr<scene::Line> makeRayLine(const scene::Vec3 &origin, const scene::Vec3 &end,
                                         std::uint32_t rgb)
{
    auto material = std::make_shared<scene::LineBasicMaterial>();
    material->color = scene::Color::fromHex(rgb);
    const std::array<scene::Vec3, 2> points{origin, end};
    return std::make_shared<scene::Line>(makeLineGeometry(points), material);
}

} // namespace

RayObject3d::RayObject3d(const scene::Ray &ray, bool visible) : m_ray(ray)
{
    m_endPoint = rayEndPoint(ray.origin, ray.direction);
    m_line = makeRayLine(ray.origin, m_endPoint, 0xFFFFFF);
    m_positions = m_line->geometry->attribute("position");
    add(m_line);
    this->visible = visible;
}

void RayObject3d::onRayChanged(bool visible)
{
    this->visible = visible;
    if (visible)
        moveLineToRay();
}

void RayObject3d::moveLineToRay()
{
    m_endPoint = rayEndPoint(m_ray.origin, m_ray.direction);
    m_positions->setVec3(0, m_ray.origin);
    m_positions->setVec3(1, m_endPoint);
    m_positions->markChanged();
    m_line->geometry->computeBounds();
}

PersistentRayObject3d::PersistentRayObject3d(const scene::Vec3 &origin,
                                             const scene::Vec3 &direction)
{
    m_line = makeRayLine(origin, rayEndPoint(origin, direction), 0xFFFF00);
    add(m_line);
}

} // namespace annotation_editor
