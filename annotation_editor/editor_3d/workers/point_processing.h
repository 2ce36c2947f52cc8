#pragma once

#include "annotation_editor/editor_3d/workers/worker_message.h"

#include <array>
#include <span>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace annotation_editor {

using WorldVector = std::array<double, 3>;

// One decoded point of a frame: its position in the frame (from 0) and its world coordinates;
// a coordinate whose half float is an infinity or a NaN is absent.
struct ProcessedPoint
{
    std::int64_t index = 0;
    std::optional<double> x, y, z;
};

// The indices (ascending) of the points inside a chunk box.
struct PointsInsideChunkProcessorResult
{
    std::vector<std::int64_t> pointIndices;
    bool operator==(const PointsInsideChunkProcessorResult &) const = default;
};

// A result of a points processor; the chunk selection is its only kind.
using PointsProcessorResult = std::variant<PointsInsideChunkProcessorResult>;

// A per-point consumer of a frame's decoded points.
class PointsProcessor
{
public:
    virtual ~PointsProcessor() = default;
    virtual void onNextPoint(const ProcessedPoint &point) = 0;
    [[nodiscard]] virtual PointsProcessorResult result() const = 0;
};

// Records the points inside a box, all bounds inclusive; the corners are taken as given (not
// reordered), and points with an absent coordinate are never inside.
class PointsInsideChunkProcessor final : public PointsProcessor
{
public:
    PointsInsideChunkProcessor(const WorldVector &chunkMin, const WorldVector &chunkMax)
        : m_chunkMin(chunkMin), m_chunkMax(chunkMax)
    {}

    void onNextPoint(const ProcessedPoint &point) override;
    [[nodiscard]] PointsProcessorResult result() const override { return m_result; }
    [[nodiscard]] const PointsInsideChunkProcessorResult &chunkResult() const { return m_result; }

private:
    WorldVector m_chunkMin;
    WorldVector m_chunkMax;
    PointsInsideChunkProcessorResult m_result;
};

// What the point-processing worker is asked: a frame's sensor-relative half-float positions,
// its sensor position and the chunk box corners (both present or the request selects nothing).
struct PointProcessorDataServiceRequest
{
    HalfFloatCodes points;
    WorldVector sensorPosition{0, 0, 0};
    std::optional<WorldVector> chunkMin;
    std::optional<WorldVector> chunkMax;
};

// The worker-side service of point processing; one per worker, used by one request at a time.
class AsyncPointProcessorService final
{
public:
    // One result per processor: the chunk selection when both corners are given; no result
    // without them. Every request starts from a fresh processor.
    [[nodiscard]] std::vector<PointsProcessorResult>
    processPoints(const PointProcessorDataServiceRequest &request) const;
};

// Decodes the points (three codes each; a trailing incomplete point is ignored) and hands
// each, in world coordinates, to the processor.
void feedHalfFloatPoints(std::span<const std::uint16_t> codes, const WorldVector &sensorPosition,
                         PointsProcessor &processor);

} // namespace annotation_editor
