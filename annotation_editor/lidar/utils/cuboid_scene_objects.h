#pragma once

#include "annotation_editor/editor_3d/scene_objects/cuboid_interaction_subject.h"

#include "kestrum_common/lidar/lidar_frame_key.h"
#include "scene/core/object3d.h"
#include "scene/objects/mesh.h"

#include <map>
#include <memory>

namespace scene {
class Line;
class LineBasicMaterial;
class MeshBasicMaterial;
} // namespace scene

namespace annotation_editor {

// An invisible box over one cuboid that names that cuboid when a ray hits it.
class CuboidInteractionObject3d final : public scene::Mesh, public CuboidInteractionSubject
{
public:
    CuboidInteractionObject3d(std::shared_ptr<scene::BufferGeometry> geometry,
                              std::shared_ptr<scene::Material> material, CuboidRaycastInfo info)
        : scene::Mesh(std::move(geometry), std::move(material)), m_info(std::move(info))
    {}

    [[nodiscard]] std::optional<CuboidRaycastInfo>
    cuboidRaycastInfo(const scene::Intersection &) const override
    {
        return m_info;
    }

private:
    CuboidRaycastInfo m_info;
};

// The path of an edited cuboid track: a pyramid marker at the cuboid's centre in every frame
// (tip along the cuboid's forward axis) and a line through the centres in frame order.
class CuboidPathObject3d final : public scene::Object3D
{
public:
    CuboidPathObject3d();

    [[nodiscard]] scene::ObjectKind kind() const override { return scene::ObjectKind::Group; }

    [[nodiscard]] const std::shared_ptr<scene::BufferGeometry> &markerShape() const
    {
        return m_markerShape;
    }
    // Created on first use with the colour, recoloured afterwards.
    [[nodiscard]] const std::shared_ptr<scene::MeshBasicMaterial> &
    markerMaterial(const scene::Color &color);
    [[nodiscard]] const std::shared_ptr<scene::LineBasicMaterial> &
    lineMaterial(const scene::Color &color);

    std::map<kestrum::common::LidarFrameKey, std::shared_ptr<scene::Mesh>> markers;
    std::shared_ptr<scene::Line> line;

    // The group, its line and every marker invisible.
    void hideAll();

private:
    std::shared_ptr<scene::BufferGeometry> m_markerShape;
    std::shared_ptr<scene::MeshBasicMaterial> m_markerMaterial;
    std::shared_ptr<scene::LineBasicMaterial> m_lineMaterial;
};

} // namespace annotation_editor
