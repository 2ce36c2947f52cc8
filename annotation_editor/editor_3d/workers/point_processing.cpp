#include "annotation_editor/editor_3d/workers/point_processing.h"

#include "kestrum_binary/half_float_utils.h"

#include <algorithm>
#include <cmath>

namespace annotation_editor {

namespace {

// Points decoded per block: the block's floats stay in the first-level cache.
constexpr std::size_t kPointProcessingBlockPoints = 1024;

// Every half-float code as a float: one lookup per coordinate in the chunk test.
const std::vector<float> &pointProcessingHalfFloatTable()
{
    static const std::vector<float> table = [] {
        std::vector<std::uint16_t> codes(std::size_t(1) << 16);
        for (std::size_t code = 0; code < codes.size(); ++code)
            codes[code] = static_cast<std::uint16_t>(code);
        std::vector<float> floats(codes.size());
        kestrum::binary::HalfFloatUtils::fromHalfFloats(codes.data(), floats.data(), codes.size());
        return floats;
    }();
    return table;
}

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
    // The chunk test inline: the same selection as PointsInsideChunkProcessor fed by
    // feedHalfFloatPoints, without a call and three optionals per point.
    const auto codes = request.points.codes();
    const WorldVector &offset = request.sensorPosition;
    const WorldVector &low = *request.chunkMin;
    const WorldVector &high = *request.chunkMax;
    PointsInsideChunkProcessorResult result;
    const std::size_t pointCount = codes.size() / 3;
    const float *table = pointProcessingHalfFloatTable().data();
    for (std::size_t point = 0; point < pointCount; ++point) {
        const std::uint16_t *xyz = codes.data() + point * 3;
        // Comparisons with NaN are false, and an infinity plus a finite offset is outside
        // every finite box, so non-finite coordinates are never inside.
        const double x = static_cast<double>(table[xyz[0]]) + offset[0];
        const double y = static_cast<double>(table[xyz[1]]) + offset[1];
        const double z = static_cast<double>(table[xyz[2]]) + offset[2];
        // One branch per point: random points would mispredict a chain of comparisons.
        const bool inside = (low[0] <= x) & (x <= high[0]) & (low[1] <= y) & (y <= high[1]) &
                            (low[2] <= z) & (z <= high[2]);
        if (inside && std::isfinite(x) && std::isfinite(y) && std::isfinite(z))
            result.pointIndices.push_back(static_cast<std::int64_t>(point));
    }
    return {std::move(result)};
}

} // namespace annotation_editor
