#include "annotation_editor/editor_3d/navigation/point_cloud_approximation_octree.h"

#include <cmath>
#include <map>
#include <utility>

namespace annotation_editor {

std::optional<scene::Vec3> octreeRayBoxPoint(const scene::Ray &ray, const scene::Box3 &box)
{
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float low = box.min[axis];
        const float high = box.max[axis];
        if (!(low <= high))
            return std::nullopt; // NaN bound or an inverted box
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        if (direction == 0.0f) {
            if (origin < low || origin > high)
                return std::nullopt;
            continue;
        }
        const float inverse = 1.0f / direction;
        float t0 = (low - origin) * inverse;
        float t1 = (high - origin) * inverse;
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return std::nullopt;
    }
    if (leave < 0.0f)
        return std::nullopt;
    if (!std::isfinite(enter) && !std::isfinite(leave))
        return std::nullopt;
    return ray.at(enter >= 0.0f ? enter : leave);
}

void NearestToRaySelection::offer(const std::optional<scene::Vec3> &candidate)
{
    if (!candidate)
        return;
    const float distance = m_ray.distanceSqToPoint(*candidate);
    if (distance < m_bestDistance) {
        m_bestDistance = distance;
        m_best = candidate;
    }
}

PointCloudApproximationOctree::PointCloudApproximationOctree(
    std::vector<ApproximationOctreeNode> nodes)
    : m_nodes(std::move(nodes)), m_averageKnown(m_nodes.size(), false)
{}

float PointCloudApproximationOctree::contentAverageZ(std::int32_t node)
{
    ApproximationOctreeNode &current = m_nodes[static_cast<std::size_t>(node)];
    if (current.isLeaf() || m_averageKnown[static_cast<std::size_t>(node)])
        return current.averageZ;
    float sum = 0;
    int count = 0;
    for (const std::int32_t child : current.children) {
        if (child < 0)
            continue;
        sum += contentAverageZ(child);
        ++count;
    }
    current.averageZ =
        count > 0 ? sum / static_cast<float>(count) : std::numeric_limits<float>::quiet_NaN();
    m_averageKnown[static_cast<std::size_t>(node)] = true;
    return current.averageZ;
}

scene::Box3 PointCloudApproximationOctree::contentBoxForIntersection(std::int32_t node) const
{
    const ApproximationOctreeNode &current = m_nodes[static_cast<std::size_t>(node)];
    if (!current.contentBox)
        return current.cell;
    const scene::Vec3 margin = scene::Vec3::Constant(kContentBoxMargin);
    return scene::Box3{current.contentBox->min - margin, current.contentBox->max + margin};
}

std::optional<scene::Vec3>
PointCloudApproximationOctree::intersectPrimaryContent(const scene::Ray &ray) const
{
    if (m_nodes.empty())
        return std::nullopt;
    return intersectNode(0, ray);
}

std::optional<scene::Vec3> PointCloudApproximationOctree::intersectNode(std::int32_t node,
                                                                        const scene::Ray &ray) const
{
    const scene::Box3 box = contentBoxForIntersection(node);
    const ApproximationOctreeNode &current = m_nodes[static_cast<std::size_t>(node)];
    if (current.isLeaf())
        return octreeRayBoxPoint(ray, box);
    if (!octreeRayBoxPoint(ray, box))
        return std::nullopt;
    NearestToRaySelection selection(ray);
    for (const std::int32_t child : current.children)
        if (child >= 0)
            selection.offer(intersectNode(child, ray));
    return selection.best();
}

std::vector<std::int32_t> PointCloudApproximationOctree::depthFirstOrder() const
{
    std::vector<std::int32_t> order;
    if (m_nodes.empty())
        return order;
    order.reserve(m_nodes.size());
    std::vector<std::int32_t> pending{0};
    while (!pending.empty()) {
        const std::int32_t node = pending.back();
        pending.pop_back();
        order.push_back(node);
        const auto &children = m_nodes[static_cast<std::size_t>(node)].children;
        for (auto slot = children.rbegin(); slot != children.rend(); ++slot)
            if (*slot >= 0)
                pending.push_back(*slot);
    }
    return order;
}

float PointCloudApproximationOctree::contentArea(std::int32_t node) const
{
    const scene::Box3 box = contentBoxForIntersection(node);
    return std::abs((box.max.x() - box.min.x()) * (box.max.y() - box.min.y()));
}

const std::vector<scene::Box3> &PointCloudApproximationOctree::fallbackInteractionBoxes()
{
    if (m_fallbackBoxes)
        return *m_fallbackBoxes;
    // Columns keyed by the cell's lower x and y, in the order of their first cell.
    std::map<std::pair<float, float>, std::size_t> columnOf;
    std::vector<std::pair<std::int32_t, float>> kept; // node, content area
    for (const std::int32_t node : depthFirstOrder()) {
        const ApproximationOctreeNode &current = m_nodes[static_cast<std::size_t>(node)];
        if (current.depth != kFallbackDepth)
            continue;
        const float area = contentArea(node);
        const auto key = std::make_pair(current.cell.min.x(), current.cell.min.y());
        const auto [found, inserted] = columnOf.try_emplace(key, kept.size());
        if (inserted)
            kept.emplace_back(node, area);
        else if (area > kept[found->second].second)
            kept[found->second] = {node, area};
    }

    std::vector<scene::Box3> boxes;
    boxes.reserve(kept.size());
    for (const auto &[node, area] : kept) {
        std::int32_t chosen = -1;
        float chosenArea = -std::numeric_limits<float>::infinity();
        for (const std::int32_t child : m_nodes[static_cast<std::size_t>(node)].children) {
            if (child < 0)
                continue;
            const float childArea = contentArea(child);
            if (childArea > chosenArea) {
                chosen = child;
                chosenArea = childArea;
            }
        }
        const float height = contentAverageZ(chosen >= 0 ? chosen : node);
        const ApproximationOctreeNode &current = m_nodes[static_cast<std::size_t>(node)];
        boxes.push_back(
            scene::Box3{scene::Vec3(current.cell.min.x(), current.cell.min.y(), height),
                        scene::Vec3(current.cell.max.x(), current.cell.max.y(), height)});
    }
    m_fallbackBoxes = std::move(boxes);
    return *m_fallbackBoxes;
}

std::optional<scene::Vec3>
PointCloudApproximationOctree::intersectFallbackInteractionBoxes(const scene::Ray &ray)
{
    NearestToRaySelection selection(ray);
    for (const scene::Box3 &box : fallbackInteractionBoxes())
        selection.offer(octreeRayBoxPoint(ray, box));
    return selection.best();
}

std::vector<scene::Box3> PointCloudApproximationOctree::primaryContentBoxesForDebugging() const
{
    std::vector<scene::Box3> boxes;
    for (const std::int32_t node : depthFirstOrder())
        if (m_nodes[static_cast<std::size_t>(node)].isLeaf())
            boxes.push_back(contentBoxForIntersection(node));
    return boxes;
}

} // namespace annotation_editor
