#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace annotation_editor {

using OctreeVector = std::array<double, 3>;

// The smallest axis-aligned box around the points inserted through a node.
struct OctreeContentBox
{
    OctreeVector min{0, 0, 0};
    OctreeVector max{0, 0, 0};
    bool operator==(const OctreeContentBox &) const = default;
};

// One cell of an octree approximation while it is built (double precision). Child slot s
// holds the child whose x half is high when s & 4, y half when s & 2 and z half when s & 1; a
// coordinate equal to the middle belongs to the low half. Children are indices into the tree's
// node array, -1 for an empty slot.
struct PointCloudApproximationOctreeNode
{
    std::array<std::int32_t, 8> children{-1, -1, -1, -1, -1, -1, -1, -1};
    OctreeVector minVertex{0, 0, 0};
    OctreeVector maxVertex{0, 0, 0};
    int depth = 1;
    int maxDepth = 1;
    std::optional<OctreeContentBox> contentBox;
    // Leaves: the running height of their points, each new point weighing half.
    std::optional<double> averageZ;

    [[nodiscard]] bool isLeaf() const { return depth == maxDepth; }
    [[nodiscard]] double middle(int axis) const
    {
        return (minVertex[static_cast<std::size_t>(axis)] +
                maxVertex[static_cast<std::size_t>(axis)]) /
               2;
    }
    // Both ends inclusive; a NaN coordinate is never contained.
    [[nodiscard]] bool containsPoint(const OctreeVector &point) const;
    // Grows the content box to the point and, on a leaf, moves the running height toward it.
    void ensureContentBoxFitsPoint(const OctreeVector &point);
    // The child slot of a point; std::logic_error "Unexpected condition. ..." with the point
    // and the cell when a coordinate is NaN.
    [[nodiscard]] int slotForPoint(const OctreeVector &point) const;
};

// An octree approximation being built: a flat array of nodes with the root at index 0.
class OctreeBuildTree
{
public:
    // The root cell; maxDepth is the depth of the leaves (the root has depth 1).
    OctreeBuildTree(const OctreeVector &minVertex, const OctreeVector &maxVertex, int maxDepth);

    [[nodiscard]] const std::vector<PointCloudApproximationOctreeNode> &nodes() const
    {
        return m_nodes;
    }
    [[nodiscard]] std::vector<PointCloudApproximationOctreeNode> &nodes() { return m_nodes; }
    [[nodiscard]] const PointCloudApproximationOctreeNode &root() const { return m_nodes.front(); }

    // The child of the node for the point's slot, created with the slot's cell when absent.
    // Throws std::logic_error "Node cannot have children, Depth: d. Max depth: m" on a leaf.
    std::int32_t getOrCreateChildNodeForPoint(std::int32_t node, const OctreeVector &point);
    // Adds the point to the root and every node down to a leaf, as long as the cells hold it.
    void insertPoint(const OctreeVector &point);
    // Moves every cell, content box and height by the offset.
    void translate(const OctreeVector &offset);

private:
    // Appends the child of the slot's cell (the parent's slot must be empty).
    std::int32_t createChild(std::int32_t node, int slot);

    std::vector<PointCloudApproximationOctreeNode> m_nodes;
};

} // namespace annotation_editor
