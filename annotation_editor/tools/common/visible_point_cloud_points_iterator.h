#pragma once

#include "annotation_editor/lidar/utils/lidar_data_mesh_manager.h"

#include "kestrum_common/lidar/box3.h"
#include "kestrum_common/lidar/lidar_frame_key.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace kestrum::common {
class LidarSequence;
}

namespace annotation_editor {

class HalfFloatPointsDecoder;

// One point of a walk. The walk overwrites one such object for every point: a callback that
// keeps a point copies the values.
struct LidarPointIterationInfo
{
    // World coordinates: the frame's calibrated sensor position plus the stored point.
    double x = 0;
    double y = 0;
    double z = 0;
    // The point's index in its frame.
    int pointIndex = 0;
};

// Which points a walk considers, besides its include-all-points flag.
struct VisiblePointsWalkOptions
{
    // The point indices to consider per frame, in map order (not owned); every point of every
    // frame of the sequence, in the sequence's order, when null. Keys naming no frame of the
    // sequence and indices outside a frame are skipped.
    const PointIndicesPerFrame *pointIndices = nullptr;
    // Only this frame.
    std::optional<kestrum::common::LidarFrameKey> frameFilter;
    // Whether points outside the chunk box are skipped (without a chunk box nothing is).
    bool checkIfPointIsInChunk = true;
};

// One frame of a walk, its points decoded and its filters settled: forEachPoint visits the
// points that pass them. Valid only during the visit the walk hands it to.
class VisiblePointsFrame final
{
public:
    [[nodiscard]] const kestrum::common::LidarFrameKey &key() const { return m_key; }
    // The frame's place in the walk's frame order (0 for the first frame walked).
    [[nodiscard]] std::size_t slot() const { return m_slot; }

    // Calls callback(const LidarPointIterationInfo &) for every considered point, in index
    // order, whose stored coordinates are finite and that passes the chunk and distance tests.
    template <typename Callback> void forEachPoint(Callback &&callback) const
    {
        LidarPointIterationInfo info;
        const auto visit = [&](std::int64_t index) {
            if (index < 0 || index >= m_pointCount)
                return;
            const float *stored = m_values + index * 3;
            const double px = stored[0];
            const double py = stored[1];
            const double pz = stored[2];
            if (!std::isfinite(px) || !std::isfinite(py) || !std::isfinite(pz))
                return;
            info.x = m_originX + px;
            info.y = m_originY + py;
            info.z = m_originZ + pz;
            if (m_chunkBox && !(info.x >= m_chunkBox->min[0] && info.x <= m_chunkBox->max[0] &&
                                info.y >= m_chunkBox->min[1] && info.y <= m_chunkBox->max[1] &&
                                info.z >= m_chunkBox->min[2] && info.z <= m_chunkBox->max[2]))
                return;
            // The stored coordinates are relative to the sensor: this is the distance from ego.
            if (m_distanceLimitSquared && !(px * px + py * py + pz * pz < *m_distanceLimitSquared))
                return;
            info.pointIndex = static_cast<int>(index);
            callback(static_cast<const LidarPointIterationInfo &>(info));
        };
        if (m_visibleIndices) {
            m_visibleIndices->forEach(visit);
        } else if (m_indices) {
            for (const std::int64_t index : *m_indices)
                visit(index);
        } else {
            for (std::int64_t index = 0; index < m_pointCount; ++index)
                visit(index);
        }
    }

private:
    friend class VisiblePointCloudPointsIterator;

