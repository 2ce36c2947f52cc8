#pragma once

#include "kestrum_core/async/caching.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kestrum::common {

// Base of per-frame segmentation records.
class SegmentationData
{
public:
    SegmentationData() = default;
    SegmentationData(const SegmentationData &) = default;
    SegmentationData &operator=(const SegmentationData &) = default;
    virtual ~SegmentationData() = default;
};

// The per-point segmentation of one lidar frame: a category label and an instance id for
// every point. The arrays are shared with the renderer and edited in place; an edit is
// published by wrapping the same array with a higher version (withUpdatedVersion) and
// building a new record with copyWith.
class ListBasedSegmentationData final : public SegmentationData
{
public:
    using LabelArray = std::vector<std::uint8_t>;
    using InstanceIdArray = std::vector<std::uint16_t>;

    // Without instance ids a zero-filled array of the labels' length is made. Both arrays
    // are wrapped at version 0. std::invalid_argument for a missing label array.
    explicit ListBasedSegmentationData(std::shared_ptr<LabelArray> pointLabels,
                                       std::shared_ptr<InstanceIdArray> pointInstanceIds = nullptr);

    [[nodiscard]] const core::MutableLongArray<LabelArray> &labels() const { return m_labels; }
    [[nodiscard]] const core::MutableLongArray<InstanceIdArray> &instanceIds() const
    {
        return m_instanceIds;
    }

    // 0 for an index outside the array.
    [[nodiscard]] std::uint8_t labelAt(std::int64_t pointIndex) const;
    [[nodiscard]] std::uint16_t instanceIdAt(std::int64_t pointIndex) const;

    [[nodiscard]] ListBasedSegmentationData
    copyWith(core::MutableLongArray<LabelArray> labels,
             core::MutableLongArray<InstanceIdArray> instanceIds) const;

    bool operator==(const ListBasedSegmentationData &other) const
    {
        return m_labels == other.m_labels && m_instanceIds == other.m_instanceIds;
    }

private:
    ListBasedSegmentationData(core::MutableLongArray<LabelArray> labels,
                              core::MutableLongArray<InstanceIdArray> instanceIds);

    core::MutableLongArray<LabelArray> m_labels;
    core::MutableLongArray<InstanceIdArray> m_instanceIds;
};

} // namespace kestrum::common
