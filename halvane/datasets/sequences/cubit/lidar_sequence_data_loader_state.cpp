#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_state.h"

#include <algorithm>

namespace halvane::sequences {

QString toString(FrameLoadStatus status)
{
    switch (status) {
    case FrameLoadStatus::pending:
        return QStringLiteral("FrameLoadStatus.pending");
    case FrameLoadStatus::success:
        return QStringLiteral("FrameLoadStatus.success");
    case FrameLoadStatus::error:
        return QStringLiteral("FrameLoadStatus.error");
    }
    return {};
}

std::optional<FrameLoadStatus>
FrameLoadStatuses::value(const kestrum::common::LidarFrameKey &key) const
{
    for (const auto &[entryKey, status] : m_entries) {
        if (entryKey == key)
            return status;
    }
    return std::nullopt;
}

void FrameLoadStatuses::set(const kestrum::common::LidarFrameKey &key, FrameLoadStatus status)
{
    for (auto &entry : m_entries) {
        if (entry.first == key) {
            entry.second = status;
            return;
        }
    }
    m_entries.emplace_back(key, status);
}

int FrameLoadStatuses::count(FrameLoadStatus status) const
{
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
                                          [status](const Entry &e) { return e.second == status; }));
}

bool LidarSequenceDataLoaderState::hasFailedFrames() const
{
    return frameLoadStatuses.count(FrameLoadStatus::error) > 0;
}

bool LidarSequenceDataLoaderState::isFullSequenceLoaded() const
{
    return sequenceDetail && frameLoadStatuses.size() >= sequenceDetail->allFrames().size();
}

bool LidarSequenceDataLoaderState::allFramesLoaded() const
{
    return frameLoadStatuses.count(FrameLoadStatus::pending) == 0;
}

int LidarSequenceDataLoaderState::failedFrameCount() const
{
    return frameLoadStatuses.count(FrameLoadStatus::error);
}

std::vector<int> LidarSequenceDataLoaderState::failedFrameIndices() const
{
    std::vector<int> indices;
    for (const auto &[key, status] : frameLoadStatuses.entries()) {
        if (status == FrameLoadStatus::error)
            indices.push_back(key.index);
    }
    std::sort(indices.begin(), indices.end());
    return indices;
}

bool LidarSequenceDataLoaderState::operator==(const LidarSequenceDataLoaderState &other) const
{
    const bool sameDetail =
        sequenceDetail == other.sequenceDetail ||
        (sequenceDetail && other.sequenceDetail && *sequenceDetail == *other.sequenceDetail);
    return sameDetail && lidarSequenceData == other.lidarSequenceData &&
           frameLoadStatuses == other.frameLoadStatuses && progress == other.progress &&
           networkErrorCount == other.networkErrorCount;
}

} // namespace halvane::sequences
