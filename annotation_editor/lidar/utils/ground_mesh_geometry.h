#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace kestrum::common {
class GroundSurface;
} // namespace kestrum::common

namespace scene {
class BufferGeometry;
} // namespace scene

namespace annotation_editor {

using GroundColor = std::array<float, 3>;

// Elevation colour of a height within [minHeight, maxHeight]: dark green at the bottom, green
// (0.34, 0.55, 0.28) in the middle, sand at the top; the middle for a range under 1e-6.
[[nodiscard]] GroundColor groundElevationColor(double height, double minHeight, double maxHeight);

// The ground mesh of a surface: one vertex per cell with a height (row-major), two triangles
// per 2 x 2 block of cells that all have heights.
struct GroundMeshGeometry
{
    std::shared_ptr<scene::BufferGeometry> geometry;
    // Vertex index of every cell, -1 for cells without a height.
    std::vector<std::int32_t> cellVertexIndex;
    double minHeight = 0;
    double maxHeight = 0;
};

// Null geometry with 2 vertices or fewer or without a triangle.
[[nodiscard]] GroundMeshGeometry
buildGroundMeshGeometry(const kestrum::common::GroundSurface &surface);

// Writes the unit normal of every cell with a height, in vertex order, from the slopes to its
// neighbours (central where both exist, one-sided at borders and gaps, flat when isolated).
void computeGroundNormals(const kestrum::common::GroundSurface &surface, std::span<float> normals);

// Whether the two surfaces have the same grid and the same cells with heights.
[[nodiscard]] bool sameGroundTopology(const kestrum::common::GroundSurface &a,
                                      const kestrum::common::GroundSurface &b);

} // namespace annotation_editor
