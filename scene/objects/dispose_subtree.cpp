#include "scene/objects/dispose_subtree.h"

#include "scene/core/texture.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/materials/mesh_standard_material.h"
#include "scene/materials/points_material.h"
#include "scene/objects/instanced_mesh.h"

#include <variant>

namespace scene {

namespace {

void disposeMaterial(Material &material)
{
    const auto disposeTexture = [](const std::shared_ptr<Texture> &texture) {
        if (texture)
            texture->dispose();
    };
    switch (material.kind()) {
    case MaterialKind::Points:
        disposeTexture(static_cast<PointsMaterial &>(material).map);
        break;
    case MaterialKind::MeshBasic:
        disposeTexture(static_cast<MeshBasicMaterial &>(material).map);
        break;
    case MaterialKind::MeshStandard:
        disposeTexture(static_cast<MeshStandardMaterial &>(material).map);
        break;
    default:
        break;
    }
    for (const auto &[name, value] : material.uniforms) {
        if (const auto *texture = std::get_if<std::shared_ptr<Texture>>(&value))
            disposeTexture(*texture);
    }
    material.dispose();
}

} // namespace

void disposeSubtree(Object3D &root)
{
    root.traverse([](Object3D &object) {
        switch (object.kind()) {
        case ObjectKind::Mesh:
        case ObjectKind::InstancedMesh:
        case ObjectKind::Points:
        case ObjectKind::Line:
            break;
        default:
            return;
        }
        auto &renderable = static_cast<Renderable &>(object);
        if (object.kind() == ObjectKind::InstancedMesh) {
            auto &mesh = static_cast<InstancedMesh &>(object);
            mesh.instanceMatrix().dispose();
            if (mesh.instanceColor())
                mesh.instanceColor()->dispose();
        }
        if (renderable.geometry) {
            for (const auto &[name, attribute] : renderable.geometry->attributes())
                attribute->dispose();
            if (renderable.geometry->index())
                renderable.geometry->index()->dispose();
            renderable.geometry->dispose();
        }
        if (renderable.material)
            disposeMaterial(*renderable.material);
    });
}

} // namespace scene
