#include "annotation_editor/tools/lidar_segmentation/point_override_registry.h"

#include <algorithm>
#include <stdexcept>

namespace annotation_editor {

namespace {

constexpr std::size_t kPointOverrideInitialCapacity = 1024;

} // namespace

void PointOverrideRegistry::FrameRecords::resize(std::size_t pointCount)
{
    recorded.resize(pointCount);
    categories.resize(pointCount);
    instanceIds.resize(pointCount);
}

void PointOverrideRegistry::FrameRecords::ensureCapacity(std::size_t pointIndex)
{
    std::size_t capacity = size();
    if (pointIndex < capacity)
        return;
    if (capacity == 0)
        capacity = kPointOverrideInitialCapacity;
    while (capacity <= pointIndex)
        capacity *= 2;
    resize(capacity);
}

void PointOverrideRegistry::FrameRecords::put(std::size_t pointIndex, std::uint8_t category,
                                              std::uint16_t instanceId)
{
    ensureCapacity(pointIndex);
    if (recorded[pointIndex])
        return;
    recorded[pointIndex] = 1;
    categories[pointIndex] = category;
    instanceIds[pointIndex] = instanceId;
}

PointOverrideRegistry::FrameRecords &
PointOverrideRegistry::framePointOverrides(const kestrum::common::LidarFrameKey &frameKey,
                                           std::size_t pointCount)
{
    auto found = m_frames.find(frameKey);
    if (found == m_frames.end())
        found = m_frames.emplace(frameKey, pointCount);
    return found.value();
}

void PointOverrideRegistry::put(const kestrum::common::LidarFrameKey &frameKey,
                                std::size_t pointCount, std::int64_t pointIndex,
                                std::uint8_t category, std::uint16_t instanceId)
{
    if (pointIndex < 0)
        return;
    framePointOverrides(frameKey, pointCount).put(std::size_t(pointIndex), category, instanceId);
}

void PointOverrideRegistry::putFrameOriginals(const kestrum::common::LidarFrameKey &frameKey,
                                              std::size_t pointCount,
                                              std::span<const std::uint8_t> categories,
                                              std::span<const std::uint16_t> instanceIds,
                                              std::span<const std::int64_t> pointIndices)
{
    if (categories.size() != pointIndices.size() || instanceIds.size() != pointIndices.size())
        throw std::invalid_argument("prior labels and point indices differ in length");
    auto &records = framePointOverrides(frameKey, pointCount);
    // One pass: an index past the records (rare: the frame grew) takes the slow path that
    // grows them; a negative one wraps past any capacity and is skipped there.
    std::uint8_t *__restrict recorded = records.recorded.data();
    std::uint8_t *__restrict recordedCategories = records.categories.data();
    std::uint16_t *__restrict recordedInstanceIds = records.instanceIds.data();
    std::size_t capacity = records.size();
    const std::int64_t *__restrict indices = pointIndices.data();
    const std::uint8_t *__restrict priorCategories = categories.data();
    const std::uint16_t *__restrict priorInstanceIds = instanceIds.data();
    const std::size_t count = pointIndices.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto index = std::size_t(indices[i]);
        if (index >= capacity) [[unlikely]] {
            if (indices[i] < 0)
                continue;
            records.ensureCapacity(index);
            recorded = records.recorded.data();
            recordedCategories = records.categories.data();
            recordedInstanceIds = records.instanceIds.data();
            capacity = records.size();
        }
        if (recorded[index])
            continue;
        recorded[index] = 1;
        recordedCategories[index] = priorCategories[i];
        recordedInstanceIds[index] = priorInstanceIds[i];
    }
}

void PointOverrideRegistry::restoreFrameOriginals(std::span<std::uint8_t> categories,
                                                  const kestrum::common::LidarFrameKey &frameKey,
                                                  std::span<std::uint16_t> instanceIds,
                                                  std::span<const std::int64_t> pointIndices)
{
    const auto found = m_frames.find(frameKey);
    if (found == m_frames.end())
        return;
    auto &records = found.value();
    const std::size_t capacity = records.size();
    std::uint8_t *__restrict recorded = records.recorded.data();
    const std::uint8_t *__restrict recordedCategories = records.categories.data();
    const std::uint16_t *__restrict recordedInstanceIds = records.instanceIds.data();
    // Points past the label arrays only lose their record.
    const std::size_t writable = std::min(categories.size(), instanceIds.size());
    std::uint8_t *__restrict frameCategories = categories.data();
    std::uint16_t *__restrict frameInstanceIds = instanceIds.data();
    for (const std::int64_t signedIndex : pointIndices) {
        const auto index = std::size_t(signedIndex); // a negative index wraps past `capacity`
        if (index >= capacity)
            continue;
        if (!recorded[index])
            continue;
        recorded[index] = 0;
        if (index < writable) {
            frameCategories[index] = recordedCategories[index];
            frameInstanceIds[index] = recordedInstanceIds[index];
        }
    }
}

std::size_t PointOverrideRegistry::capacity(const kestrum::common::LidarFrameKey &frameKey) const
{
    const auto found = m_frames.constFind(frameKey);
    return found == m_frames.constEnd() ? 0 : found->size();
}

} // namespace annotation_editor
