#include "annotation_editor/lidar/utils/editor_handles_shapes.h"

#include "annotation_editor/editor_3d/interactions/editor_3d_content_interactions_watcher.h"

#include "scene/core/geometry_builders.h"
#include "scene/materials/line_basic_material.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/line.h"
#include "scene/objects/mesh.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace annotation_editor {

namespace {

constexpr float kHandleTwoPi = 2 * std::numbers::pi_v<float>;

// Turns and then moves every position and normal of the geometry.
void transformHandleGeometry(scene::BufferGeometry &geometry, const scene::Quat &rotation,
                             const scene::Vec3 &offset)
{
    for (const char *name : {"position", "normal"}) {
        auto *attribute = geometry.attribute(name);
        if (!attribute)
            continue;
        const bool position = std::string_view(name) == "position";
        for (std::size_t i = 0; i < attribute->count(); ++i)
            attribute->setVec3(i, rotation * attribute->vec3(i) +
                                      (position ? offset : scene::Vec3::Zero()));
        attribute->markChanged();
    }
    geometry.computeBounds();
}

std::shared_ptr<scene::BufferGeometry> handleGeometryOf(const std::vector<float> &positions,
                                                        const std::vector<std::uint32_t> &indices)
{
    auto geometry = std::make_shared<scene::BufferGeometry>();
    geometry->setAttribute("position", scene::BufferAttribute::fromFloats(positions, 3));
    geometry->setIndex(scene::BufferAttribute::makeIndex(indices));
    geometry->computeBounds();
    return geometry;
}

// A closed cylinder of the radius along +y, centred on the origin.
std::shared_ptr<scene::BufferGeometry> makeHandleCylinder(float radius, float length, int segments)
{
    std::vector<float> positions;
    std::vector<std::uint32_t> indices;
    const float half = length / 2;
    for (int i = 0; i < segments; ++i) {
        const float angle = kHandleTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        const float x = radius * std::sin(angle);
        const float z = radius * std::cos(angle);
        positions.insert(positions.end(), {x, half, z, x, -half, z});
    }
    const auto top = static_cast<std::uint32_t>(positions.size() / 3);
    positions.insert(positions.end(), {0, half, 0, 0, -half, 0});
    const auto n = static_cast<std::uint32_t>(segments);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t next = (i + 1) % n;
        const std::uint32_t a = 2 * i, b = 2 * i + 1, c = 2 * next, d = 2 * next + 1;
        indices.insert(indices.end(), {a, b, c, b, d, c, top, a, c, top + 1, d, b});
    }
    return handleGeometryOf(positions, indices);
}

std::shared_ptr<scene::BufferGeometry> makeHandleDisc(float radius, int segments)
{
    std::vector<float> positions{0, 0, 0};
    std::vector<std::uint32_t> indices;
    for (int i = 0; i <= segments; ++i) {
        const float angle = kHandleTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        positions.insert(positions.end(), {radius * std::cos(angle), radius * std::sin(angle), 0});
    }
    for (std::uint32_t i = 1; i <= static_cast<std::uint32_t>(segments); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    return handleGeometryOf(positions, indices);
}

} // namespace

EditorHandleShapes EditorHandleShapes::create()
{
    EditorHandleShapes shapes;
    const scene::Quat quarterAboutX(
        Eigen::AngleAxisf(std::numbers::pi_v<float> / 2, scene::Vec3::UnitX()));
    shapes.shaft = makeHandleCylinder(0.05f, 1.0f, 12);
    transformHandleGeometry(*shapes.shaft, quarterAboutX, {0, 0, 0.5f});
    shapes.head = scene::makeConeGeometry(0.125f, 0.25f, 12);
    transformHandleGeometry(*shapes.head, quarterAboutX, {0, 0, 1.0f});
    shapes.discShape = makeHandleDisc(0.5f, 8);
    shapes.pickSphereShape = scene::makeSphereGeometry(1.0f, 12, 8);
    auto invisible = std::make_shared<scene::MeshBasicMaterial>();
    invisible->color = scene::Color::fromHex(0x00FF00);
    invisible->transparent = true;
    invisible->opacity = 0.0f;
    invisible->side = scene::Side::Double;
    shapes.pickSphereMaterial = std::move(invisible);
    return shapes;
}

