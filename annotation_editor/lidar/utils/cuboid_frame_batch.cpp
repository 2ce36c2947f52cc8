#include "annotation_editor/lidar/utils/cuboid_frame_batch.h"

#include "scene/core/raycaster.h"
#include "scene/materials/line_basic_material.h"
#include "scene/materials/mesh_basic_material.h"

#include <algorithm>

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

void CuboidInteractionInstancedMesh::setRaycastInfoAt(std::size_t instance,
                                                      const CuboidRaycastInfo &info)
{
    if (m_raycastInfos.size() <= instance)
        m_raycastInfos.resize(instance + 1);
    m_raycastInfos[instance] = info;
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
    const std::size_t count = infos.size();
    ensureCapacity(count);
    m_pickingRefused = count > m_maxRaycastCapacity;
    m_interactionMesh->clearRaycastInfo();
    for (std::size_t slot = 0; slot < count; ++slot)
        writeCuboidAt(slot, colorOf(infos[slot].cuboid), infos[slot], scratch);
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

void CuboidFrameBatch::writeCuboidAt(std::size_t slot, const scene::Color &color,
                                     const PointCloudCuboidRenderInfo &info, Scratch &scratch)
{
    layout::writeCuboidMatrix(info.cuboid, scratch.matrix);
    layout::writeCorners(scratch.matrix, scratch.corners);
    const bool offsetFace = info.cuboid.offsetFace();
    auto wirePositions = m_wirePositions->values<float>();
    auto wireColors = m_wireColors->values<float>();
    auto facePositions = m_facePositions->values<float>();
    auto faceColors = m_faceColors->values<float>();
    layout::writeWireframePositions(scratch.corners, offsetFace,
                                    wirePositions.data() + layout::kWireFloats * slot);
    layout::writeFacePositions(scratch.corners, offsetFace,
                               facePositions.data() + layout::kFaceFloats * slot);
    layout::writeColor(color, layout::kWireVertices,
                       wireColors.data() + layout::kWireFloats * slot);
    layout::writeColor(color, layout::kFaceVertices,
                       faceColors.data() + layout::kFaceFloats * slot);
    if (info.raycastInfo && !m_pickingRefused) {
        m_interactionMesh->setMatrixAt(slot, scratch.matrix);
        m_interactionMesh->setRaycastInfoAt(slot, *info.raycastInfo);
    }
}

void CuboidFrameBatch::flagGeometriesDirty()
{
    m_wirePositions->markChanged();
    m_wireColors->markChanged();
    m_facePositions->markChanged();
    m_faceColors->markChanged();
    m_wireframeGeometry->computeBounds();
    m_frontFaceGeometry->computeBounds();
    m_interactionMesh->markInstancesChanged();
}

} // namespace annotation_editor
