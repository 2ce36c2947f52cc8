#pragma once

#include "kestrum_common/lidar/lidar_frame_key.h"

#include <QHash>

#include <cstdint>
#include <span>
#include <vector>

namespace annotation_editor {

// For each frame, the category and instance id a point had before a selection first
// overwrote it (within one activation of the selection flow), so that taking the point out
// of the selection gives it back its earlier labels. Flat per-point arrays per frame, sized
// to the frame's point count and doubled from 1024 beyond it. UI thread only.
class PointOverrideRegistry final
{
public:
    // Records one point's prior labels; a point already recorded keeps its first record.
    void put(const kestrum::common::LidarFrameKey &frameKey, std::size_t pointCount,
             std::int64_t pointIndex, std::uint8_t category, std::uint16_t instanceId);
    // The same for many points: the i-th category and instance id belong to the i-th index.
    // The three lists must be of one length (std::invalid_argument otherwise).
    void putFrameOriginals(const kestrum::common::LidarFrameKey &frameKey, std::size_t pointCount,
                           std::span<const std::uint8_t> categories,
                           std::span<const std::uint16_t> instanceIds,
                           std::span<const std::int64_t> pointIndices);
    // Writes the recorded labels of the listed points back into the frame's arrays and
    // forgets them; points without a record (or outside the arrays) keep their labels.
    void restoreFrameOriginals(std::span<std::uint8_t> categories,
                               const kestrum::common::LidarFrameKey &frameKey,
                               std::span<std::uint16_t> instanceIds,
                               std::span<const std::int64_t> pointIndices);
    void clear() { m_frames.clear(); }

    // The number of points the frame's records can hold (0 for a frame never recorded).
    [[nodiscard]] std::size_t capacity(const kestrum::common::LidarFrameKey &frameKey) const;

private:
    // The prior labels of a frame's points in two flat arrays, and one byte per point telling
    // whether it holds a record: a restore reads the labels of recorded points and writes
    // only the flags.
    struct FrameRecords
    {
        std::vector<std::uint8_t> recorded;
        std::vector<std::uint8_t> categories;
        std::vector<std::uint16_t> instanceIds;

        explicit FrameRecords(std::size_t pointCount) { resize(pointCount); }
        [[nodiscard]] std::size_t size() const { return categories.size(); }
        void resize(std::size_t pointCount);
        // Grows, doubling from 1024, until the index fits.
        void ensureCapacity(std::size_t pointIndex);
        void put(std::size_t pointIndex, std::uint8_t category, std::uint16_t instanceId);
    };

    FrameRecords &framePointOverrides(const kestrum::common::LidarFrameKey &frameKey,
                                      std::size_t pointCount);

    QHash<kestrum::common::LidarFrameKey, FrameRecords> m_frames;
};

} // namespace annotation_editor
