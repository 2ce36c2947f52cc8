#pragma once

#include "annotation_editor/editor_3d/navigation/approximation_octree_node.h"

#include "scene/math/ray.h"

#include <limits>
#include <optional>
#include <vector>

namespace annotation_editor {

// The standard slab test: where the ray enters the box, or where it leaves when its origin is
// inside; none when the box is missed, lies behind the origin or has a NaN bound.
[[nodiscard]] std::optional<scene::Vec3> octreeRayBoxPoint(const scene::Ray &ray,
                                                           const scene::Box3 &box);

// Keeps the candidate nearest to a ray (squared distance to the ray's nearest point, its
// origin for a candidate behind it); the earlier candidate wins a tie.
class NearestToRaySelection
{
public:
    explicit NearestToRaySelection(const scene::Ray &ray) : m_ray(ray) {}
    void offer(const std::optional<scene::Vec3> &candidate);
    [[nodiscard]] const std::optional<scene::Vec3> &best() const { return m_best; }

private:
    const scene::Ray &m_ray;
    std::optional<scene::Vec3> m_best;
    float m_bestDistance = std::numeric_limits<float>::infinity();
};

// One frame's octree approximation on the UI thread, with the ray queries of navigation. The
// grown content boxes and the fallback boxes are derived from the nodes; queries are not
// re-entrant (they fill caches).
class PointCloudApproximationOctree final
{
public:
    // Content boxes are grown by this on every side for ray tests.
    static constexpr float kContentBoxMargin = 0.1f;
    // The depth of the cells whose columns give the fallback boxes.
    static constexpr int kFallbackDepth = 5;

    // The nodes with the root first; children indices must lie in range (as the flat
    // marshaller guarantees).
    explicit PointCloudApproximationOctree(std::vector<ApproximationOctreeNode> nodes);

    [[nodiscard]] const std::vector<ApproximationOctreeNode> &nodes() const { return m_nodes; }

    // The leaf's running height; for an inner node the mean of its children's values (NaN
    // without children), computed once.
    [[nodiscard]] float contentAverageZ(std::int32_t node);
    // The content box grown by the margin, or the cell when the node has no content box.
    [[nodiscard]] scene::Box3 contentBoxForIntersection(std::int32_t node) const;

    // The nearest-to-the-ray point of the leaves' grown content boxes, descending only into
    // nodes whose grown content box the ray meets.
    [[nodiscard]] std::optional<scene::Vec3> intersectPrimaryContent(const scene::Ray &ray) const;
    // One flat box per column of cells at the fallback depth: the footprint of the column's
    // cell with the largest content footprint, at the height of that cell's child with the
    // largest content footprint.
    [[nodiscard]] const std::vector<scene::Box3> &fallbackInteractionBoxes();
    [[nodiscard]] std::optional<scene::Vec3>
    intersectFallbackInteractionBoxes(const scene::Ray &ray);
    // The grown content box of every leaf, depth first.
    [[nodiscard]] std::vector<scene::Box3> primaryContentBoxesForDebugging() const;

private:
    [[nodiscard]] std::optional<scene::Vec3> intersectNode(std::int32_t node,
                                                           const scene::Ray &ray) const;
    // Depth-first pre-order from the root, children in slot order.
    [[nodiscard]] std::vector<std::int32_t> depthFirstOrder() const;
    [[nodiscard]] float contentArea(std::int32_t node) const;

    std::vector<ApproximationOctreeNode> m_nodes;
    std::vector<bool> m_averageKnown;
    std::optional<std::vector<scene::Box3>> m_fallbackBoxes;
};

} // namespace annotation_editor
