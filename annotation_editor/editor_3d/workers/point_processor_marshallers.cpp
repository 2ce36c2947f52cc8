#include "annotation_editor/editor_3d/workers/point_processor_marshallers.h"

namespace annotation_editor {

namespace {

const QString kPointProcessingPointsKey = QStringLiteral("points");
const QString kPointProcessingIndicesKey = QStringLiteral("point_indices");
const QString kPointProcessingResultTypeKey = QStringLiteral("type");
const QString kPointProcessingChunkResultType = QStringLiteral("PointsInsideChunkProcessorResult");

void putPointProcessingCorner(QVariantMap &map, const QString &prefix,
                              const std::optional<WorldVector> &corner)
{
    static const char *const axes[] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis)
        map.insert(prefix + QLatin1String(axes[axis]),
                   corner ? QVariant((*corner)[static_cast<std::size_t>(axis)]) : QVariant());
}

std::optional<WorldVector> readPointProcessingCorner(const QVariantMap &map, const QString &prefix)
{
    if (map.value(prefix + QLatin1String("X")).isNull())
        return std::nullopt;
    return WorldVector{worker_message::readDouble(map, prefix + QLatin1String("X")),
                       worker_message::readDouble(map, prefix + QLatin1String("Y")),
                       worker_message::readDouble(map, prefix + QLatin1String("Z"))};
}

} // namespace

QVariant
PointProcessorDataServiceRequestMarshaller::marshal(const PointProcessorDataServiceRequest &request)
{
    QVariantMap map;
    map.insert(kPointProcessingPointsKey, QVariant::fromValue(request.points));
    map.insert(QStringLiteral("sX"), request.sensorPosition[0]);
    map.insert(QStringLiteral("sY"), request.sensorPosition[1]);
    map.insert(QStringLiteral("sZ"), request.sensorPosition[2]);
    putPointProcessingCorner(map, QStringLiteral("chunkMin"), request.chunkMin);
    putPointProcessingCorner(map, QStringLiteral("chunkMax"), request.chunkMax);
    return map;
}

PointProcessorDataServiceRequest
PointProcessorDataServiceRequestMarshaller::unmarshal(const QVariant &message)
{
    if (message.typeId() != QMetaType::QVariantMap)
        throw WorkerMessageError("A point processing request must be a map");
    const QVariantMap map = message.toMap();
    PointProcessorDataServiceRequest request;
    request.points = worker_message::readCodes(map, kPointProcessingPointsKey);
    request.sensorPosition = {worker_message::readDouble(map, QStringLiteral("sX")),
                              worker_message::readDouble(map, QStringLiteral("sY")),
                              worker_message::readDouble(map, QStringLiteral("sZ"))};
    request.chunkMin = readPointProcessingCorner(map, QStringLiteral("chunkMin"));
    request.chunkMax = readPointProcessingCorner(map, QStringLiteral("chunkMax"));
    return request;
}

QVariant
PointsProcessorResultsMarshaller::marshal(const std::vector<PointsProcessorResult> &results)
{
    QVariantList list;
    for (const PointsProcessorResult &result : results) {
        const auto &chunk = std::get<PointsInsideChunkProcessorResult>(result);
        QVariantMap map;
        map.insert(kPointProcessingResultTypeKey, kPointProcessingChunkResultType);
        map.insert(kPointProcessingIndicesKey, worker_message::integerList(chunk.pointIndices));
        list.push_back(map);
    }
    return list;
}

std::vector<PointsProcessorResult>
PointsProcessorResultsMarshaller::unmarshal(const QVariant &message)
{
    if (message.typeId() != QMetaType::QVariantList)
        throw WorkerMessageError("Point processing results must be a list");
    std::vector<PointsProcessorResult> results;
    for (const QVariant &element : message.toList()) {
        if (element.typeId() != QMetaType::QVariantMap)
            throw WorkerMessageError("A point processing result must be a map");
        const QVariantMap map = element.toMap();
        const QVariant type = map.value(kPointProcessingResultTypeKey);
        if (type.typeId() != QMetaType::QString ||
            type.toString() != kPointProcessingChunkResultType)
            throw std::runtime_error("Unknown PointsProcessorResult type");
        results.emplace_back(PointsInsideChunkProcessorResult{
            worker_message::readIntegerList(map, kPointProcessingIndicesKey)});
    }
    return results;
}

} // namespace annotation_editor