    kestrum::common::LidarFrameKey m_key;
    std::size_t m_slot = 0;
    const float *m_values = nullptr;
    std::int64_t m_pointCount = 0;
    double m_originX = 0;
    double m_originY = 0;
    double m_originZ = 0;
    const kestrum::common::Box3 *m_chunkBox = nullptr;
    std::optional<double> m_distanceLimitSquared;
    // At most one is set; neither: every point of the frame.
    const VisiblePointIndices *m_visibleIndices = nullptr;
    const std::vector<std::int64_t> *m_indices = nullptr;
};

// Walks the points of the loaded lidar frames that the user can see: unless all points are
// asked for, it leaves out hidden points and locked categories (as the mesh manager shows
// them), points outside the chunk box and points beyond the distance-from-ego filter (the
// ruler's effective distance, 250 m without an enabled barrier, none while the ruler shows
// the points outside). Points with a non-finite stored coordinate are never visited.
//
// Half floats are decoded through the decoder; with a thread-safe one, frames are walked on
// worker threads at once, and results kept per frame slot merge in frame order, so they equal
// a serial walk's. The calling thread waits for the walk, so the workers only read the frames
// and the mesh manager's visibility while nothing changes them.
class VisiblePointCloudPointsIterator final
{
public:
    using FrameCallback = std::function<void(const kestrum::common::LidarFrameKey &)>;

    // The mesh manager (not owned, may be null: nothing hidden and no distance filter) must
    // outlive the iterator. A null decoder means the table decoder.
    VisiblePointCloudPointsIterator(std::shared_ptr<const kestrum::common::LidarSequence> sequence,
                                    const LidarDataMeshManager *meshManager,
                                    std::optional<kestrum::common::Box3> chunkBox = std::nullopt,
                                    std::shared_ptr<HalfFloatPointsDecoder> decoder = nullptr);
    ~VisiblePointCloudPointsIterator();

    void setLidarSequence(std::shared_ptr<const kestrum::common::LidarSequence> sequence);
    void setChunkBox(std::optional<kestrum::common::Box3> chunkBox);
    [[nodiscard]] const std::shared_ptr<const kestrum::common::LidarSequence> &lidarSequence() const
    {
        return m_sequence;
    }
    [[nodiscard]] bool decodesInParallel() const;

    // Calls the callback for each point that passes the filters, frame after frame, on the
    // calling thread. The frame callbacks run around the points of each frame with at least
    // one considered index.
    void forEachPoint(bool includeAllPoints,
                      const std::function<void(const LidarPointIterationInfo &)> &callback,
                      const VisiblePointsWalkOptions &options = {},
                      const FrameCallback &onFrameProcessingStarts = {},
                      const FrameCallback &onFrameProcessingDone = {});

    // One result per walked frame, in frame order: mapFrame runs once per frame with at least
    // one considered index, on worker threads at once when the decoder is thread safe (it
    // must then touch nothing shared without care).
    template <typename Result>
    [[nodiscard]] std::vector<Result>
    mapFrames(bool includeAllPoints, const VisiblePointsWalkOptions &options,
              const std::function<Result(const VisiblePointsFrame &)> &mapFrame)
    {
        std::vector<Result> results;
        walkFrames(
            includeAllPoints, options, [&results](std::size_t count) { results.resize(count); },
            [&results, &mapFrame](const VisiblePointsFrame &frame) {
                results[frame.slot()] = mapFrame(frame);
            },
            true);
        return results;
    }

    // Time spent decoding during the last walk, in microseconds (summed over threads).
    [[nodiscard]] std::int64_t conversionMicroseconds() const { return m_conversionMicroseconds; }

private:
    void walkFrames(bool includeAllPoints, const VisiblePointsWalkOptions &options,
                    const std::function<void(std::size_t frameCount)> &prepare,
                    const std::function<void(const VisiblePointsFrame &)> &visit,
                    bool allowParallel);

    std::shared_ptr<const kestrum::common::LidarSequence> m_sequence;
    const LidarDataMeshManager *m_meshManager = nullptr;
    std::optional<kestrum::common::Box3> m_chunkBox;
    std::shared_ptr<HalfFloatPointsDecoder> m_decoder;
    std::int64_t m_conversionMicroseconds = 0;
};

} // namespace annotation_editor