bool EditorHandleShapes::isShared(const scene::BufferGeometry &geometry) const
{
    return &geometry == shaft.get() || &geometry == head.get() || &geometry == discShape.get() ||
           &geometry == pickSphereShape.get();
}

bool EditorHandleShapes::isShared(const scene::Material &material) const
{
    return &material == pickSphereMaterial.get();
}

std::shared_ptr<scene::Object3D> EditorHandleShapes::arrow(const scene::Vec3 &base,
                                                           const scene::Vec3 &direction,
                                                           const scene::Color &color,
                                                           const HandlePtr &handle) const
{
    auto material = std::make_shared<scene::MeshBasicMaterial>();
    material->color = color;
    auto group = std::make_shared<scene::Group>();
    group->setPosition(base);
    group->lookAt(base + direction);
    for (const auto &shape : {shaft, head}) {
        auto part = std::make_shared<scene::Mesh>(shape, material);
        setHandle3dUserData(*part, handle);
        group->add(std::move(part));
    }
    setHandle3dUserData(*group, handle);
    group->updateMatrixWorld();
    return group;
}

std::shared_ptr<scene::Object3D> EditorHandleShapes::disc(const scene::Vec3 &position,
                                                          const scene::Vec3 &normal,
                                                          const scene::Color &color,
                                                          const HandlePtr &handle) const
{
    auto material = std::make_shared<scene::MeshBasicMaterial>();
    material->color = color;
    material->side = scene::Side::Double;
    material->depthWrite = false;
    auto mesh = std::make_shared<scene::Mesh>(discShape, material);
    mesh->setPosition(position);
    mesh->lookAt(position + normal);
    setHandle3dUserData(*mesh, handle);
    mesh->updateMatrixWorld();
    return mesh;
}

std::shared_ptr<scene::Object3D> EditorHandleShapes::ring(const scene::Vec3 &position,
                                                          const scene::Quat &rotation, float radius,
                                                          const scene::Color &color,
                                                          const HandlePtr &handle) const
{
    constexpr int kSteps = 128;
    std::vector<float> points;
    points.reserve((kSteps + 1) * 3);
    for (int i = 0; i <= kSteps; ++i) {
        const float angle = i == kSteps ? 0.0f : kHandleTwoPi * static_cast<float>(i) / kSteps;
        points.insert(points.end(), {radius * std::cos(angle), radius * std::sin(angle), 0.0f});
    }
    auto geometry = std::make_shared<scene::BufferGeometry>();
    geometry->setAttribute("position", scene::BufferAttribute::fromFloats(points, 3));
    geometry->computeBounds();
    auto material = std::make_shared<scene::LineBasicMaterial>();
    material->color = color;
    material->transparent = false;
    material->opacity = 1.0f;
    auto line = std::make_shared<scene::Line>(geometry, material);
    line->setPosition(position);
    line->setQuaternion(rotation);
    setHandle3dUserData(*line, handle);
    line->updateMatrixWorld();
    return line;
}

std::shared_ptr<scene::Object3D> EditorHandleShapes::pickSphere(const scene::Vec3 &position,
                                                                const HandlePtr &handle) const
{
    auto mesh = std::make_shared<scene::Mesh>(pickSphereShape, pickSphereMaterial);
    mesh->setPosition(position);
    mesh->setScale(0.1f);
    mesh->frustumCulled = false;
    setHandle3dUserData(*mesh, handle);
    mesh->updateMatrixWorld();
    return mesh;
}

} // namespace annotation_editor
