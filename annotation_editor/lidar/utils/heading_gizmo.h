#pragma once

#include "scene/math/color.h"
#include "scene/math/scene_math.h"

#include <memory>

namespace scene {
class BufferGeometry;
class ShaderMaterial;
} // namespace scene

namespace annotation_editor {

// The heading gizmo of the ego path: a 1-unit cross bar along y, a 1-unit shaft along +x and
// two barbs at its tip, drawn at a size that keeps the shaft at targetNdc of the normalised
// device height (4 % of the viewport height for 0.08) until that would need more than
// maxWorldUnit metres.
inline constexpr float kHeadingGizmoTargetNdc = 0.08f;
inline constexpr float kHeadingGizmoMaxWorldUnit = 1.0f;

// Four line segments in local units.
[[nodiscard]] std::shared_ptr<scene::BufferGeometry> makeHeadingGizmoGeometry();
// Drawn over everything (no depth test or writes) in the colour.
[[nodiscard]] std::shared_ptr<scene::ShaderMaterial>
makeHeadingGizmoMaterial(const scene::Color &color);
// The length in metres of one gizmo unit for an ego origin under modelView seen through the
// projection: min(targetNdc * max(w, 0) / projection(1, 1), maxWorldUnit), w being the clip
// w of the origin. The vertex shader computes the same.
[[nodiscard]] float headingGizmoWorldUnit(const scene::Mat4 &projection,
                                          const scene::Mat4 &modelView,
                                          float targetNdc = kHeadingGizmoTargetNdc,
                                          float maxWorldUnit = kHeadingGizmoMaxWorldUnit);

} // namespace annotation_editor
