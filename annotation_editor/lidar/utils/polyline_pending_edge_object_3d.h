#pragma once

#include "scene/core/object3d.h"

#include <Eigen/Core>

#include <memory>

namespace scene {
class BufferAttribute;
class LineSegments;
} // namespace scene

namespace annotation_editor {

// The edge that follows the pointer while a polyline is drawn: from the selected point to the
// pointer's position.
struct PolylinePendingEdge3d
{
    Eigen::Vector3f start = Eigen::Vector3f::Zero();
    Eigen::Vector3f pendingEdgeEnd = Eigen::Vector3f::Zero();

    bool operator==(const PolylinePendingEdge3d &) const = default;
};

// Draws one pending edge as a light grey line; its two positions are rewritten in place on
// every pointer move.
class PolylinePendingEdgeObject3d final : public scene::Object3D
{
public:
    static constexpr std::uint32_t kLineColorPendingEdge = 0xD2D4D9;

    [[nodiscard]] static std::shared_ptr<PolylinePendingEdgeObject3d>
    fromFigure(const PolylinePendingEdge3d &edge);

    [[nodiscard]] scene::ObjectKind kind() const override { return scene::ObjectKind::Group; }

    void updatePositions(const PolylinePendingEdge3d &edge);
    [[nodiscard]] const scene::BufferAttribute &positions() const { return *m_positions; }

private:
    std::shared_ptr<scene::BufferAttribute> m_positions;
    std::shared_ptr<scene::LineSegments> m_line;
};

} // namespace annotation_editor
