#pragma once

#include "scene/math/color.h"
#include "scene/math/scene_math.h"

#include <array>
#include <cstddef>

namespace kestrum::common::pointcloud {
class PointCloudCuboid;
}

namespace annotation_editor {

// How one cuboid is written into flat vertex buffers: 28 wireframe vertices (the twelve edges
// of the unit cube's corners 0..7 — bottom ring, top ring, uprights — then a two-segment
// heading mark on the top face pointing at the front face) and 6 front-face vertices (two
// triangles). The front face is +x, or +y when the cuboid's offsetFace flag is set.
namespace cuboid_wireframe_layout {

inline constexpr std::size_t kWireVertices = 28;
inline constexpr std::size_t kFaceVertices = 6;
inline constexpr std::size_t kWireFloats = kWireVertices * 3;
inline constexpr std::size_t kFaceFloats = kFaceVertices * 3;

using Corners = std::array<scene::Vec3, 8>;

// Rotation by the cuboid's world rotation, scale by (dx, dy, dz), translation to its world
// position; the cached world pose is used.
void writeCuboidMatrix(const kestrum::common::pointcloud::PointCloudCuboid &cuboid,
                       scene::Mat4 &matrix);
// The unit-cube corners (each coordinate ±0.5) transformed by the matrix.
void writeCorners(const scene::Mat4 &matrix, Corners &corners);
// 84 floats.
void writeWireframePositions(const Corners &corners, bool offsetFace, float *out);
// 18 floats.
void writeFacePositions(const Corners &corners, bool offsetFace, float *out);
void writeColor(const scene::Color &color, std::size_t vertices, float *out);

} // namespace cuboid_wireframe_layout

} // namespace annotation_editor
