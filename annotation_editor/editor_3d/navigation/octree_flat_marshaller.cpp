#include "annotation_editor/editor_3d/navigation/octree_flat_marshaller.h"

#include "annotation_editor/editor_3d/navigation/octree_build_node.h"
#include "annotation_editor/editor_3d/navigation/point_cloud_to_octree_converter.h"

#include <QtEndian>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace annotation_editor {

namespace {

constexpr std::uint32_t kOctreeAbsentBits = 0xFFC00000u;
// Field offsets inside a record.
constexpr qsizetype kOctreeContentOffset = 24;
constexpr qsizetype kOctreeAverageOffset = 48;
constexpr qsizetype kOctreeDepthOffset = 52;
constexpr qsizetype kOctreeMaxDepthOffset = 56;
constexpr qsizetype kOctreeChildrenOffset = 60;

void writeOctreeFloat(char *at, double value)
{
    qToLittleEndian(std::bit_cast<std::uint32_t>(static_cast<float>(value)), at);
}

void writeOctreeAbsent(char *at)
{
    qToLittleEndian(kOctreeAbsentBits, at);
}

void writeOctreeInt(char *at, std::int32_t value)
{
    qToLittleEndian(value, at);
}

float readOctreeFloat(const char *at)
{
    return std::bit_cast<float>(qFromLittleEndian<std::uint32_t>(at));
}

std::int32_t readOctreeInt(const char *at)
{
    return qFromLittleEndian<std::int32_t>(at);
}

} // namespace

QByteArray OctreePointCloudApproximationNodeFlatMarshaller::marshal(const OctreeBuildTree &tree)
{
    const auto &nodes = tree.nodes();
    // Depth-first pre-order numbers, children in slot order.
    std::vector<std::int32_t> order;
    order.reserve(nodes.size());
    std::vector<std::int32_t> number(nodes.size(), -1);
    std::vector<std::int32_t> pending{0};
    while (!pending.empty()) {
        const std::int32_t node = pending.back();
        pending.pop_back();
        number[static_cast<std::size_t>(node)] = static_cast<std::int32_t>(order.size());
        order.push_back(node);
        const auto &children = nodes[static_cast<std::size_t>(node)].children;
        for (auto slot = children.rbegin(); slot != children.rend(); ++slot)
            if (*slot >= 0)
                pending.push_back(*slot);
    }

    QByteArray bytes(kHeaderSize + kRecordSize * static_cast<qsizetype>(order.size()),
                     Qt::Uninitialized);
    writeOctreeInt(bytes.data(), static_cast<std::int32_t>(order.size()));
    char *record = bytes.data() + kHeaderSize;
    for (const std::int32_t index : order) {
        const PointCloudApproximationOctreeNode &node = nodes[static_cast<std::size_t>(index)];
        for (std::size_t axis = 0; axis < 3; ++axis) {
            writeOctreeFloat(record + 4 * axis, node.minVertex[axis]);
            writeOctreeFloat(record + 12 + 4 * axis, node.maxVertex[axis]);
            char *content = record + kOctreeContentOffset;
            if (node.contentBox) {
                writeOctreeFloat(content + 4 * axis, node.contentBox->min[axis]);
                writeOctreeFloat(content + 12 + 4 * axis, node.contentBox->max[axis]);
            } else {
                writeOctreeAbsent(content + 4 * axis);
                writeOctreeAbsent(content + 12 + 4 * axis);
            }
        }
        if (node.averageZ)
            writeOctreeFloat(record + kOctreeAverageOffset, *node.averageZ);
        else
            writeOctreeAbsent(record + kOctreeAverageOffset);
        writeOctreeInt(record + kOctreeDepthOffset, node.depth);
        writeOctreeInt(record + kOctreeMaxDepthOffset, node.maxDepth);
        for (std::size_t slot = 0; slot < 8; ++slot) {
            const std::int32_t child = node.children[slot];
            writeOctreeInt(record + kOctreeChildrenOffset + 4 * static_cast<qsizetype>(slot),
                           child >= 0 ? number[static_cast<std::size_t>(child)] : -1);
        }
        record += kRecordSize;
    }
    return bytes;
}

std::vector<ApproximationOctreeNode>
OctreePointCloudApproximationNodeFlatMarshaller::unmarshal(const QVariant &message)
{
    if (message.typeId() != QMetaType::QByteArray)
        throw std::logic_error(std::string("Unsupported wire type for octree: ") +
                               (message.isValid() ? message.typeName() : "Null"));
    const QByteArray bytes = message.toByteArray();
    return unmarshalBytes(bytes);
}

std::vector<ApproximationOctreeNode>
OctreePointCloudApproximationNodeFlatMarshaller::unmarshalBytes(QByteArrayView bytes)
{
    if (bytes.size() < kHeaderSize + kRecordSize)
        throw OctreeFormatError("An octree buffer holds at least one node");
    const std::int32_t count = readOctreeInt(bytes.data());
    if (count < 1 || (bytes.size() - kHeaderSize) % kRecordSize != 0 ||
        (bytes.size() - kHeaderSize) / kRecordSize != count)
        throw OctreeFormatError("The octree buffer's length does not match its node count");

    std::vector<ApproximationOctreeNode> nodes(static_cast<std::size_t>(count));
    const char *record = bytes.data() + kHeaderSize;
    for (std::int32_t i = 0; i < count; ++i, record += kRecordSize) {
        ApproximationOctreeNode &node = nodes[static_cast<std::size_t>(i)];
        float values[13];
        for (int field = 0; field < 13; ++field)
            values[field] = readOctreeFloat(record + 4 * field);
        node.cell.min = scene::Vec3(values[0], values[1], values[2]);
        node.cell.max = scene::Vec3(values[3], values[4], values[5]);
        const float *content = values + 6;
        if (!std::isnan(content[0]) && !std::isnan(content[1]) && !std::isnan(content[2]) &&
            !std::isnan(content[3]) && !std::isnan(content[4]) && !std::isnan(content[5])) {
            scene::Box3 box;
            for (int axis = 0; axis < 3; ++axis) {
                box.min[axis] = std::min(content[axis], content[axis + 3]);
                box.max[axis] = std::max(content[axis], content[axis + 3]);
            }
            node.contentBox = box;
        }
        node.averageZ = values[12];
        node.depth = readOctreeInt(record + kOctreeDepthOffset);
        node.maxDepth = readOctreeInt(record + kOctreeMaxDepthOffset);
        for (std::size_t slot = 0; slot < 8; ++slot)
            node.children[slot] =
                readOctreeInt(record + kOctreeChildrenOffset + 4 * static_cast<qsizetype>(slot));
    }

    const ApproximationOctreeNode &root = nodes.front();
    if (root.depth != 1 || root.maxDepth < 1 ||
        root.maxDepth > PointCloudToOctreeConverter::kMaxSupportedDepth)
        throw OctreeFormatError("The octree's root must have depth 1 and a supported maxDepth");
    for (std::int32_t i = 0; i < count; ++i) {
        const ApproximationOctreeNode &node = nodes[static_cast<std::size_t>(i)];
        for (const std::int32_t child : node.children) {
            if (child < 0)
                continue;
            if (child <= i || child >= count)
                throw OctreeFormatError("An octree child number is out of range");
            const ApproximationOctreeNode &childNode = nodes[static_cast<std::size_t>(child)];
            if (childNode.maxDepth != node.maxDepth || childNode.depth != node.depth + 1 ||
                childNode.depth > childNode.maxDepth)
                throw OctreeFormatError("An octree child has an inconsistent depth");
        }
    }
    return nodes;
}

} // namespace annotation_editor
