#include "annotation_editor/editor_3d/navigation/frame_data_service_request.h"

#include "annotation_editor/editor_3d/navigation/octree_flat_marshaller.h"
#include "annotation_editor/editor_3d/navigation/point_cloud_to_octree_converter.h"

#include <limits>

namespace annotation_editor {

QVariant FrameDataServiceRequestMarshaller::marshal(const FrameDataServiceRequest &request)
{
    QVariantMap map;
    map.insert(QStringLiteral("points"), QVariant::fromValue(request.points));
    map.insert(QStringLiteral("sX"), request.sensorPosition[0]);
    map.insert(QStringLiteral("sY"), request.sensorPosition[1]);
    map.insert(QStringLiteral("sZ"), request.sensorPosition[2]);
    map.insert(QStringLiteral("maxDepth"), request.maxDepth);
    return map;
}

FrameDataServiceRequest FrameDataServiceRequestMarshaller::unmarshal(const QVariant &message)
{
    if (message.typeId() != QMetaType::QVariantMap)
        throw WorkerMessageError("An octree request must be a map");
    const QVariantMap map = message.toMap();
    FrameDataServiceRequest request;
    request.points = worker_message::readCodes(map, QStringLiteral("points"));
    request.sensorPosition = {worker_message::readDouble(map, QStringLiteral("sX")),
                              worker_message::readDouble(map, QStringLiteral("sY")),
                              worker_message::readDouble(map, QStringLiteral("sZ"))};
    const std::int64_t maxDepth = worker_message::readInteger(map, QStringLiteral("maxDepth"));
    if (maxDepth < std::numeric_limits<int>::min() || maxDepth > std::numeric_limits<int>::max())
        throw WorkerMessageError("Message entry \"maxDepth\" is out of range");
    request.maxDepth = static_cast<int>(maxDepth);
    return request;
}

QByteArray AsyncOctreeForApproximationService::approximateFrameData(
    const FrameDataServiceRequest &request) const
{
    const OctreeBuildTree tree = PointCloudToOctreeConverter::approximatePointCloudWithOctree(
        request.maxDepth, request.points.codes(), request.sensorPosition);
    return OctreePointCloudApproximationNodeFlatMarshaller::marshal(tree);
}

} // namespace annotation_editor
