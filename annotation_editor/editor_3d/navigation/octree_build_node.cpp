#include "annotation_editor/editor_3d/navigation/octree_build_node.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace annotation_editor {

namespace {

QString octreeBuildNumberText(double value)
{
    return QString::number(value, 'g', 17);
}

} // namespace

bool PointCloudApproximationOctreeNode::containsPoint(const OctreeVector &point) const
{
    for (std::size_t axis = 0; axis < 3; ++axis)
        if (!(minVertex[axis] <= point[axis] && point[axis] <= maxVertex[axis]))
            return false;
    return true;
}

void PointCloudApproximationOctreeNode::ensureContentBoxFitsPoint(const OctreeVector &point)
{
    if (isLeaf())
        averageZ = averageZ ? (*averageZ + point[2]) / 2 : point[2];
    if (!contentBox) {
        contentBox = OctreeContentBox{point, point};
        return;
    }
    for (std::size_t axis = 0; axis < 3; ++axis) {
        contentBox->min[axis] = std::min(contentBox->min[axis], point[axis]);
        contentBox->max[axis] = std::max(contentBox->max[axis], point[axis]);
    }
}

int PointCloudApproximationOctreeNode::slotForPoint(const OctreeVector &point) const
{
    if (std::isnan(point[0]) || std::isnan(point[1]) || std::isnan(point[2])) {
        QString text = QStringLiteral("Unexpected condition.\n    Point: (%1, %2, %3)")
                           .arg(octreeBuildNumberText(point[0]), octreeBuildNumberText(point[1]),
                                octreeBuildNumberText(point[2]));
        const char *const names[] = {"minVertexX", "minVertexY", "minVertexZ",
                                     "maxVertexX", "maxVertexY", "maxVertexZ",
                                     "middleX",    "middleY",    "middleZ"};
        const double values[] = {minVertex[0], minVertex[1], minVertex[2],
                                 maxVertex[0], maxVertex[1], maxVertex[2],
                                 middle(0),    middle(1),    middle(2)};
        for (int i = 0; i < 9; ++i)
            text += QStringLiteral("\n    %1: %2")
                        .arg(QLatin1String(names[i]), octreeBuildNumberText(values[i]));
        text += QStringLiteral("\n      ");
        throw std::logic_error(text.toStdString());
    }
    return (point[0] > middle(0) ? 4 : 0) + (point[1] > middle(1) ? 2 : 0) +
           (point[2] > middle(2) ? 1 : 0);
}

OctreeBuildTree::OctreeBuildTree(const OctreeVector &minVertex, const OctreeVector &maxVertex,
                                 int maxDepth)
{
    PointCloudApproximationOctreeNode root;
    root.minVertex = minVertex;
    root.maxVertex = maxVertex;
    root.depth = 1;
    root.maxDepth = maxDepth;
    m_nodes.push_back(root);
}

std::int32_t OctreeBuildTree::getOrCreateChildNodeForPoint(std::int32_t node,
                                                           const OctreeVector &point)
{
    const PointCloudApproximationOctreeNode &parent = m_nodes[static_cast<std::size_t>(node)];
    if (parent.isLeaf())
        throw std::logic_error("Node cannot have children, Depth: " + std::to_string(parent.depth) +
                               ". Max depth: " + std::to_string(parent.maxDepth));
    const int slot = parent.slotForPoint(point);
    if (const std::int32_t existing = parent.children[static_cast<std::size_t>(slot)];
        existing >= 0)
        return existing;
    return createChild(node, slot);
}

std::int32_t OctreeBuildTree::createChild(std::int32_t node, int slot)
{
    const PointCloudApproximationOctreeNode &parent = m_nodes[static_cast<std::size_t>(node)];
    PointCloudApproximationOctreeNode child;
    for (int axis = 0; axis < 3; ++axis) {
        const auto a = static_cast<std::size_t>(axis);
        const bool high = (slot >> (2 - axis)) & 1;
        child.minVertex[a] = high ? parent.middle(axis) : parent.minVertex[a];
        child.maxVertex[a] = high ? parent.maxVertex[a] : parent.middle(axis);
    }
    child.depth = parent.depth + 1;
    child.maxDepth = parent.maxDepth;
    const auto index = static_cast<std::int32_t>(m_nodes.size());
    m_nodes[static_cast<std::size_t>(node)].children[static_cast<std::size_t>(slot)] = index;
    m_nodes.push_back(child);
    return index;
}

void OctreeBuildTree::insertPoint(const OctreeVector &point)
{
    std::int32_t node = 0;
    for (;;) {
        PointCloudApproximationOctreeNode &current = m_nodes[static_cast<std::size_t>(node)];
        // A NaN coordinate is never contained, so the slot below is always defined.
        if (!current.containsPoint(point))
            return;
        current.ensureContentBoxFitsPoint(point);
        if (current.isLeaf())
            return;
        const int slot = (point[0] > current.middle(0) ? 4 : 0) +
                         (point[1] > current.middle(1) ? 2 : 0) +
                         (point[2] > current.middle(2) ? 1 : 0);
        const std::int32_t child = current.children[static_cast<std::size_t>(slot)];
        node = child >= 0 ? child : createChild(node, slot);
    }
}

void OctreeBuildTree::translate(const OctreeVector &offset)
{
    for (PointCloudApproximationOctreeNode &node : m_nodes) {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            node.minVertex[axis] += offset[axis];
            node.maxVertex[axis] += offset[axis];
            if (node.contentBox) {
                node.contentBox->min[axis] += offset[axis];
                node.contentBox->max[axis] += offset[axis];
            }
        }
        if (node.averageZ)
            *node.averageZ += offset[2];
    }
}

} // namespace annotation_editor
