#include "annotation_editor/lidar/utils/plane_object_3d.h"

#include "annotation_editor/lidar/utils/scene_shape_builders.h"

#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/mesh.h"

namespace annotation_editor {

PlaneObject3d::PlaneObject3d(PointCloudPlaneFigureData data, std::uint32_t argb)
    : m_data(std::move(data)), m_color(argb)
{
    if (!m_data.plane)
        return;
    auto material = std::make_shared<scene::MeshBasicMaterial>();
    material->color = scene::Color::fromHex(argb & 0xFFFFFFu);
    material->side = scene::Side::Double;
    material->transparent = true;
    material->opacity = kOpacity;
    m_disc = std::make_shared<scene::Mesh>(makeDiscGeometry(kRadius, kSegments), material);
    const scene::Vec3 normal = m_data.plane->normal.cast<float>();
    if (normal.squaredNorm() > 0.0f)
        m_disc->setQuaternion(scene::Quat::FromTwoVectors(scene::Vec3::UnitZ(), normal));
    m_disc->setPosition(m_data.plane->centroid.cast<float>());
    add(m_disc);
}

} // namespace annotation_editor
