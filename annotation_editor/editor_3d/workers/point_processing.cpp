#include "annotation_editor/editor_3d/workers/point_processing.h"

#include "kestrum_binary/half_float_utils.h"

#include <algorithm>
#include <cmath>

namespace annotation_editor {

namespace {

// Points decoded per block: the block's floats stay in the first-level cache.
constexpr std::size_t kPointProcessingBlockPoints = 1024;

inline std::optional<double> pointProcessingCoordinate(float decoded, double offset)
{
    if (!std::isfinite(decoded))
        return std::nullopt;
    return static_cast<double>(decoded) + offset;
}

} // namespace

void PointsInsideChunkProcessor::onNextPoint(const ProcessedPoint &point)
{
    if (!point.x || !point.y || !point.z)
        return;
    const double x = *point.x, y = *point.y, z = *point.z;
    if (m_chunkMin[0] <= x && x <= m_chunkMax[0] && m_chunkMin[1] <= y && y <= m_chunkMax[1] &&
        m_chunkMin[2] <= z && z <= m_chunkMax[2])
        m_result.pointIndices.push_back(point.index);
}

void feedHalfFloatPoints(std::span<const std::uint16_t> codes, const WorldVector &sensorPosition,
                         PointsProcessor &processor)
{
    // Only whole points: a length that is not a multiple of three leaves a tail that no point
    // owns.
    const std::size_t pointCount = codes.size() / 3;
    std::array<float, kPointProcessingBlockPoints * 3> decoded{};
    ProcessedPoint point;
    for (std::size_t first = 0; first < pointCount; first += kPointProcessingBlockPoints) {
        const std::size_t count = std::min(kPointProcessingBlockPoints, pointCount - first);
        kestrum::binary::HalfFloatUtils::fromHalfFloats(codes.data() + first * 3, decoded.data(),
                                                        count * 3);
        for (std::size_t i = 0; i < count; ++i) {
            point.index = static_cast<std::int64_t>(first + i);
            point.x = pointProcessingCoordinate(decoded[i * 3], sensorPosition[0]);
            point.y = pointProcessingCoordinate(decoded[i * 3 + 1], sensorPosition[1]);
            point.z = pointProcessingCoordinate(decoded[i * 3 + 2], sensorPosition[2]);
            processor.onNextPoint(point);
        }
    }
}

std::vector<PointsProcessorResult>
AsyncPointProcessorService::processPoints(const PointProcessorDataServiceRequest &request) const
{
    if (!request.chunkMin || !request.chunkMax)
        return {};
    PointsInsideChunkProcessor processor(*request.chunkMin, *request.chunkMax);
    feedHalfFloatPoints(request.points.codes(), request.sensorPosition, processor);
    return {processor.result()};
}

} // namespace annotation_editor
