#include "annotation_editor/editor_3d/points_chunk/points_chunk_box_3d_content_manager.h"

#include "scene/core/buffer_attribute.h"
#include "scene/core/geometry_builders.h"
#include "scene/materials/line_basic_material.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/line.h"
#include "scene/objects/mesh.h"

#include <array>
#include <vector>

namespace annotation_editor {

namespace {

// The box geometry holds its faces in the order +x, -x, +y, -y, +z, -z, six indices each.
constexpr std::size_t kChunkBoxSideIndexCount = 24;
constexpr std::size_t kChunkBoxCapIndexCount = 12;
constexpr float kChunkBoxFaceOpacity = 0.3f;

// The twelve edges of a box of the sizes centred on the origin, as line-segment pairs.
std::shared_ptr<scene::BufferGeometry> chunkBoxEdgesGeometry(const scene::Vec3 &size)
{
    const scene::Vec3 half = size / 2;
    std::array<scene::Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        corners[i] = scene::Vec3((i & 1) ? half.x() : -half.x(), (i & 2) ? half.y() : -half.y(),
                                 (i & 4) ? half.z() : -half.z());
    }
    std::vector<float> values;
    for (int i = 0; i < 8; ++i) {
        for (const int bit : {1, 2, 4}) {
            if (i & bit)
                continue;
            for (const auto &corner : {corners[i], corners[i | bit]})
                values.insert(values.end(), {corner.x(), corner.y(), corner.z()});
        }
    }
    auto geometry = std::make_shared<scene::BufferGeometry>();
    geometry->setAttribute("position", scene::BufferAttribute::fromFloats(values, 3));
    return geometry;
}

} // namespace

PointsChunkBox3dContentManager::PointsChunkBox3dContentManager(
    std::optional<kestrum::common::Box3> chunkBox)
    : m_chunkBox(std::move(chunkBox))
{}

SceneObjects PointsChunkBox3dContentManager::createInitialScene(const VisualizationSettings &)
{
    m_currentBoxObject = createBoxObject();
    return {m_currentBoxObject};
}

void PointsChunkBox3dContentManager::changeVisualizationMode(PointsChunkBoxVisualizationMode mode)
{
    m_mode = mode;
    if (!initialized())
        return;
    if (m_currentBoxObject)
        removeFromScene({m_currentBoxObject});
    m_currentBoxObject = createBoxObject();
    addToScene({m_currentBoxObject});
}

std::shared_ptr<scene::Object3D> PointsChunkBox3dContentManager::createBoxObject() const
{
    if (!m_chunkBox || m_mode == PointsChunkBoxVisualizationMode::hidden)
        return std::make_shared<scene::Object3D>();
    const auto &box = *m_chunkBox;
    const scene::Vec3 size(float(box.max[0] - box.min[0]), float(box.max[1] - box.min[1]),
                           float(box.max[2] - box.min[2]));
    const scene::Vec3 centre(float((box.min[0] + box.max[0]) / 2),
                             float((box.min[1] + box.max[1]) / 2),
                             float((box.min[2] + box.max[2]) / 2));

    auto sideMaterial = std::make_shared<scene::MeshBasicMaterial>();
    sideMaterial->color = scene::Color{0, 1, 0, 1};
    sideMaterial->transparent = true;
    switch (m_mode) {
    case PointsChunkBoxVisualizationMode::innerFaces:
        sideMaterial->opacity = kChunkBoxFaceOpacity;
        sideMaterial->side = scene::Side::Back;
        break;
    case PointsChunkBoxVisualizationMode::outerFaces:
        sideMaterial->opacity = kChunkBoxFaceOpacity;
        sideMaterial->side = scene::Side::Double;
        break;
    default:
        sideMaterial->opacity = 0;
        sideMaterial->side = scene::Side::Front;
        break;
    }
    auto sides = std::make_shared<scene::Mesh>(scene::makeBoxGeometry(size.x(), size.y(), size.z()),
                                               sideMaterial);
    sides->geometry->setDrawRange(0, kChunkBoxSideIndexCount);
    sides->setPosition(centre.x(), centre.y(), centre.z());

    auto capMaterial = std::make_shared<scene::MeshBasicMaterial>();
    capMaterial->transparent = true;
    capMaterial->opacity = 0;
    capMaterial->wireframe = true;
    capMaterial->side = scene::Side::Double;
    auto caps = std::make_shared<scene::Mesh>(scene::makeBoxGeometry(size.x(), size.y(), size.z()),
                                              capMaterial);
    caps->geometry->setDrawRange(kChunkBoxSideIndexCount, kChunkBoxCapIndexCount);
    sides->add(caps);

    auto edgeMaterial = std::make_shared<scene::LineBasicMaterial>();
    edgeMaterial->color = scene::Color{1, 1, 1, 1};
    auto edges = std::make_shared<scene::Line>(chunkBoxEdgesGeometry(size), edgeMaterial,
                                               scene::LineMode::Segments);
    edges->renderOrder = 1;
    sides->add(edges);
    sides->updateMatrixWorld();
    return sides;
}

} // namespace annotation_editor
