#pragma once

#include "halvane/datasets/sequences/models/sequence_detail.h"

#include "kestrum_common/lidar/lidar_frame_key.h"
#include "kestrum_common/lidar/lidar_sequence.h"

#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace halvane::sequences {

// One frame's load: requested and waiting, in the sequence, or failed (also when the run
// ended without a result).
enum class FrameLoadStatus { pending, success, error };
// "FrameLoadStatus." and the value name.
[[nodiscard]] QString toString(FrameLoadStatus status);

// Load statuses in the order the frames were first requested.
class FrameLoadStatuses
{
public:
    using Entry = std::pair<kestrum::common::LidarFrameKey, FrameLoadStatus>;

    [[nodiscard]] const std::vector<Entry> &entries() const { return m_entries; }
    [[nodiscard]] std::size_t size() const { return m_entries.size(); }
    [[nodiscard]] std::optional<FrameLoadStatus>
    value(const kestrum::common::LidarFrameKey &key) const;
    // Replaces the status of a known frame or appends a new one.
    void set(const kestrum::common::LidarFrameKey &key, FrameLoadStatus status);
    [[nodiscard]] int count(FrameLoadStatus status) const;

    bool operator==(const FrameLoadStatuses &) const = default;

private:
    std::vector<Entry> m_entries;
};

// What the frame loader has delivered so far.
struct LidarSequenceDataLoaderState
{
    std::shared_ptr<const SequenceDetail> sequenceDetail;
    kestrum::common::LidarSequence lidarSequenceData;
    FrameLoadStatuses frameLoadStatuses;
    // The loaded share of the current run's frames, 0 to 1.
    double progress = 0.0;
    // Download failures of the last finished run that were not HTTP status errors.
    int networkErrorCount = 0;

    [[nodiscard]] bool hasFailedFrames() const;
    // At least one status per frame of the whole sequence.
    [[nodiscard]] bool isFullSequenceLoaded() const;
    // No status is pending.
    [[nodiscard]] bool allFramesLoaded() const;
    [[nodiscard]] int failedFrameCount() const;
    // Ascending.
    [[nodiscard]] std::vector<int> failedFrameIndices() const;

    bool operator==(const LidarSequenceDataLoaderState &other) const;
};

} // namespace halvane::sequences
