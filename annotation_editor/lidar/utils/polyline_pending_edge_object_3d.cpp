#include "annotation_editor/lidar/utils/polyline_pending_edge_object_3d.h"

#include "scene/core/buffer_attribute.h"
#include "scene/core/buffer_geometry.h"
#include "scene/materials/line_basic_material.h"
#include "scene/objects/line.h"

namespace annotation_editor {

std::shared_ptr<PolylinePendingEdgeObject3d>
PolylinePendingEdgeObject3d::fromFigure(const PolylinePendingEdge3d &edge)
{
    auto object = std::make_shared<PolylinePendingEdgeObject3d>();
    object->m_positions =
        std::make_shared<scene::BufferAttribute>(scene::AttributeType::Float32, 3, 2);
    object->updatePositions(edge);
    auto geometry = std::make_shared<scene::BufferGeometry>();
    geometry->setAttribute("position", object->m_positions);
    auto material = std::make_shared<scene::LineBasicMaterial>();
    material->color = scene::Color::fromHex(kLineColorPendingEdge);
    object->m_line = std::make_shared<scene::LineSegments>(geometry, material);
    object->add(object->m_line);
    return object;
}

void PolylinePendingEdgeObject3d::updatePositions(const PolylinePendingEdge3d &edge)
{
    m_positions->setVec3(0, edge.start);
    m_positions->setVec3(1, edge.pendingEdgeEnd);
    m_positions->markChanged();
}

} // namespace annotation_editor
