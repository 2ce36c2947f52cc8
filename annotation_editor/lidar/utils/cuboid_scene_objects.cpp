#include "annotation_editor/lidar/utils/cuboid_scene_objects.h"

#include "scene/core/geometry_builders.h"
#include "scene/materials/line_basic_material.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/line.h"

#include <numbers>

namespace annotation_editor {

namespace {

// Turns the positions and normals of a geometry by a rotation.
void rotateCuboidPathGeometry(scene::BufferGeometry &geometry, const scene::Quat &rotation)
{
    for (const char *name : {"position", "normal"}) {
        auto *attribute = geometry.attribute(name);
        if (!attribute)
            continue;
        for (std::size_t i = 0; i < attribute->count(); ++i)
            attribute->setVec3(i, rotation * attribute->vec3(i));
        attribute->markChanged();
    }
    geometry.computeBounds();
}

} // namespace

CuboidPathObject3d::CuboidPathObject3d() : m_markerShape(scene::makeConeGeometry(0.2f, 0.6f, 4))
{
    // The cone points along +y; a quarter turn clockwise about z makes it point along +x.
    rotateCuboidPathGeometry(
        *m_markerShape,
        scene::Quat(Eigen::AngleAxisf(-std::numbers::pi_v<float> / 2, scene::Vec3::UnitZ())));
}

const std::shared_ptr<scene::MeshBasicMaterial> &
CuboidPathObject3d::markerMaterial(const scene::Color &color)
{
    if (!m_markerMaterial)
        m_markerMaterial = std::make_shared<scene::MeshBasicMaterial>();
    m_markerMaterial->color = color;
    return m_markerMaterial;
}

const std::shared_ptr<scene::LineBasicMaterial> &
CuboidPathObject3d::lineMaterial(const scene::Color &color)
{
    if (!m_lineMaterial)
        m_lineMaterial = std::make_shared<scene::LineBasicMaterial>();
    m_lineMaterial->color = color;
    return m_lineMaterial;
}

void CuboidPathObject3d::hideAll()
{
    visible = false;
    if (line)
        line->visible = false;
    for (auto &[frameKey, marker] : markers)
        marker->visible = false;
}

} // namespace annotation_editor
