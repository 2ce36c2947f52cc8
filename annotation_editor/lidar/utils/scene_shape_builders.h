#pragma once

#include "scene/math/scene_math.h"

#include <memory>
#include <span>

namespace scene {
class BufferGeometry;
} // namespace scene

namespace annotation_editor {

// A flat disc of the radius in the XY plane around the origin, facing +Z: a centre vertex and
// segments + 1 rim vertices ("position", "normal", "uv"), one triangle per segment.
[[nodiscard]] std::shared_ptr<scene::BufferGeometry> makeDiscGeometry(float radius, int segments);

// A flat annulus in the XY plane around the origin between the two radii, facing +Z.
[[nodiscard]] std::shared_ptr<scene::BufferGeometry>
makeRingGeometry(float innerRadius, float outerRadius, int segments);

// The side of a cylinder along Z (no caps) of the radius, from z = -height/2 to +height/2.
[[nodiscard]] std::shared_ptr<scene::BufferGeometry>
makeOpenCylinderGeometry(float radius, float height, int radialSegments);

// A line geometry ("position") through the points, in order.
[[nodiscard]] std::shared_ptr<scene::BufferGeometry>
makeLineGeometry(std::span<const scene::Vec3> points);

} // namespace annotation_editor
