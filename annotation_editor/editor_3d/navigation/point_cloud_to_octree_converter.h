#pragma once

#include "annotation_editor/editor_3d/navigation/octree_build_node.h"

#include <cstdint>
#include <span>

namespace annotation_editor {

// Builds the octree approximation of one frame from its sensor-relative half-float positions.
class PointCloudToOctreeConverter final
{
public:
    // Deepest tree a request may ask for; deeper cells than this are far below a lidar's
    // precision.
    static constexpr int kMaxSupportedDepth = 24;

    // The root is the cube around the finite points (side: their largest extent + 0.001);
    // every finite point reaches a leaf at depth maxDepth; the tree is then moved by the
    // sensor position into world coordinates. Without a finite point the root's cell is NaN
    // and it has no content. std::invalid_argument for maxDepth outside 1..kMaxSupportedDepth.
    [[nodiscard]] static OctreeBuildTree
    approximatePointCloudWithOctree(int maxDepth, std::span<const std::uint16_t> points,
                                    const OctreeVector &sensorPosition);
};

} // namespace annotation_editor
