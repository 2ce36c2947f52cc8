#pragma once

#include "annotation_editor/editor_3d/navigation/approximation_octree_node.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QVariant>

#include <stdexcept>
#include <vector>

namespace annotation_editor {

class OctreeBuildTree;

// A flat octree buffer that cannot be read; nothing of it is used.
class OctreeFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The flat little-endian form in which an octree approximation crosses threads: the node
// count N (int32), then N records of 92 bytes in depth-first pre-order (node, then the
// subtrees of slots 0 to 7): the cell's min and max corners, the content box's min and max
// corners (NaN without one), averageZ (NaN when absent) as float32, depth and maxDepth as
// int32 and the eight children's record numbers (-1 for none).
class OctreePointCloudApproximationNodeFlatMarshaller final
{
public:
    static constexpr qsizetype kRecordSize = 92;
    static constexpr qsizetype kHeaderSize = 4;

    [[nodiscard]] static QByteArray marshal(const OctreeBuildTree &tree);
    // std::logic_error "Unsupported wire type for octree: <type>" unless the message holds a
    // QByteArray; otherwise as unmarshalBytes.
    [[nodiscard]] static std::vector<ApproximationOctreeNode> unmarshal(const QVariant &message);
    // The nodes in record order (root first). OctreeFormatError unless the length is 4 + 92 N
    // with N >= 1, the root has depth 1 and every child number lies after its parent's, in
    // range, with the parent's depth + 1 (at most the tree's maxDepth) and the same maxDepth.
    [[nodiscard]] static std::vector<ApproximationOctreeNode> unmarshalBytes(QByteArrayView bytes);
};

} // namespace annotation_editor
