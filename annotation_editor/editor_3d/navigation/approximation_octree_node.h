#pragma once

#include "scene/math/box3.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

namespace annotation_editor {

// One cell of an octree approximation as the UI thread keeps it: single precision, children
// as indices into the tree's node array (-1 for an empty slot, always above the parent's).
struct ApproximationOctreeNode
{
    scene::Box3 cell;
    // The box the node's points occupy; none for a node no point reached.
    std::optional<scene::Box3> contentBox;
    // Leaves: the running height of their points; NaN when absent. Inner nodes cache their
    // contentAverageZ here.
    float averageZ = std::numeric_limits<float>::quiet_NaN();
    std::array<std::int32_t, 8> children{-1, -1, -1, -1, -1, -1, -1, -1};
    std::int32_t depth = 1;
    std::int32_t maxDepth = 1;

    [[nodiscard]] bool isLeaf() const { return depth == maxDepth; }
};

} // namespace annotation_editor
