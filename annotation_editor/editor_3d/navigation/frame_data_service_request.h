#pragma once

#include "annotation_editor/editor_3d/navigation/octree_build_node.h"
#include "annotation_editor/editor_3d/workers/worker_message.h"

#include <QVariant>

namespace annotation_editor {

// What the octree worker is asked: a frame's sensor-relative half-float positions, its sensor
// position and the depth of the leaves.
struct FrameDataServiceRequest
{
    HalfFloatCodes points;
    OctreeVector sensorPosition{0, 0, 0};
    int maxDepth = 8;
};

// The request as a worker message: a map of "points", "sX", "sY", "sZ" and "maxDepth".
class FrameDataServiceRequestMarshaller final
{
public:
    [[nodiscard]] static QVariant marshal(const FrameDataServiceRequest &request);
    // WorkerMessageError for a message without that form.
    [[nodiscard]] static FrameDataServiceRequest unmarshal(const QVariant &message);
};

// The worker-side service of octree approximation: builds the tree of a request and hands it
// back in the flat form.
class AsyncOctreeForApproximationService final
{
public:
    [[nodiscard]] QByteArray approximateFrameData(const FrameDataServiceRequest &request) const;
};

} // namespace annotation_editor
