#include "annotation_editor/lidar/utils/cuboid_frame_batch.h"

#include "scene/core/raycaster.h"
#include "scene/materials/line_basic_material.h"
#include "scene/materials/mesh_basic_material.h"

#include <algorithm>
#include <cmath>

namespace annotation_editor {

namespace layout = cuboid_wireframe_layout;

std::optional<CuboidRaycastInfo>
CuboidInteractionInstancedMesh::cuboidRaycastInfo(const scene::Intersection &intersection) const
{
    const int instance = intersection.instanceId;
    if (instance < 0 || static_cast<std::size_t>(instance) >= m_raycastInfos.size())
        return std::nullopt;
    return m_raycastInfos[static_cast<std::size_t>(instance)];
}

void CuboidInteractionInstancedMesh::setRaycastInfoAt(
    std::size_t instance, const kestrum::common::LidarFrameKey &frameKey, const QUuid &objectId)
{
    if (m_raycastInfos.size() <= instance)
        m_raycastInfos.resize(instance + 1);
    m_raycastInfos[instance].emplace(CuboidRaycastInfo{frameKey, objectId});
}

CuboidFrameBatch::CuboidFrameBatch(std::shared_ptr<scene::BufferGeometry> unitBox,
                                   std::shared_ptr<scene::Material> invisibleMaterial, bool visible,
                                   std::size_t maxRaycastCapacity)
    : m_unitBox(std::move(unitBox)), m_invisibleMaterial(std::move(invisibleMaterial)),
      m_wireframeGeometry(std::make_shared<scene::BufferGeometry>()),
      m_frontFaceGeometry(std::make_shared<scene::BufferGeometry>()),
      m_maxRaycastCapacity(std::max(maxRaycastCapacity, kMinRaycastCapacity))
{
    auto lineMaterial = std::make_shared<scene::LineBasicMaterial>();
    lineMaterial->vertexColors = true;
    m_wireframe = std::make_shared<scene::LineSegments>(m_wireframeGeometry, lineMaterial);

    auto faceMaterial = std::make_shared<scene::MeshBasicMaterial>();
    faceMaterial->vertexColors = true;
    faceMaterial->opacity = 0.4f;
    faceMaterial->transparent = true;
    faceMaterial->side = scene::Side::Double;
    faceMaterial->depthWrite = false;
    m_frontFaces = std::make_shared<scene::Mesh>(m_frontFaceGeometry, faceMaterial);
    setVisible(visible);
}

bool CuboidFrameBatch::setCuboids(std::span<const PointCloudCuboidRenderInfo> infos,
                                  const ColorOf &colorOf, Scratch &scratch, bool visible)
{
    std::vector<Slot> cuboidSlots;
    cuboidSlots.reserve(infos.size());
    for (const auto &info : infos) {
        if (info.raycastInfo)
            cuboidSlots.push_back(
                {&info.cuboid, &info.raycastInfo->frameKey, info.raycastInfo->objectId});
        else
            cuboidSlots.push_back({&info.cuboid, nullptr, {}});
    }
    return setCuboids(std::span<const Slot>(cuboidSlots), colorOf, scratch, visible);
}

bool CuboidFrameBatch::setCuboids(std::span<const Slot> cuboidSlots, const ColorOf &colorOf,
                                  Scratch &scratch, bool visible)
{
    const std::size_t count = cuboidSlots.size();
    ensureCapacity(count);
    m_pickingRefused = count > m_maxRaycastCapacity;
    m_interactionMesh->clearRaycastInfo();
    m_wireBox = {};
    m_faceBox = {};
    for (std::size_t index = 0; index < count; ++index)
        writeCuboidAt(index, colorOf(*cuboidSlots[index].cuboid), cuboidSlots[index], scratch);
    m_interactionMesh->setCount(m_pickingRefused ? 0 : count);
    flagGeometriesDirty();
    setVisible(visible);
    return !m_pickingRefused;
}

void CuboidFrameBatch::setVisible(bool visible)
{
    m_wireframe->visible = visible;
    m_frontFaces->visible = visible;
}

SceneObjects CuboidFrameBatch::takeRemovedRaycastObjects()
{
    SceneObjects removed;
    removed.swap(m_removedRaycastObjects);
    return removed;
}

SceneObjects CuboidFrameBatch::objects() const
{
    SceneObjects objects{m_wireframe, m_frontFaces};
    if (m_interactionMesh)
        objects.push_back(m_interactionMesh);
    return objects;
}

void CuboidFrameBatch::ensureCapacity(std::size_t count)
{
    const auto makeFloats = [](std::size_t vertices) {
        return std::make_shared<scene::BufferAttribute>(scene::AttributeType::Float32, 3, vertices);
    };
    if (!m_wirePositions || m_wirePositions->count() != layout::kWireVertices * count) {
        m_wirePositions = makeFloats(layout::kWireVertices * count);
        m_wireColors = makeFloats(layout::kWireVertices * count);
        m_wireframeGeometry->setAttribute("position", m_wirePositions);
        m_wireframeGeometry->setAttribute("color", m_wireColors);
    }
    if (!m_facePositions || m_facePositions->count() != layout::kFaceVertices * count) {
        m_facePositions = makeFloats(layout::kFaceVertices * count);
        m_faceColors = makeFloats(layout::kFaceVertices * count);
        m_frontFaceGeometry->setAttribute("position", m_facePositions);
        m_frontFaceGeometry->setAttribute("color", m_faceColors);
    }
    ensureRaycastCapacity(count);
}

void CuboidFrameBatch::ensureRaycastCapacity(std::size_t count)
{
    if (m_interactionMesh &&
        (m_raycastCapacity >= count ||
         (count > m_maxRaycastCapacity && m_raycastCapacity == m_maxRaycastCapacity)))
        return;
    if (m_interactionMesh)
        m_removedRaycastObjects.push_back(m_interactionMesh);
    const std::size_t capacity =
        count > 0 ? std::clamp(count * 2, kMinRaycastCapacity, m_maxRaycastCapacity)
                  : kMinRaycastCapacity;
    m_interactionMesh =
        std::make_shared<CuboidInteractionInstancedMesh>(m_unitBox, m_invisibleMaterial, capacity);
    m_interactionMesh->setCount(std::min(count, capacity));
    m_interactionMesh->visible = false;
    m_raycastCapacity = capacity;
}

void CuboidFrameBatch::writeCuboidAt(std::size_t index, const scene::Color &color, const Slot &slot,
                                     Scratch &scratch)
{
    const auto &cuboid = *slot.cuboid;
    layout::writeCuboidMatrix(cuboid, scratch.matrix);
    layout::writeCorners(scratch.matrix, scratch.corners);
    const bool offsetFace = cuboid.offsetFace();
    float *wirePositions = m_wirePositions->values<float>().data() + layout::kWireFloats * index;
    float *facePositions = m_facePositions->values<float>().data() + layout::kFaceFloats * index;
    layout::writeWireframePositions(scratch.corners, offsetFace, wirePositions);
    layout::writeFacePositions(scratch.corners, offsetFace, facePositions);
    // A slot's vertices all carry one colour: a slot that already holds it is left alone.
    const auto writeSlotColor = [&color](float *out, std::size_t vertices) {
        if (out[0] != color.r || out[1] != color.g || out[2] != color.b)
            layout::writeColor(color, vertices, out);
    };
    writeSlotColor(m_wireColors->values<float>().data() + layout::kWireFloats * index,
                   layout::kWireVertices);
    writeSlotColor(m_faceColors->values<float>().data() + layout::kFaceFloats * index,
                   layout::kFaceVertices);
    // The unit cube's box turned and scaled: the centre plus or minus half the absolute
    // columns' sum.
    const scene::Vec3 halfExtent =
        scratch.matrix.block<3, 3>(0, 0).cwiseAbs().rowwise().sum() * 0.5f;
    const scene::Vec3 center = scratch.matrix.block<3, 1>(0, 3);
    m_wireBox.min = m_wireBox.min.cwiseMin(center - halfExtent);
    m_wireBox.max = m_wireBox.max.cwiseMax(center + halfExtent);
    // The face's four corners are its first three vertices and the fifth.
    for (const std::size_t vertex : {0, 1, 2, 4}) {
        const scene::Vec3 point = scene::Vec3::Map(facePositions + vertex * 3);
        m_faceBox.min = m_faceBox.min.cwiseMin(point);
        m_faceBox.max = m_faceBox.max.cwiseMax(point);
    }
    if (slot.frameKey && !m_pickingRefused) {
        m_interactionMesh->setMatrixAt(index, scratch.matrix);
        m_interactionMesh->setRaycastInfoAt(index, *slot.frameKey, slot.objectId);
    }
}

void CuboidFrameBatch::flagGeometriesDirty()
{
    m_wirePositions->markChanged();
    m_wireColors->markChanged();
    m_facePositions->markChanged();
    m_faceColors->markChanged();
    // Bounds from the corners: the box, and the furthest corner from its centre. A wireframe
    // corner is the start vertex of each bottom and top ring edge (vertices 0, 2, ..., 14).
    const auto sphereOf = [](const scene::Box3 &box, std::span<const float> positions,
                             std::size_t floatsPerCuboid,
                             std::initializer_list<std::size_t> vertices) {
        scene::Sphere sphere;
        if (box.isEmpty())
            return sphere;
        sphere.center = box.center();
        float maxSquared = 0.0f;
        for (std::size_t start = 0; start < positions.size(); start += floatsPerCuboid) {
            for (const std::size_t vertex : vertices) {
                const scene::Vec3 point = scene::Vec3::Map(positions.data() + start + vertex * 3);
                maxSquared = std::max(maxSquared, (point - sphere.center).squaredNorm());
            }
        }
        sphere.radius = std::sqrt(maxSquared);
        return sphere;
    };
    m_wireframeGeometry->setBoundingBox(m_wireBox);
    m_wireframeGeometry->setBoundingSphere(sphereOf(m_wireBox, m_wirePositions->values<float>(),
                                                    layout::kWireFloats,
                                                    {0, 2, 4, 6, 8, 10, 12, 14}));
    m_frontFaceGeometry->setBoundingBox(m_faceBox);
    m_frontFaceGeometry->setBoundingSphere(
        sphereOf(m_faceBox, m_facePositions->values<float>(), layout::kFaceFloats, {0, 1, 2, 4}));
    m_interactionMesh->markInstancesChanged();
}

} // namespace annotation_editor
